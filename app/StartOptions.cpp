/*
 * Turns the argument list into a StartOptions. One pass picks out the switches and commands, then
 * two further looks at the list settle the undo without a question and the start page. An unknown
 * argument is passed over without a word.
 */
#include "app/StartOptions.h"

#include <cwchar>

namespace lv {

namespace {

std::optional<int> PagePosition(const std::wstring& text) {
    // Two digits at most keep n at 99 or below: "07" gives 7, while "15" gets through here and
    // fails the range test.
    if (text.empty() || text.size() > 2)
        return std::nullopt;
    int n = 0;
    for (wchar_t c : text) {
        if (c < L'0' || c > L'9')
            return std::nullopt;
        n = n * 10 + (c - L'0');
    }
    if (n > 14)
        return std::nullopt;
    return n;
}

} // namespace

StartOptions ParseStartOptions(const std::vector<std::wstring>& args, bool anotherInstanceRuns) {
    StartOptions options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::wstring& arg = args[i];
        const std::wstring next = i + 1 < args.size() ? args[i + 1] : std::wstring();
        if (_wcsicmp(arg.c_str(), L"/savelook") == 0 || _wcsicmp(arg.c_str(), L"/apply") == 0) {
            (_wcsicmp(arg.c_str(), L"/apply") == 0 ? options.applyLook : options.saveLook) = next;
            // The file name is consumed too, so a file named "/x" is not also read as a switch.
            ++i;
            continue;
        }
        if (!anotherInstanceRuns && (arg == L"/s" || arg == L"/S"))
            options.silent = true;
        else if (!anotherInstanceRuns && (arg == L"/x" || arg == L"/X"))
            options.exitAfterStart = true;
        else if (arg == L"/a" || arg == L"/A")
            options.skipAnimations = true;
        else if (arg == L"/r" || arg == L"/R")
            options.skipSystemIcons = true;
        else if (_wcsicmp(arg.c_str(), L"/undoall") == 0)
            options.undoAll = true;
    }
    // Unlike the loop above, this scan takes "/s" without regard to anotherInstanceRuns.
    if (options.undoAll)
        for (const std::wstring& arg : args)
            options.undoAllWithoutQuestion |= arg == L"/s" || arg == L"/S";
    if (args.size() >= 2 && (args[0] == L"/P" || args[0] == L"/p"))
        options.startPagePosition = PagePosition(args[1]);
    return options;
}

} // namespace lv
