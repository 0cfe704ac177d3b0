/*
 * Writes text as one command line argument, adding quotes only where needed.
 */
#include "base/CommandArgument.h"

namespace lv {

std::wstring QuotedArgument(const std::wstring& text) {
    std::wstring inner;
    inner.reserve(text.size());
    for (wchar_t c : text)
        if (c != L'"')
            inner += c;
    // Counted after the quotes are dropped: "C:\My Dir\" has one trailing backslash and gets a
    // second, so the closing quote still closes.
    std::size_t trailing = 0;
    while (trailing < inner.size() && inner[inner.size() - 1 - trailing] == L'\\')
        ++trailing;
    inner.append(trailing, L'\\');
    return L'"' + inner + L'"';
}

std::wstring BareArgument(const std::wstring& text) {
    if (text.find_first_of(L" \t\"") == std::wstring::npos)
        return text;
    return QuotedArgument(text);
}

} // namespace lv
