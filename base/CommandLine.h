// Command lines: the program's own as a list of arguments, and one argument written so
// that a started program reads back exactly that one argument, whatever the text holds.
// Programs split their command line with the runtime's rule (CommandLineToArgvW): blanks
// separate arguments outside double quotes, and backslashes count only in front of a
// double quote.
#pragma once

#include <string>
#include <vector>

namespace lv {

// The program's arguments without the program name.
std::vector<std::wstring> ProcessArguments();

// The text in double quotes. Double quotes inside it are dropped (no path holds one, and
// one would end the quoted part early and let the rest become arguments of their own);
// backslashes in front of the closing quote are doubled so that they stay backslashes.
std::wstring QuotedArgument(const std::wstring& text);

// The text as it is when it already reads as one argument (no blank, tab or double
// quote), else QuotedArgument(text). An empty text stays empty: no argument at all.
std::wstring BareArgument(const std::wstring& text);

} // namespace lv
