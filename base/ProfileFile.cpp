#include "base/ProfileFile.h"

#include "base/FileSystem.h"
#include "base/Handles.h"
#include "base/IniText.h"
#include "base/IniTextFile.h"
#include "base/SystemChanges.h"

#include <windows.h>

#include <climits>
#include <cwchar>
#include <optional>

namespace lv {

namespace {

std::string EncodeUtf16(const std::wstring& text) {
    std::string bytes = "\xFF\xFE";
    bytes.reserve(2 + 2 * text.size());
    for (wchar_t c : text) {
        bytes += static_cast<char>(c & 0xFF);
        bytes += static_cast<char>((c >> 8) & 0xFF);
    }
    return bytes;
}

std::string EncodeCodePage(const std::wstring& text, UINT codePage) {
    if (text.empty() || text.size() > INT_MAX / 4)
        return {};
    const int size = static_cast<int>(text.size());
    const int n = WideCharToMultiByte(codePage, 0, text.data(), size, nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<std::size_t>(n), '\0');
    WideCharToMultiByte(codePage, 0, text.data(), size, bytes.data(), n, nullptr, nullptr);
    return bytes;
}

// The text in the file's encoding. An ANSI file whose text no longer fits the code page
// (an icon path in another script, say) becomes UTF-16 with its byte-order mark, which
// the system's profile functions and the shell read as well: the code page would turn
// every character it lacks into "?", and the file would name a path that does not exist.
std::string Encode(const std::wstring& text, ProfileEncoding encoding) {
    switch (encoding) {
    case ProfileEncoding::Utf16:
        return EncodeUtf16(text);
    case ProfileEncoding::Utf8:
        return "\xEF\xBB\xBF" + EncodeCodePage(text, CP_UTF8);
    case ProfileEncoding::Ansi:
        break;
    }
    std::string bytes = EncodeCodePage(text, CP_ACP);
    // Read back as the file would be read: anything lost or replaced shows as a difference.
    if (DecodeProfileText(bytes) != text)
        return EncodeUtf16(text);
    return bytes;
}

// Reads the file, lets edit change its text, and has the one layer of changes replace the
// file whole with the new text (its attributes stay; a read-only file is not written). A
// missing file is created when create is set. The result is the edit's, or false when the
// file could not be written.
template <typename Edit> bool Update(const std::wstring& path, bool create, Edit edit) {
    const std::wstring full = ProfileFilePath(path);
    // Windows refuses to open a read-only file for writing; a process with the rights to
    // ignore the attribute (root under Wine) must still leave such a file alone.
    const DWORD attributes = GetFileAttributesW(full.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY)) {
        SetLastError(ERROR_ACCESS_DENIED);
        return false;
    }
    std::string bytes;
    if (attributes != INVALID_FILE_ATTRIBUTES) {
        std::optional<std::string> read = ReadWholeFile(full, kMaxProfileFileBytes);
        if (!read)
            return false;
        bytes = std::move(*read);
    } else if (!create) {
        return true;
    }
    const ProfileEncoding encoding = ProfileEncodingOf(bytes);
    IniText text(DecodeProfileText(bytes));
    bytes.clear();
    if (!edit(text))
        return true;
    return WriteFileWhole(full, Encode(text.Text(), encoding));
}

} // namespace

std::wstring ProfileFile::ReadString(const std::wstring& section, const std::wstring& key,
                                     const std::wstring& def) const {
    std::optional<std::wstring> value = ReadIniTextFile(path_).Value(section, key);
    std::wstring result = value ? *value : def;
    if (result.size() > kMaxValue)
        result.resize(kMaxValue);
    return result;
}

// Parsing stops at the first character that is not a digit, so "12px" gives 12 and "0x10" gives 0.
// Blanks can still lead the text although IniText trims values, since those inside quotes stay. A
// number too large for long long comes back as that type's limit and fails the int range test.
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

// Text such as "yes" is no number and gives def.
bool ProfileFile::ReadBool(const std::wstring& section, const std::wstring& key, bool def) const {
    return ReadInteger(section, key, def ? 1 : 0) != 0;
}

bool ProfileFile::KeyExists(const std::wstring& section, const std::wstring& key) const {
    return ReadIniTextFile(path_).Value(section, key).has_value();
}

bool ProfileFile::SectionExists(const std::wstring& section) const {
    return ReadIniTextFile(path_).HasSection(section);
}

std::vector<std::wstring> ProfileFile::KeyNames(const std::wstring& section) const {
    return ReadIniTextFile(path_).KeyNames(section);
}

std::vector<std::wstring> ProfileFile::SectionNames() const {
    return ReadIniTextFile(path_).SectionNames();
}

bool ProfileFile::WriteString(const std::wstring& section, const std::wstring& key,
                              const std::wstring& value) const {
    return Update(path_, true, [&](IniText& text) {
        // An equal value leaves the file unwritten. The comparison sees the value without its
        // quotes, so writing x over a quoted "x" keeps the line as it is.
        if (text.Value(section, key) == value)
            return false;
        text.Set(section, key, value);
        return true;
    });
}

bool ProfileFile::WriteInteger(const std::wstring& section, const std::wstring& key, int value) const {
    return WriteString(section, key, std::to_wstring(value));
}

bool ProfileFile::WriteBool(const std::wstring& section, const std::wstring& key, bool value) const {
    return WriteString(section, key, value ? L"1" : L"0");
}

bool ProfileFile::DeleteKey(const std::wstring& section, const std::wstring& key) const {
    // create is false so that a delete never leaves a new, empty file behind.
    return Update(path_, false, [&](IniText& text) { return text.RemoveKey(section, key); });
}

bool ProfileFile::DeleteSection(const std::wstring& section) const {
    return Update(path_, false, [&](IniText& text) { return text.RemoveSection(section); });
}

void ProfileFile::FlushCache() {
    // Four null arguments ask the system for the flush. The reads and writes above open the file
    // directly and do not pass through that cache.
    WritePrivateProfileStringW(nullptr, nullptr, nullptr, nullptr);
}

} // namespace lv
