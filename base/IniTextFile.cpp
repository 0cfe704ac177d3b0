#include "base/IniTextFile.h"

#include "base/FileSystem.h"

#include <windows.h>

#include <climits>
#include <optional>

namespace lv {

ProfileEncoding ProfileEncodingOf(const std::string& bytes) {
    if (bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
        static_cast<unsigned char>(bytes[1]) == 0xFE)
        return ProfileEncoding::Utf16;
    if (bytes.size() >= 3 && bytes.compare(0, 3, "\xEF\xBB\xBF") == 0)
        return ProfileEncoding::Utf8;
    return ProfileEncoding::Ansi;
}

std::wstring DecodeProfileText(const std::string& bytes) {
    const ProfileEncoding encoding = ProfileEncodingOf(bytes);
    if (encoding == ProfileEncoding::Utf16) {
        std::wstring text((bytes.size() - 2) / 2, L'\0');
        for (std::size_t i = 0; i < text.size(); ++i)
            text[i] = static_cast<wchar_t>(static_cast<unsigned char>(bytes[2 + 2 * i]) |
                                           (static_cast<unsigned char>(bytes[3 + 2 * i]) << 8));
        return text;
    }
    const UINT codePage = encoding == ProfileEncoding::Utf8 ? CP_UTF8 : CP_ACP;
    const std::size_t skip = encoding == ProfileEncoding::Utf8 ? 3 : 0;
    if (bytes.size() <= skip || bytes.size() - skip > INT_MAX)
        return {};
    const int size = static_cast<int>(bytes.size() - skip);
    const int n = MultiByteToWideChar(codePage, 0, bytes.data() + skip, size, nullptr, 0);
    std::wstring text(static_cast<std::size_t>(n), L'\0');
    MultiByteToWideChar(codePage, 0, bytes.data() + skip, size, text.data(), n);
    return text;
}

std::wstring ProfileFilePath(const std::wstring& path) {
    if (path.find_first_of(L"\\/:") != std::wstring::npos)
        return path;
    wchar_t windows[MAX_PATH] = {};
    const UINT n = GetWindowsDirectoryW(windows, MAX_PATH);
    if (n == 0 || n >= MAX_PATH)
        return path;
    std::wstring full(windows, n);
    if (full.back() != L'\\')
        full += L'\\';
    return full + path;
}

IniText ReadIniTextFile(const std::wstring& path) {
    std::optional<std::string> bytes = ReadWholeFile(ProfileFilePath(path), kMaxProfileFileBytes);
    if (!bytes)
        return IniText();
    std::wstring text = DecodeProfileText(*bytes);
    bytes.reset();
    return IniText(std::move(text));
}

} // namespace lv
