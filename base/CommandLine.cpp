/*
 * Splits the process's own command line and quotes single arguments for others.
 */
#include "base/CommandLine.h"

#include <windows.h>
#include <shellapi.h>

namespace lv {

std::vector<std::wstring> ProcessArguments() {
    std::vector<std::wstring> args;
    int argc = 0;
    LPWSTR* argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    // A failed split gives an empty list, the same as no arguments.
    if (!argv)
        return args;
    for (int i = 1; i < argc; ++i)
        args.emplace_back(argv[i]);
    // The strings share one block with the array, so one LocalFree, after the copying, releases
    // them all.
    LocalFree(argv);
    return args;
}

std::wstring QuotedArgument(const std::wstring& text) {
    std::wstring inner;
    inner.reserve(text.size());
    for (wchar_t c : text)
        if (c != L'"')
            inner += c;
    std::size_t trailing = 0;
    while (trailing < inner.size() && inner[inner.size() - 1 - trailing] == L'\\')
        ++trailing;
    // Two trailing backslashes become four, which are read back as two.
    inner.append(trailing, L'\\');
    return L'"' + inner + L'"';
}

// "C:\Dir\" passes unchanged, since without a closing quote its backslash needs no doubling.
std::wstring BareArgument(const std::wstring& text) {
    if (text.find_first_of(L" \t\"") == std::wstring::npos)
        return text;
    return QuotedArgument(text);
}

} // namespace lv
