// How long the file tree list takes to list a folder of 20,000 entries (2,000 folders and
// 18,000 files of mixed kinds), against a bare FindFirstFile/FindNextFile walk of the same
// folder in the same run. Prints the times and the ratios; the aim is 2 or less.
#include "BenchTiming.h"
#include "folders/FileListModel.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>

namespace {

constexpr int kFolders = 2000;
constexpr int kFiles = 18000;
constexpr int kRuns = 5;

// Fixes the number of runs for every measurement below. The fastest run counts, so a slow first
// run that finds the folder not yet cached does not distort the ratios.
double Best(const std::function<void()>& work) {
    return lvbench::Best(kRuns, work);
}

std::wstring MakeBenchFolder() {
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    const std::wstring folder = std::wstring(temp) + L"lv-filelist-bench";
    CreateDirectoryW(folder.c_str(), nullptr);
    const wchar_t* extensions[] = {L".txt", L".exe", L".dll",  L".ico", L".bmp",
                                   L".ini", L"",     L".Html", L".zip"};
    for (int i = 0; i < kFolders; ++i)
        CreateDirectoryW((folder + L"\\Folder " + std::to_wstring(i)).c_str(), nullptr);
    for (int i = 0; i < kFiles; ++i) {
        // The nine extensions take turns, which gives 2,000 files of each: file 6 has none, file 7
        // gets ".Html" and file 9 starts again with ".txt".
        const std::wstring name =
            folder + L"\\File Number " + std::to_wstring(i) + extensions[i % std::size(extensions)];
        // CREATE_NEW fails on a file that already exists, so a folder left by an earlier run is
        // reused with its files untouched.
        HANDLE file =
            CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file != INVALID_HANDLE_VALUE)
            CloseHandle(file);
    }
    return folder;
}

// Counts what the search returns, "." and ".." included. With FindExInfoBasic the system does not
// fetch the short 8.3 names, which makes this a leaner baseline than FindFirstFileW.
std::size_t WalkWith(const std::wstring& folder, FINDEX_INFO_LEVELS level) {
    std::size_t count = 0;
    WIN32_FIND_DATAW data;
    HANDLE find =
        FindFirstFileExW((folder + L"\\*").c_str(), level, &data, FindExSearchNameMatch, nullptr, 0);
    if (find == INVALID_HANDLE_VALUE)
        return 0;
    do
        ++count;
    while (FindNextFileW(find, &data));
    FindClose(find);
    return count;
}

} // namespace

int main() {
    const std::wstring folder = MakeBenchFolder();

    std::size_t walked = 0;
    const double walk = Best([&] {
        WIN32_FIND_DATAW data;
        // The work runs kRuns times, so the count starts again each time; otherwise five runs
        // would add up.
        walked = 0;
        HANDLE find = FindFirstFileW((folder + L"\\*").c_str(), &data);
        if (find == INVALID_HANDLE_VALUE)
            return;
        do
            ++walked;
        while (FindNextFileW(find, &data));
        FindClose(find);
    });
    const double basicWalk = Best([&] { WalkWith(folder, FindExInfoBasic); });

    lv::FileListModel model;
    int listed = 0;
    const double list = Best([&] {
        model.SetDirectory(folder);
        // Count is read inside the timed work, so its cost belongs to the listing.
        listed = model.Count();
    });
    // Set outside the timed work, on the model already used above, so only the listing in the new
    // order is measured.
    model.options.listOrder = lv::TListOrder::flsInverted;
    const double inverted = Best([&] { model.SetDirectory(folder); });

    lv::FileListModel tree;
    tree.options.treeView = true;
    const double treeOpen = Best([&] {
        // Each run starts from an emptied tree, and the emptying is part of the measured time.
        tree.Clear();
        tree.SetDirectory(folder);
    });

    // The walk also counted "." and "..", so 20,002 found entries are printed as 20,000.
    std::printf("folder of %zu entries (%d folders, %d files), best of %d runs\n", walked - 2, kFolders,
                kFiles, kRuns);
    std::printf("bare FindFirstFile walk:          %8.1f ms\n", walk * 1000);
    std::printf("walk without short names:         %8.1f ms\n", basicWalk * 1000);
    // The first ratio is against the full walk, the second against the leaner one: 30 ms against
    // walks of 20 and 15 ms would print 1.50 and 2.00.
    std::printf(
        "list mode (%d rows):           %8.1f ms  ratio %.2f (%.2f against the walk without short names)\n",
        listed, list * 1000, list / walk, list / basicWalk);
    std::printf("list mode, files inverted:        %8.1f ms  ratio %.2f\n", inverted * 1000, inverted / walk);
    std::printf("tree mode, folder opened:         %8.1f ms  ratio %.2f\n", treeOpen * 1000, treeOpen / walk);
    return 0;
}
