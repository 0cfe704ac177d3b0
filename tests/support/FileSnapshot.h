// Files and folders with their attributes and bytes, taken before and after something runs
// and compared: what a run of the program did to them, seen from outside.
#pragma once

#include <windows.h>

#include <map>
#include <string>

namespace lvtest {

struct FileState {
    DWORD attributes = 0;
    std::string bytes; // empty for a folder
    bool operator==(const FileState&) const = default;
};
// By path in lower case: the file system compares names without regard to case.
using FileSnapshot = std::map<std::wstring, FileState>;

std::wstring LowerCase(std::wstring text);
// The files and folders in folder, and with deep those below its folders too.
void AddFiles(const std::wstring& folder, bool deep, FileSnapshot& files);
// Every difference, one a line ("removed: PATH", "attributes: PATH 32 -> 33", "bytes: PATH",
// "added: PATH"); empty when both are the same.
std::string FileDifferences(const FileSnapshot& before, const FileSnapshot& after);

} // namespace lvtest
