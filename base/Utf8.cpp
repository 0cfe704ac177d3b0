/*
 * Converts between UTF-16 and a code page, with UTF-8 as a fixed case, by measuring first and then
 * filling a string of that size. Empty, oversized and failed conversions all give an empty string.
 */
#include "base/Utf8.h"

#include <windows.h>

#include <climits>

namespace lv {

std::string ToCodePage(const std::wstring& text, unsigned codePage) {
    // The bound leaves room for four bytes per UTF-16 unit before the byte count would exceed an
    // int.
    if (text.empty() || text.size() > INT_MAX / 4)
        return {};
    int n = WideCharToMultiByte(codePage, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr,
                                nullptr);
    if (n <= 0)
        return {};
    std::string out(static_cast<std::size_t>(n), '\0');
    WideCharToMultiByte(codePage, 0, text.data(), static_cast<int>(text.size()), out.data(), n, nullptr,
                        nullptr);
    return out;
}

std::wstring FromCodePage(std::string_view bytes, unsigned codePage) {
    if (bytes.empty() || bytes.size() > INT_MAX)
        return {};
    // With an explicit length, no terminator is needed or counted.
    int n = MultiByteToWideChar(codePage, 0, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
    if (n <= 0)
        return {};
    std::wstring out(static_cast<std::size_t>(n), L'\0');
    MultiByteToWideChar(codePage, 0, bytes.data(), static_cast<int>(bytes.size()), out.data(), n);
    return out;
}

std::string ToUtf8(const std::wstring& text) {
    return ToCodePage(text, CP_UTF8);
}

std::wstring FromUtf8(const std::string& text) {
    return FromCodePage(text, CP_UTF8);
}

} // namespace lv
