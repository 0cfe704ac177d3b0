// The seeding's registry and file writes, counted, with the first failure remembered
// (seeding goes on after a failure so one bad value does not hide the rest).
#pragma once

#include "SeedSandbox.h"

#include <cstdint>
#include <string>
#include <vector>

namespace lvseed {

class SeedWriter {
public:
    explicit SeedWriter(SeedReport& report) : report_(report) {}

    void String(HKEY root, const std::wstring& key, const std::wstring& name, const std::wstring& text);
    void ExpandString(HKEY root, const std::wstring& key, const std::wstring& name, const std::wstring& text);
    void DWord(HKEY root, const std::wstring& key, const std::wstring& name, DWORD value);
    void Binary(HKEY root, const std::wstring& key, const std::wstring& name,
                const std::vector<std::uint8_t>& data);

    void Folder(const std::wstring& path);
    void File(const std::wstring& path, const std::vector<std::uint8_t>& bytes);
    // Text files are written in the ANSI code page, as the profile functions read them.
    void TextFile(const std::wstring& path, const std::wstring& text);
    void Attributes(const std::wstring& path, DWORD attributes, bool add);

    void Fail(DWORD error, const std::wstring& where);

private:
    void Value(HKEY root, const std::wstring& key, const std::wstring& name, DWORD type, const void* data,
               DWORD size);
    SeedReport& report_;
};

} // namespace lvseed
