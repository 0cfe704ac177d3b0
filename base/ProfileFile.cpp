#include "base/ProfileFile.h"

#include "base/FileSystem.h"
#include "base/Handles.h"
#include "base/IniText.h"
#include "base/SystemChanges.h"

#include <windows.h>

#include <climits>
#include <cwchar>
#include <optional>

namespace lv {

namespace {

// How the file's text is stored, kept so that a write leaves it as it was.
enum class Encoding { Ansi, Utf8, Utf16 };

struct FileText {
    IniText text;
    Encoding encoding = Encoding::Ansi;
};

// A name without a folder means a file of the Windows directory, as for the system's own
// profile functions ("SYSTEM.INI").
std::wstring FullPath(const std::wstring& path) {
    if (path.find_first_of(L"\\/:") != std::wstring::npos)
        return path;
    wchar_t windows[MAX_PATH] = {};
    UINT n = GetWindowsDirectoryW(windows, MAX_PATH);
    if (n == 0 || n >= MAX_PATH)
        return path;
    std::wstring full(windows, n);
    if (full.back() != L'\\')
        full += L'\\';
    return full + path;
}

std::wstring Decode(const std::string& bytes, Encoding& encoding) {
    if (bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
        static_cast<unsigned char>(bytes[1]) == 0xFE) {
        encoding = Encoding::Utf16;
        std::wstring text((bytes.size() - 2) / 2, L'\0');
        for (std::size_t i = 0; i < text.size(); ++i)
            text[i] = static_cast<wchar_t>(static_cast<unsigned char>(bytes[2 + 2 * i]) |
                                           (static_cast<unsigned char>(bytes[3 + 2 * i]) << 8));
        return text;
    }
    UINT codePage = CP_ACP;
    std::size_t skip = 0;
    encoding = Encoding::Ansi;
    if (bytes.size() >= 3 && bytes.compare(0, 3, "\xEF\xBB\xBF") == 0) {
        encoding = Encoding::Utf8;
        codePage = CP_UTF8;
        skip = 3;
    }
    if (bytes.size() <= skip || bytes.size() - skip > INT_MAX)
        return {};
    int size = static_cast<int>(bytes.size() - skip);
    int n = MultiByteToWideChar(codePage, 0, bytes.data() + skip, size, nullptr, 0);
    std::wstring text(static_cast<std::size_t>(n), L'\0');
    MultiByteToWideChar(codePage, 0, bytes.data() + skip, size, text.data(), n);
    return text;
}

std::string Encode(const std::wstring& text, Encoding encoding) {
    if (encoding == Encoding::Utf16) {
        std::string bytes = "\xFF\xFE";
        for (wchar_t c : text) {
            bytes += static_cast<char>(c & 0xFF);
            bytes += static_cast<char>((c >> 8) & 0xFF);
        }
        return bytes;
    }
    UINT codePage = encoding == Encoding::Utf8 ? CP_UTF8 : CP_ACP;
    std::string bytes = encoding == Encoding::Utf8 ? "\xEF\xBB\xBF" : "";
    if (text.empty() || text.size() > INT_MAX / 4)
        return bytes;
    int n = WideCharToMultiByte(codePage, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr,
                                nullptr);
    std::size_t at = bytes.size();
    bytes.resize(at + static_cast<std::size_t>(n));
    WideCharToMultiByte(codePage, 0, text.data(), static_cast<int>(text.size()), bytes.data() + at, n,
                        nullptr, nullptr);
    return bytes;
}

// Profile files are small; anything larger than this is not one and reads as empty.
constexpr DWORD kMaxFileSize = 16u << 20;

// A file that does not exist or cannot be read reads as empty text.
FileText Load(const std::wstring& path) {
    FileText loaded;
    if (std::optional<std::string> bytes = ReadWholeFile(FullPath(path), kMaxFileSize))
        loaded.text = IniText(Decode(*bytes, loaded.encoding));
    return loaded;
}

// Reads the file, lets edit change its text, and has the one layer of changes replace the
// file whole with the new text (its attributes stay; a read-only file is not written). A
// missing file is created when create is set. The result is the edit's, or false when the
// file could not be written.
template <typename Edit> bool Update(const std::wstring& path, bool create, Edit edit) {
    const std::wstring full = FullPath(path);
    // Windows refuses to open a read-only file for writing; a process with the rights to
    // ignore the attribute (root under Wine) must still leave such a file alone.
    const DWORD attributes = GetFileAttributesW(full.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY)) {
        SetLastError(ERROR_ACCESS_DENIED);
        return false;
    }
    std::string bytes;
    if (attributes != INVALID_FILE_ATTRIBUTES) {
        std::optional<std::string> read = ReadWholeFile(full, kMaxFileSize);
        if (!read)
            return false;
        bytes = std::move(*read);
    } else if (!create) {
        return true;
    }
    Encoding encoding = Encoding::Ansi;
    IniText text(Decode(bytes, encoding));
    if (!edit(text))
        return true;
    return WriteFileWhole(full, Encode(text.Text(), encoding));
}

} // namespace

std::wstring ProfileFile::ReadString(const std::wstring& section, const std::wstring& key,
                                     const std::wstring& def) const {
    std::optional<std::wstring> value = Load(path_).text.Value(section, key);
    std::wstring result = value ? *value : def;
    if (result.size() > kMaxValue)
        result.resize(kMaxValue);
    return result;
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
    return Load(path_).text.Value(section, key).has_value();
}

bool ProfileFile::SectionExists(const std::wstring& section) const {
    return Load(path_).text.HasSection(section);
}

std::vector<std::wstring> ProfileFile::KeyNames(const std::wstring& section) const {
    return Load(path_).text.KeyNames(section);
}

std::vector<std::wstring> ProfileFile::SectionNames() const {
    return Load(path_).text.SectionNames();
}

bool ProfileFile::WriteString(const std::wstring& section, const std::wstring& key,
                              const std::wstring& value) const {
    return Update(path_, true, [&](IniText& text) {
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
    return Update(path_, false, [&](IniText& text) { return text.RemoveKey(section, key); });
}

bool ProfileFile::DeleteSection(const std::wstring& section) const {
    return Update(path_, false, [&](IniText& text) { return text.RemoveSection(section); });
}

void ProfileFile::FlushCache() {
    WritePrivateProfileStringW(nullptr, nullptr, nullptr, nullptr);
}

} // namespace lv
