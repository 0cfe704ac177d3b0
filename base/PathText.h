// The rules of path text: joining, the folder part, the drive root, wildcards. Pure text,
// no file-system calls, so that every folder (and the fuzzed readers) can use them.
#pragma once

#include <string>

namespace lv {

// Empty folder: name alone; folder ending in "\": folder + name; else folder + "\" + name.
std::wstring JoinPath(const std::wstring& folder, const std::wstring& name);
// Up to the last "\" or ":"; a result of four or more characters loses its final "\"
// ("C:\x.exe" gives "C:\", "C:\Program Files\x.exe" gives "C:\Program Files").
std::wstring FolderOfPath(const std::wstring& path);
// Up to and including the last "\" or ":" (empty when there is none).
std::wstring PathUpToLastSeparator(const std::wstring& path);
// What follows the last "\" or ":" (the whole path when there is none).
std::wstring FileNameOfPath(const std::wstring& path);
// A drive letter, ":" and "\", or a "\\" network path: a path that does not depend on the
// current folder.
bool IsFullPath(const std::wstring& path);
// The root of the path's drive: its first character, ":" and "\" (empty for an empty path).
std::wstring DriveRootOf(const std::wstring& path);
// Appends "\" when the path does not end in one (an empty path stays empty).
std::wstring WithTrailingBackslash(const std::wstring& path);
// Drops one final "\".
std::wstring WithoutTrailingBackslash(const std::wstring& path);
bool HasWildcards(const std::wstring& text);

} // namespace lv
