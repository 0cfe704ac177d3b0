#include "folders/FileListPaths.h"

#include "base/PathText.h"
#include "base/ProgramDirectories.h"
#include "folders/ListText.h"

#include <windows.h>

namespace lv {

std::wstring CurrentDirectory() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD n = GetCurrentDirectoryW(static_cast<DWORD>(path.size()), path.data());
        if (n == 0)
            return {};
        if (n < path.size()) {
            path.resize(n);
            return path;
        }
        path.resize(n);
    }
}

std::wstring ProgramDriveRoot() {
    // A program started from a network path has no drive letter: the current drive's root.
    const std::wstring program = ProgramFile();
    return DriveOf(program) ? DriveRootOf(program) : L"\\";
}

bool SameText(std::wstring_view a, std::wstring_view b) {
    // Each character upper-cased by the system's table, then compared as a number: what
    // CompareStringOrdinal does from Vista on, in calls Windows XP has. The mapping keeps
    // the length.
    return a.size() == b.size() && UpperText(std::wstring(a)) == UpperText(std::wstring(b));
}

bool StartsWithText(std::wstring_view text, std::wstring_view prefix) {
    return text.size() >= prefix.size() && SameText(text.substr(0, prefix.size()), prefix);
}

std::wstring WithBackslash(std::wstring path) {
    if (path.empty() || path.back() != L'\\')
        path += L'\\';
    return path;
}

std::wstring WithoutBackslash(std::wstring path) {
    if (path.size() > 3 && path.back() == L'\\')
        path.pop_back();
    return path;
}

wchar_t DriveOf(const std::wstring& path) {
    if (path.size() < 2 || path[1] != L':')
        return 0;
    const wchar_t letter = path[0];
    return (letter >= L'a' && letter <= L'z') ? static_cast<wchar_t>(letter - L'a' + L'A') : letter;
}

bool IsDriveRoot(const std::wstring& path) {
    return path.size() <= 3 && DriveOf(path) != 0;
}

// The folders from the drive root down to path, path itself last ("C:\", "C:\A", "C:\A\B").
std::vector<std::wstring> RootAndAncestors(const std::wstring& path) {
    const std::wstring full = WithoutBackslash(path);
    std::size_t start = 0;
    if (full.starts_with(L"\\\\")) { // \\server\share\ is a network drive's root
        start = full.find(L'\\', 2);
        start = start == std::wstring::npos ? full.size() : full.find(L'\\', start + 1);
    } else {
        start = full.find(L'\\');
    }
    if (start == std::wstring::npos || start >= full.size())
        return {WithBackslash(full)};
    std::vector<std::wstring> steps{full.substr(0, start + 1)};
    for (std::size_t slash = full.find(L'\\', start + 1);; slash = full.find(L'\\', slash + 1)) {
        steps.push_back(full.substr(0, slash));
        if (slash == std::wstring::npos)
            break;
    }
    if (steps.size() > 1 && steps.back() == steps[steps.size() - 2])
        steps.pop_back();
    return steps;
}

// The folder directly inside `folder` on the way to `below` ("C:\A" and "C:\A\B\C" give
// "C:\A\B"); empty when `below` does not lie inside `folder`.
std::wstring ChildOnTheWay(const std::wstring& folder, const std::wstring& below) {
    const std::wstring prefix = WithBackslash(folder);
    if (below.size() <= prefix.size() || !StartsWithText(below, prefix))
        return {};
    const std::size_t end = below.find(L'\\', prefix.size());
    return below.substr(0, end);
}

} // namespace lv
