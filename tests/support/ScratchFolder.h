// A folder of its own for one test, under the prefix's temporary folder, removed with
// everything in it when the object goes.
#pragma once

#include <string>
#include <vector>

namespace lvtest {

class ScratchFolder {
public:
    ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    ~ScratchFolder();

    // Full path without a trailing backslash.
    const std::wstring& Path() const { return path_; }
    std::wstring operator/(const std::wstring& name) const { return path_ + L"\\" + name; }
    // Creates a file (and its folders) holding the bytes given.
    void WriteFile(const std::wstring& relative, const std::string& bytes = {}) const;

private:
    std::wstring path_;
};

void RemoveTree(const std::wstring& path);
// The names of the files and folders directly in folder, in the order the system lists them.
std::vector<std::wstring> NamesIn(const std::wstring& folder);

} // namespace lvtest
