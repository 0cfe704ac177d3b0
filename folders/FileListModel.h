// What the file tree list shows, without its window: the sorted entries, the listing of a
// folder (list mode) and the opening and closing of folders (tree mode). The control's
// window draws these rows and passes the user's choices back.
//
// Entries are kept sorted by their texts' order form (TreeEntry.h). A listing sorts its new
// entries on their own and merges them into the list, so a folder of n entries costs
// n log n, not n squared.
#pragma once

#include "folders/FolderReading.h"
#include "folders/ListText.h"
#include "folders/TreeEntry.h"

#include <cstdint>
#include <string>
#include <vector>

namespace lv {

// What is listed.
enum TListDetail : unsigned {
    ldsDrives = 1u << 0,
    ldsSystemDirectories = 1u << 1, // folders with the system attribute
    ldsDirectories = 1u << 2,
    ldsFiles = 1u << 3,
    ldsNewFile = 1u << 4,
    ldsdesktop = 1u << 5,
};
inline constexpr unsigned kDefaultListDetails = ldsDrives | ldsSystemDirectories | ldsDirectories | ldsFiles;

enum class TListOrder { flsNormal, flsInverted };
enum class TSearchMode { smsNormal, smsSubDirectories };

inline constexpr std::uint32_t kAllDrives = (1u << 26) - 1;

struct FileListOptions {
    bool treeView = false;
    unsigned listDetails = kDefaultListDetails;
    TListOrder listOrder = TListOrder::flsNormal;
    TSearchMode searchMode = TSearchMode::smsNormal;
    bool showSystemFiles = false; // hidden and system entries too
    bool listDrives = true;       // drives listed, and Directory may move to another drive
    bool allowLeaveRoot = true;   // when off, nothing above rootDirectory is offered
    bool parentEntries = true;    // list mode offers "\" and ".."
    std::wstring rootDirectory;
    std::uint32_t enabledDrives = kAllDrives; // bit 0 for A
};

class FileListModel {
public:
    // Directory and RootDirectory: the process's current directory.
    FileListModel();

    FileListOptions options;

    const std::wstring& Directory() const { return directory_; }
    // Sets Directory to a folder, ".." or "\": lists it (list mode) or opens or closes it in
    // the tree. Ignored (false) when empty, on a drive that is not enabled, or on another
    // drive while listDrives is off. The process's current directory follows: when the
    // folder cannot be entered, Directory stays (or falls back to the root of the program's
    // drive): the list shows it again, and in the tree the entry of a folder that is gone
    // goes, one that refuses entry stays as it was, and a tree left empty is built anew
    // down to Directory.
    bool SetDirectory(const std::wstring& path);
    // Lists Directory again (list mode); in tree mode rebuilds the tree.
    void Refresh();
    // Empties the tree and opens it again from the drive root down to Directory.
    void RebuildTree();
    void Clear();

    TTextCase TextCase() const { return textCase_; }
    const std::wstring& FileMask() const { return fileMask_; }
    // Both list again (tree mode: rebuild) when they change.
    void SetTextCase(TTextCase textCase);
    void SetFileMask(const std::wstring& fileMask);

    // The tree level given to entries added next.
    int Depth() const { return depth_; }
    void SetDepth(int depth) { depth_ = depth < 0 ? 0 : depth; }
    // The selected row, -1 for none; the window keeps it in step with its own.
    int Selected() const { return selected_; }
    void Select(int row) { selected_ = (row >= 0 && row < Count()) ? row : -1; }
    // A folder entry opened (image 29) or closed (image 8).
    void MarkOpen(int row, bool open);

    int Count() const { return static_cast<int>(rows_.size()); }
    const TreeEntry* At(int row) const;
    // Entry queries: 0 or empty for a row outside the list.
    wchar_t KindAt(int row) const;
    std::wstring PathAt(int row) const;
    std::wstring NameAt(int row) const;
    int ImageAt(int row) const;
    DWORD AttributesAt(int row) const;
    DWORD DateAt(int row) const;
    unsigned long long SizeAt(int row) const;
    bool OpenAt(int row) const;
    int LevelAt(int row) const;
    std::wstring TextAt(int row) const;
    // The folder or file a row stands for: its path, and for the root and parent entries
    // the folder they lead to.
    std::wstring FullPathAt(int row) const;

    // The row of a folder's entry (path with or without a trailing backslash), -1 if none.
    int RowOfFolder(const std::wstring& path) const;
    // A tree folder whose path lies on the way to Directory (Directory's own included).
    bool OnWayToDirectory(int row) const;

    // Folders and files added since the last list-mode listing, and their sizes.
    int FileCount() const { return fileCount_; }
    unsigned long long TotalSize() const { return totalSize_; }

    // Adds what was found in folder as a listing does: the listing rules, sorted places,
    // duplicates dropped, the count and total.
    void AddFound(const std::wstring& folder, const std::vector<FoundItem>& items);

private:
    struct Row {
        TreeEntry entry;
        std::wstring order; // OrderForm of the entry
    };

    bool Accepts(const std::wstring& path) const;
    void ListFolder(const std::wstring& path);
    void TreeSetDirectory(const std::wstring& path);
    bool ChangeDirectory(const std::wstring& path);
    TreeEntry NewEntry(wchar_t kind, std::wstring path, int image) const;
    void AddSpecialEntries(std::vector<Row>& batch) const;
    struct Found;
    bool ListsFolder(DWORD attributes) const;
    bool ListsFile(const Found& item) const;
    void AddItem(std::vector<Row>& batch, const std::wstring& folder, const Found& item, bool folders,
                 bool files) const;
    void AddFolderContents(std::vector<Row>& batch, const std::wstring& folder) const;
    void AddMatchingFilesBelow(std::vector<Row>& batch, const std::wstring& folder) const;
    void Merge(std::vector<Row> batch);
    void InvertFiles();
    void CloseFolder(int row);
    void RemoveFolder(int row);
    int RowOfOrder(const std::wstring& order) const;
    std::wstring SelectedOrder() const;

    std::vector<Row> rows_;
    std::wstring directory_;
    TTextCase textCase_ = TTextCase::tcLowerCase;
    std::wstring fileMask_ = L"*.*";
    std::vector<std::wstring> masks_{L"*.*"};
    bool everyFile_ = true; // a mask that matches every name: no need to look at each

    int depth_ = 0;
    bool rebuilding_ = false;
    int selected_ = -1;
    int fileCount_ = 0;
    unsigned long long totalSize_ = 0;
};

} // namespace lv
