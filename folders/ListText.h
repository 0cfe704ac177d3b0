// How the file tree list writes names and reads its file masks. Text rules only.
#pragma once

#include <string>
#include <vector>

namespace lv {

enum class TTextCase { tcLowerCase, tcUpperCase, tcAuto, tcNone };

std::wstring LowerText(std::wstring text);
std::wstring UpperText(std::wstring text);

// Lower case; upper case; auto (lower case, then upper case for the first letter and
// every letter after a space or a backslash); or unchanged.
std::wstring ApplyTextCase(const std::wstring& name, TTextCase textCase);
// The same on the name that starts at `from` of text, in place.
void ApplyTextCaseFrom(std::wstring& text, std::size_t from, TTextCase textCase);
// A drive letter is lower case under tcLowerCase and upper case otherwise.
wchar_t DriveLetterCase(wchar_t letter, TTextCase textCase);

// One or more masks separated by spaces or commas; a mask in double quotes may hold
// those characters. No mask at all reads as "*.*".
std::vector<std::wstring> ParseFileMasks(const std::wstring& fileMask);

} // namespace lv
