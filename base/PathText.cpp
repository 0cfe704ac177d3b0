/*
 * Treats a path as plain characters, with "\" and ":" as the only separators.
 * PathUpToLastSeparator finds the cut, and FolderOfPath and FileNameOfPath both build on it, so
 * its prefix and the file name together give the path again.
 */
#include "base/PathText.h"

namespace lv {

std::wstring JoinPath(const std::wstring& folder, const std::wstring& name) {
    if (folder.empty())
        return name;
    if (folder.back() == L'\\')
        return folder + name;
    return folder + L"\\" + name;
}

std::wstring PathUpToLastSeparator(const std::wstring& path) {
    std::size_t last = path.find_last_of(L"\\:");
    return last == std::wstring::npos ? std::wstring() : path.substr(0, last + 1);
}

std::wstring FolderOfPath(const std::wstring& path) {
    std::wstring folder = PathUpToLastSeparator(path);
    // "C:\" has three characters and keeps its backslash, because "C:" alone would mean the
    // drive's current folder.
    if (folder.size() >= 4 && folder.back() == L'\\')
        folder.pop_back();
    return folder;
}

std::wstring FileNameOfPath(const std::wstring& path) {
    return path.substr(PathUpToLastSeparator(path).size());
}

bool IsFullPath(const std::wstring& path) {
    if (path.size() >= 3 && path[1] == L':' && path[2] == L'\\')
        return (path[0] >= L'A' && path[0] <= L'Z') || (path[0] >= L'a' && path[0] <= L'z');
    return path.size() >= 3 && path[0] == L'\\' && path[1] == L'\\';
}

std::wstring DriveRootOf(const std::wstring& path) {
    if (path.empty())
        return {};
    return std::wstring(1, path[0]) + L":\\";
}

std::wstring WithTrailingBackslash(const std::wstring& path) {
    if (path.empty() || path.back() == L'\\')
        return path;
    return path + L"\\";
}

// Makes no exception for a drive root, unlike FolderOfPath: "C:\" becomes "C:".
std::wstring WithoutTrailingBackslash(const std::wstring& path) {
    if (!path.empty() && path.back() == L'\\')
        return path.substr(0, path.size() - 1);
    return path;
}

bool HasWildcards(const std::wstring& text) {
    return text.find_first_of(L"*?") != std::wstring::npos;
}

} // namespace lv
