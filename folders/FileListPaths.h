// The path rules of the file list: folders with and without their final backslash, drive
// roots, the ancestors of a folder, names compared as the file system compares them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace lv {

// The process's current directory (empty when the system cannot tell).
std::wstring CurrentDirectory();
// The root of the drive the program runs from: where a listing ends when neither the new
// folder nor the one before can be entered.
std::wstring ProgramDriveRoot();
// Ordinal comparison ignoring case, as the file system compares names.
bool SameText(std::wstring_view a, std::wstring_view b);
bool StartsWithText(std::wstring_view text, std::wstring_view prefix);
// The folder with a final backslash (an empty path gives "\").
std::wstring WithBackslash(std::wstring path);
// The folder without its final backslash, apart from a drive root's ("C:\" stays).
std::wstring WithoutBackslash(std::wstring path);
// The path's drive letter in upper case; 0 when it starts with none.
wchar_t DriveOf(const std::wstring& path);
bool IsDriveRoot(const std::wstring& path);
// The folders from the drive root down to path, path itself last ("C:\", "C:\A", "C:\A\B").
std::vector<std::wstring> RootAndAncestors(const std::wstring& path);
// The folder directly inside `folder` on the way to `below` ("C:\A" and "C:\A\B\C" give
// "C:\A\B"); empty when `below` does not lie inside `folder`.
std::wstring ChildOnTheWay(const std::wstring& folder, const std::wstring& below);

} // namespace lv
