// Icon locations: "path,index" as Windows writes them in DefaultIcon values, "Shell Icons"
// values and Desktop.ini files, and the program's own path macros. Pure text rules, no
// window or file access, so they can be tested and fuzzed on their own.
#pragma once

#include <string>

namespace lv {

struct SplitLocation {
    std::wstring path; // text before the first comma, unchanged (macros and quotes kept)
    int index = 0;
};

// Splits at the first comma. Without a comma, or with an empty path, the index is
// fallbackIndex. Otherwise the rest is read as an integer (leading blanks, a sign, decimal
// digits, or hexadecimal after "$" or "0x"); anything else gives 0.
SplitLocation SplitIconLocation(const std::wstring& text, int fallbackIndex);

// The index part on its own: the integer rule of SplitIconLocation. False when the text is
// not a valid number (value then untouched).
bool ParseIconIndex(const std::wstring& text, int& value);

// What the macros stand for on this machine.
struct IconPathContext {
    std::wstring windowsDir;      // "%SystemRoot%"
    std::wstring programFilesDir; // "%Program%"
    bool ntFamily = false;        // "%SystemDir%" is "System32" on the NT family, else "System"
};

// The system folder's name below the Windows directory: "System32" on the NT family,
// "System" otherwise; and the system folder itself.
const wchar_t* SystemFolderName(bool ntFamily);
std::wstring SystemFolder(const IconPathContext& context);

// Expands "%SystemRoot%" (then "%SystemDir%" directly after it) and "%Program%", compared
// without regard to case, and removes every double quote.
std::wstring ExpandIconPath(const std::wstring& path, const IconPathContext& context);

// Folder and name with exactly one backslash between them unless the folder already ends in
// one; an empty folder gives the name alone. (The same rule as the shared path helpers; kept
// here so this file stays free of file access.)
std::wstring JoinFolderAndName(const std::wstring& folder, const std::wstring& name);

// ASCII-only upper case: the macros and the file names compared here are plain ASCII, and
// this keeps the rule independent of the user's locale.
std::wstring AsciiUpper(std::wstring text);
std::wstring AsciiLower(std::wstring text);

} // namespace lv
