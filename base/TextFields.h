// The rules of the program's own tab-separated text files ("Defaults.txt", the journal of
// changes): how a field carries any character, how the lines split, and how names the
// system compares without regard to case are keyed. Pure text, no file-system calls.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace lv {

// In a field "^" stands for "^^", a tab for "^t", a carriage return for "^r" and a line
// feed for "^n", so that every character survives and a field never splits its line.
std::wstring EscapeField(std::wstring_view text);
// Unknown escapes are kept as they stand.
std::wstring UnescapeField(std::wstring_view text);
// The fields of a line, split at its tabs.
std::vector<std::wstring_view> SplitFields(std::wstring_view line);

// The lines of the text, each without its line end ("\r\n" or "\n"); a last line without
// a line end is one too.
std::vector<std::string_view> TextLines(std::string_view text);

// Registry key and value names, and file names, compare without regard to case, by the
// system's own upper-casing rather than the user's locale: the form to key them by.
std::wstring CaselessKey(std::wstring_view name);

} // namespace lv
