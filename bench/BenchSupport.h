// What the benchmarks share: timing (BenchTiming.h) and scratch files in the temporary
// folder.
#pragma once

#include "BenchTiming.h"

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

namespace lvbench {

// Writes the bytes to name in the temporary folder; the file's path.
inline std::wstring WriteTempFile(const wchar_t* name, const std::vector<std::uint8_t>& bytes) {
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    const std::wstring path = std::wstring(temp) + name;
    HANDLE file =
        CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    DWORD written = 0;
    WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(file);
    return path;
}

} // namespace lvbench
