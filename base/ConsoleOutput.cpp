#include "base/ConsoleOutput.h"

#include "base/FileSystem.h"
#include "base/Utf8.h"

#include <windows.h>

namespace lv {

namespace {

HANDLE OutputHandle() {
    static HANDLE output = [] {
        HANDLE given = GetStdHandle(STD_OUTPUT_HANDLE);
        if (given && given != INVALID_HANDLE_VALUE && GetFileType(given) != FILE_TYPE_UNKNOWN)
            return given;
        if (!AttachConsole(ATTACH_PARENT_PROCESS))
            return INVALID_HANDLE_VALUE;
        return CreateFileW(L"CONOUT$", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                           OPEN_EXISTING, 0, nullptr);
    }();
    return output;
}

} // namespace

void PrintLine(const std::wstring& line) {
    HANDLE output = OutputHandle();
    if (output == INVALID_HANDLE_VALUE)
        return;
    const std::wstring text = line + L"\r\n";
    DWORD mode = 0;
    if (GetConsoleMode(output, &mode)) {
        DWORD written = 0;
        WriteConsoleW(output, text.c_str(), static_cast<DWORD>(text.size()), &written, nullptr);
        return;
    }
    WriteAllBytes(output, ToUtf8(text));
}

} // namespace lv
