/*
 * Gives a test a uniquely named folder under the temporary path, fills it with files on request
 * and deletes the whole tree at the end. The constructor and the destructor share RemoveTree,
 * which works depth first because a folder must be empty before it can be removed. NamesIn lists
 * one level only.
 */
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <atomic>

namespace lvtest {

namespace {
// Shared by the whole process, so each folder gets its own number, even across threads.
std::atomic<int> folderCounter{0};
}

void RemoveTree(const std::wstring& path) {
    WIN32_FIND_DATAW data;
    HANDLE find = FindFirstFileW((path + L"\\*").c_str(), &data);
    if (find != INVALID_HANDLE_VALUE) {
        do {
            std::wstring name = data.cFileName;
            if (name == L"." || name == L"..")
                continue;
            std::wstring child = path + L"\\" + name;
            // A read-only attribute would make the deletion fail, so it is cleared first.
            SetFileAttributesW(child.c_str(), FILE_ATTRIBUTE_NORMAL);
            if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                RemoveTree(child);
            else
                DeleteFileW(child.c_str());
        } while (FindNextFileW(find, &data));
        // An open search handle would keep the folder itself from being removed below.
        FindClose(find);
    }
    SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
    RemoveDirectoryW(path.c_str());
}

std::vector<std::wstring> NamesIn(const std::wstring& folder) {
    std::vector<std::wstring> names;
    WIN32_FIND_DATAW data;
    HANDLE find = FindFirstFileW((folder + L"\\*").c_str(), &data);
    if (find == INVALID_HANDLE_VALUE)
        return names;
    do {
        std::wstring name = data.cFileName;
        if (name != L"." && name != L"..")
            names.push_back(name);
    } while (FindNextFileW(find, &data));
    FindClose(find);
    return names;
}

ScratchFolder::ScratchFolder() {
    wchar_t temp[MAX_PATH];
    DWORD n = GetTempPathW(MAX_PATH, temp);
    std::wstring base(temp, n);
    if (!base.empty() && base.back() == L'\\')
        base.pop_back();
    // Process 1234 gets "lvtest-1234-1", then "lvtest-1234-2". The process id keeps test programs
    // running side by side apart.
    path_ = base + L"\\lvtest-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
            std::to_wstring(++folderCounter);
    // Process ids are reused, so an earlier run may have left a folder of this name.
    RemoveTree(path_);
    EXPECT_TRUE(CreateDirectoryW(path_.c_str(), nullptr)) << "scratch folder";
}

ScratchFolder::~ScratchFolder() {
    RemoveTree(path_);
}

void ScratchFolder::WriteFile(const std::wstring& relative, const std::string& bytes) const {
    std::wstring full = path_ + L"\\" + relative;
    // Creates each parent in turn, outermost first: for "a\b\c.txt" that is "a", then "a\b". A
    // folder that already exists just makes the call fail, which is ignored.
    for (std::size_t i = path_.size() + 1; i < full.size(); ++i)
        if (full[i] == L'\\')
            CreateDirectoryW(full.substr(0, i).c_str(), nullptr);
    HANDLE file =
        CreateFileW(full.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE) << "cannot create test file";
    DWORD written = 0;
    // The leading :: reaches the Windows function, which the member of the same name hides.
    // Without bytes the file stays empty.
    if (!bytes.empty())
        ::WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(file);
}

} // namespace lvtest
