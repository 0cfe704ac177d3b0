#include "base/ProfileFile.h"

#include <windows.h>

#include <climits>
#include <cwchar>

namespace lv {

namespace {

// A list of names, each ended by a null, the whole ended by a second null. The system
// truncates a list that does not fit and returns the buffer size minus two: grow then.
template <typename Read> std::vector<std::wstring> ReadNameList(Read read) {
    std::vector<wchar_t> buffer(4096);
    for (;;) {
        DWORD got = read(buffer.data(), static_cast<DWORD>(buffer.size()));
        if (got + 2 < buffer.size() || buffer.size() >= (1u << 24)) {
            std::vector<std::wstring> names;
            const wchar_t* p = buffer.data();
            const wchar_t* end = buffer.data() + got;
            while (p < end && *p) {
                std::size_t n = wcsnlen(p, static_cast<std::size_t>(end - p));
                names.emplace_back(p, n);
                p += n + 1;
            }
            return names;
        }
        buffer.resize(buffer.size() * 4);
    }
}

bool SameName(const std::wstring& a, const std::wstring& b) {
    return CompareStringOrdinal(a.c_str(), static_cast<int>(a.size()), b.c_str(), static_cast<int>(b.size()),
                                TRUE) == CSTR_EQUAL;
}

} // namespace

std::wstring ProfileFile::ReadString(const std::wstring& section, const std::wstring& key,
                                     const std::wstring& def) const {
    wchar_t value[kMaxValue + 1] = {};
    DWORD got = GetPrivateProfileStringW(section.c_str(), key.c_str(), def.c_str(), value,
                                         static_cast<DWORD>(std::size(value)), path_.c_str());
    return std::wstring(value, got);
}

int ProfileFile::ReadInteger(const std::wstring& section, const std::wstring& key, int def) const {
    std::wstring text = ReadString(section, key, L"");
    const wchar_t* p = text.c_str();
    while (*p == L' ' || *p == L'\t')
        ++p;
    wchar_t* end = nullptr;
    long long n = std::wcstoll(p, &end, 10);
    if (end == p || n < INT_MIN || n > INT_MAX)
        return def;
    return static_cast<int>(n);
}

bool ProfileFile::ReadBool(const std::wstring& section, const std::wstring& key, bool def) const {
    return ReadInteger(section, key, def ? 1 : 0) != 0;
}

bool ProfileFile::KeyExists(const std::wstring& section, const std::wstring& key) const {
    for (const std::wstring& name : KeyNames(section))
        if (SameName(name, key))
            return true;
    return false;
}

bool ProfileFile::SectionExists(const std::wstring& section) const {
    for (const std::wstring& name : SectionNames())
        if (SameName(name, section))
            return true;
    return false;
}

std::vector<std::wstring> ProfileFile::KeyNames(const std::wstring& section) const {
    return ReadNameList([&](wchar_t* buffer, DWORD size) {
        return GetPrivateProfileStringW(section.c_str(), nullptr, L"", buffer, size, path_.c_str());
    });
}

std::vector<std::wstring> ProfileFile::SectionNames() const {
    return ReadNameList(
        [&](wchar_t* buffer, DWORD size) { return GetPrivateProfileSectionNamesW(buffer, size, path_.c_str()); });
}

bool ProfileFile::WriteString(const std::wstring& section, const std::wstring& key, const std::wstring& value) const {
    return WritePrivateProfileStringW(section.c_str(), key.c_str(), value.c_str(), path_.c_str()) != FALSE;
}

bool ProfileFile::WriteInteger(const std::wstring& section, const std::wstring& key, int value) const {
    return WriteString(section, key, std::to_wstring(value));
}

bool ProfileFile::WriteBool(const std::wstring& section, const std::wstring& key, bool value) const {
    return WriteString(section, key, value ? L"1" : L"0");
}

bool ProfileFile::DeleteKey(const std::wstring& section, const std::wstring& key) const {
    return WritePrivateProfileStringW(section.c_str(), key.c_str(), nullptr, path_.c_str()) != FALSE;
}

bool ProfileFile::DeleteSection(const std::wstring& section) const {
    return WritePrivateProfileStringW(section.c_str(), nullptr, nullptr, path_.c_str()) != FALSE;
}

void ProfileFile::FlushCache() {
    WritePrivateProfileStringW(nullptr, nullptr, nullptr, nullptr);
}

} // namespace lv
