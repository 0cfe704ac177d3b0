#include "folders/FileListModel.h"

#include "base/PathText.h"
#include "controls/picture/FileFilter.h"
#include "folders/ExtensionGroups.h"
#include "folders/FileListPaths.h"

#include <algorithm>
#include <utility>

namespace lv {

namespace {

int DriveImage(UINT type) {
    switch (type) {
    case DRIVE_REMOVABLE:
        return image::kRemovable;
    case DRIVE_REMOTE:
        return image::kNetwork;
    case DRIVE_CDROM:
        return image::kCdRom;
    case DRIVE_RAMDISK:
        return image::kRamDisk;
    // Fixed disks, and types not named above, share this picture.
    default:
        return image::kFixed;
    }
}

// One of the two bits is enough to hide a file; ListsFolder judges them separately.
constexpr DWORD kHiddenOrSystem = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;

} // namespace

// Nothing is listed yet: the rows stay empty until a directory is set or the list refreshed.
FileListModel::FileListModel() : directory_(CurrentDirectory()) {
    options.rootDirectory = directory_;
}

// The accessors below rely on null for a row outside the list and turn it into 0, false or an
// empty text. The pointer holds until rows_ next changes.
const TreeEntry* FileListModel::At(int row) const {
    return row >= 0 && row < Count() ? &rows_[static_cast<std::size_t>(row)].entry : nullptr;
}

wchar_t FileListModel::KindAt(int row) const {
    const TreeEntry* e = At(row);
    return e ? e->kind : 0;
}
std::wstring FileListModel::PathAt(int row) const {
    const TreeEntry* e = At(row);
    return e ? e->path : std::wstring();
}
std::wstring FileListModel::NameAt(int row) const {
    const TreeEntry* e = At(row);
    return e ? EntryName(*e) : std::wstring();
}
int FileListModel::ImageAt(int row) const {
    const TreeEntry* e = At(row);
    return e ? e->image : 0;
}
DWORD FileListModel::AttributesAt(int row) const {
    const TreeEntry* e = At(row);
    return e ? e->attributes : 0;
}
DWORD FileListModel::DateAt(int row) const {
    const TreeEntry* e = At(row);
    return e ? e->date : 0;
}
unsigned long long FileListModel::SizeAt(int row) const {
    const TreeEntry* e = At(row);
    return e ? e->size : 0;
}
bool FileListModel::OpenAt(int row) const {
    const TreeEntry* e = At(row);
    return e && e->open;
}
int FileListModel::LevelAt(int row) const {
    const TreeEntry* e = At(row);
    return e ? e->level : 0;
}
std::wstring FileListModel::TextAt(int row) const {
    const TreeEntry* e = At(row);
    return e ? EntryText(*e) : std::wstring();
}

std::wstring FileListModel::FullPathAt(int row) const {
    // The root and parent rows carry marker paths, so their real folders are worked out from
    // directory_: in "C:\A\B" the root row gives "C:\".
    switch (KindAt(row)) {
    case kRootEntry:
        return RootAndAncestors(directory_).front();
    case kParentEntry:
        return FolderOfPath(WithoutBackslash(directory_));
    default:
        return PathAt(row);
    }
}

void FileListModel::Clear() {
    // directory_ and depth_ are left alone, so a listing can be rebuilt from them.
    rows_.clear();
    selected_ = -1;
    fileCount_ = 0;
    totalSize_ = 0;
}

bool FileListModel::Accepts(const std::wstring& path) const {
    if (path.empty())
        return false;
    const wchar_t drive = DriveOf(path);
    if (!drive)
        return true;
    // Bit 0 stands for A, so D is tested with 1 << 3 = 8. The range check comes first to keep the
    // shift valid.
    if (drive < L'A' || drive > L'Z' || !(options.enabledDrives & (1u << (drive - L'A'))))
        return false;
    // With drives not listed, just the drive of the current directory is accepted.
    return options.listDrives || drive == DriveOf(directory_);
}

// True means that the path was accepted, not that the folder could be entered; directory_ tells
// where the list ended up.
bool FileListModel::SetDirectory(const std::wstring& path) {
    if (!Accepts(path))
        return false;
    // Lives until the return and so spans the whole listing.
    QuietDriveErrors quiet;
    if (options.treeView)
        TreeSetDirectory(path);
    else
        ListFolder(path);
    return true;
}

// A tree comes back with just the way to directory_ open; other opened folders are closed.
// Rebuilding clears the selection in both modes.
void FileListModel::Refresh() {
    if (options.treeView)
        RebuildTree();
    else
        SetDirectory(directory_);
}

void FileListModel::SetTextCase(TTextCase textCase) {
    if (textCase == textCase_)
        return;
    // The case is put into the paths when entries are made, so existing rows have to be listed
    // anew.
    textCase_ = textCase;
    Refresh();
}

void FileListModel::SetFileMask(const std::wstring& fileMask) {
    if (fileMask == fileMask_)
        return;
    fileMask_ = fileMask;
    masks_ = ParseFileMasks(fileMask);
    // The masks are alternatives, so a single catch-all among them spares ListsFile the comparison
    // of names.
    everyFile_ = std::any_of(masks_.begin(), masks_.end(),
                             [](const std::wstring& mask) { return mask == L"*.*" || mask == L"*"; });
    Refresh();
}

bool FileListModel::ChangeDirectory(const std::wstring& path) {
    const std::wstring before = CurrentDirectory();
    // From the old Directory, so that ".." and relative names are taken from it.
    SetCurrentDirectoryW(directory_.c_str());
    const bool entered = SetCurrentDirectoryW(path.c_str()) != FALSE;
    // After a failure the process goes back to where it was; if that folder is gone too, to the
    // program's drive.
    if (!entered && !SetCurrentDirectoryW(before.c_str()))
        SetCurrentDirectoryW(ProgramDriveRoot().c_str());
    // Asking the system turns ".." and relative names into a full path, and after a failure gives
    // the folder fallen back to. Assigned last because path may be directory_ itself, as when
    // Refresh calls.
    directory_ = CurrentDirectory();
    return entered;
}

TreeEntry FileListModel::NewEntry(wchar_t kind, std::wstring path, int image) const {
    TreeEntry entry;
    entry.kind = kind;
    entry.path = std::move(path);
    entry.image = image;
    entry.inTree = options.treeView;
    // The level is depth_ at this moment, so depth_ has to be set before a batch is gathered.
    entry.level = options.treeView ? depth_ : 0;
    return entry;
}

void FileListModel::AddSpecialEntries(std::vector<Row>& batch) const {
    const unsigned details = options.listDetails;
    if (details & ldsNewFile)
        batch.push_back({NewEntry(kNewFileEntry, kNewFilePath, image::kUnknownFile), {}});
    if (details & ldsdesktop)
        batch.push_back({NewEntry(kDesktopEntry, kDesktopPath, image::kDesktop), {}});
    if ((details & ldsDrives) && options.listDrives) {
        for (const DriveInfo& drive : SystemDrives()) {
            if (!(options.enabledDrives & (1u << (drive.letter - L'A'))))
                continue;
            std::wstring path{DriveLetterCase(drive.letter, textCase_), L':'};
            batch.push_back({NewEntry(kDriveEntry, std::move(path), DriveImage(drive.type)), {}});
        }
    }
    // A path of up to three characters, like "C:\", is a drive root with nothing above it.
    if (options.treeView || !options.parentEntries || directory_.size() <= 3)
        return;
    // Both get a backslash so that "C:\Fav2" does not pass as lying below "C:\Fav".
    const std::wstring root = WithBackslash(options.rootDirectory);
    const std::wstring here = WithBackslash(directory_);
    const bool belowRoot = here.size() > root.size() && StartsWithText(here, root);
    // When the list may not leave its root, the parent row appears just below that root, and the
    // root row not at all.
    if (!options.allowLeaveRoot && !belowRoot)
        return;
    if (options.allowLeaveRoot)
        batch.push_back({NewEntry(kRootEntry, kRootPath, image::kRoot), {}});
    batch.push_back({NewEntry(kParentEntry, kParentPath, image::kParent), {}});
}

// One directory entry as the listing rules see it.
struct FileListModel::Found {
    // A view, as written is a reference, into the caller's data: valid during the AddItem call,
    // not to be stored.
    std::wstring_view name;
    DWORD attributes;
    const FILETIME& written;
    unsigned long long size;
};

bool FileListModel::ListsFolder(DWORD attributes) const {
    if (!(attributes & FILE_ATTRIBUTE_DIRECTORY))
        return false;
    if (options.showSystemFiles)
        return true;
    // A hidden folder stays out even if it is also a system one; ldsSystemDirectories lets in
    // those that are system but not hidden.
    return !(attributes & FILE_ATTRIBUTE_HIDDEN) &&
           (!(attributes & FILE_ATTRIBUTE_SYSTEM) || (options.listDetails & ldsSystemDirectories));
}

bool FileListModel::ListsFile(const Found& item) const {
    // The masks come last because that test copies the name.
    return !(item.attributes & FILE_ATTRIBUTE_DIRECTORY) &&
           (options.showSystemFiles || !(item.attributes & kHiddenOrSystem)) &&
           (everyFile_ || MatchesAny(std::wstring(item.name), masks_));
}

// The entry's path is built in one string: folder, name in the text case, and for a tree
// folder the trailing backslash. A listing makes thousands of these.
void FileListModel::AddItem(std::vector<Row>& batch, const std::wstring& folder, const Found& item,
                            bool folders, bool files) const {
    const bool isFolder = item.attributes & FILE_ATTRIBUTE_DIRECTORY;
    if (isFolder ? !(folders && ListsFolder(item.attributes)) : !(files && ListsFile(item)))
        return;
    std::wstring path;
    // The 2 leaves room for the backslash before the name and the one after a tree folder.
    path.reserve(folder.size() + item.name.size() + 2);
    path = folder;
    if (!path.empty() && path.back() != L'\\')
        path += L'\\';
    // The text case is applied from here on, so the folder part stays as given: with "C:\A" this
    // is 5.
    const std::size_t nameStart = path.size();
    path += item.name;
    ApplyTextCaseFrom(path, nameStart, textCase_);
    int picture = image::kFolder;
    // With the backslash a folder's path is a true prefix of what lies in it, which CloseFolder
    // and OnWayToDirectory depend on.
    if (isFolder && options.treeView)
        path += L'\\';
    else if (!isFolder)
        picture = ImageForFileName(path.substr(nameStart));
    batch.push_back({NewEntry(isFolder ? kFolderEntry : kFileEntry, std::move(path), picture), {}});
    TreeEntry& entry = batch.back().entry;
    entry.attributes = item.attributes;
    entry.date = PackedFileDate(item.written);
    // Folders count as 0, so totalSize_ adds up file sizes alone.
    entry.size = isFolder ? 0 : item.size;
}

void FileListModel::AddFolderContents(std::vector<Row>& batch, const std::wstring& folder) const {
    const bool folders = options.listDetails & ldsDirectories;
    const bool files = options.listDetails & ldsFiles;
    ForEachInFolder(folder, [&](const WIN32_FIND_DATAW& data) {
        AddItem(batch, folder, {data.cFileName, data.dwFileAttributes, data.ftLastWriteTime, FoundSize(data)},
                folders, files);
    });
}

void FileListModel::AddMatchingFilesBelow(std::vector<Row>& batch, const std::wstring& folder) const {
    // Subfolders are collected first and entered after the loop, so no enumeration runs inside
    // another. They get no rows themselves, as AddItem is told to take files alone.
    std::vector<std::wstring> below;
    ForEachInFolder(folder, [&](const WIN32_FIND_DATAW& data) {
        AddItem(batch, folder, {data.cFileName, data.dwFileAttributes, data.ftLastWriteTime, FoundSize(data)},
                false, true);
        // Links to other places (junctions) are not followed: one could lead back up.
        if ((data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) &&
            !(data.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) &&
            (options.showSystemFiles || !(data.dwFileAttributes & FILE_ATTRIBUTE_HIDDEN)))
            below.push_back(JoinPath(folder, data.cFileName));
    });
    for (const std::wstring& subfolder : below)
        AddMatchingFilesBelow(batch, subfolder);
}

// Adds items found elsewhere to the present rows without clearing them, under the same rules as a
// folder listing.
void FileListModel::AddFound(const std::wstring& folder, const std::vector<FoundItem>& items) {
    std::vector<Row> batch;
    const bool folders = options.listDetails & ldsDirectories;
    const bool files = options.listDetails & ldsFiles;
    for (const FoundItem& item : items)
        AddItem(batch, folder, {item.name, item.attributes, item.written, item.size}, folders, files);
    Merge(std::move(batch));
}

// Names the selected row by its order text, which still finds it after rows have shifted.
std::wstring FileListModel::SelectedOrder() const {
    return selected_ >= 0 && selected_ < Count() ? rows_[static_cast<std::size_t>(selected_)].order
                                                 : std::wstring();
}

int FileListModel::RowOfOrder(const std::wstring& order) const {
    if (order.empty())
        return -1;
    // A binary search: it needs rows_ sorted by order, as Merge and InvertFiles leave it.
    auto it = std::lower_bound(rows_.begin(), rows_.end(), order,
                               [](const Row& row, const std::wstring& key) { return row.order < key; });
    return it != rows_.end() && it->order == order ? static_cast<int>(it - rows_.begin()) : -1;
}

void FileListModel::Merge(std::vector<Row> batch) {
    for (Row& row : batch)
        row.order = OrderForm(row.entry);
    std::stable_sort(batch.begin(), batch.end(),
                     [](const Row& a, const Row& b) { return a.order < b.order; });
    // An entry whose text equals its neighbour's (listed twice, or a name that differs only
    // in case) is dropped; the first, or the one already in the list, stays.
    batch.erase(std::unique(batch.begin(), batch.end(),
                            [](const Row& a, const Row& b) { return a.order == b.order; }),
                batch.end());
    // Taken before the rows are moved from, since that empties their texts.
    const std::wstring selectedOrder = SelectedOrder();

    std::vector<Row> merged;
    merged.reserve(rows_.size() + batch.size());
    auto old = rows_.begin();
    for (auto added = batch.begin(); added != batch.end(); ++added) {
        while (old != rows_.end() && old->order < added->order)
            merged.push_back(std::move(*old++));
        // The new entry is dropped uncounted; the old one has not been passed yet and is moved by
        // a later step. Rows A, C with batch B, C give A, B, C, and the count rises by one.
        if (old != rows_.end() && old->order == added->order)
            continue;
        if (added->entry.kind == kFolderEntry || added->entry.kind == kFileEntry) {
            ++fileCount_;
            totalSize_ += added->entry.size;
        }
        merged.push_back(std::move(*added));
    }
    // Old rows that sort after the last new one.
    std::move(old, rows_.end(), std::back_inserter(merged));
    rows_ = std::move(merged);
    selected_ = RowOfOrder(selectedOrder);
}

void FileListModel::InvertFiles() {
    const std::wstring selectedOrder = SelectedOrder();
    const unsigned count = static_cast<unsigned>(rows_.size());
    for (unsigned row = 0; row < count; ++row) {
        TreeEntry& entry = rows_[row].entry;
        if (entry.kind != kFileEntry)
            continue;
        // The counter falls as the row rises: of 5 rows, files in rows 3 and 4 get 2 and 1. The
        // order text is then formed anew for the sort.
        entry.sortCounter = count - row;
        rows_[row].order = OrderForm(entry);
    }
    std::stable_sort(rows_.begin(), rows_.end(),
                     [](const Row& a, const Row& b) { return a.order < b.order; });
    // When ListFolder calls, a selected row is a folder, whose order text was not changed, so it
    // is found again.
    selected_ = RowOfOrder(selectedOrder);
}

void FileListModel::ListFolder(const std::wstring& path) {
    // Kept for the selection after going up: from "C:\A\B" to "C:\" the row of "C:\A" is chosen.
    const std::wstring left = directory_;
    Clear();
    // The result is not needed: if the folder cannot be entered, the one fallen back to is listed.
    ChangeDirectory(path);
    std::vector<Row> batch;
    AddSpecialEntries(batch);
    if (options.searchMode == TSearchMode::smsSubDirectories)
        AddMatchingFilesBelow(batch, directory_);
    else
        AddFolderContents(batch, directory_);
    Merge(std::move(batch));
    // Going up selects the folder just left.
    if (path == kParentPath || path == kRootPath)
        selected_ = RowOfFolder(ChildOnTheWay(directory_, left));
    if (options.listOrder == TListOrder::flsInverted)
        InvertFiles();
}

int FileListModel::RowOfFolder(const std::wstring& path) const {
    if (path.empty())
        return -1;
    // The probe has to be built as AddItem builds a folder, with the same inTree and trailing
    // backslash, or its order text would match no row.
    TreeEntry probe;
    probe.kind = kFolderEntry;
    probe.inTree = options.treeView;
    probe.path = options.treeView ? WithBackslash(path) : WithoutBackslash(path);
    return RowOfOrder(OrderForm(probe));
}

bool FileListModel::OnWayToDirectory(int row) const {
    const TreeEntry* entry = At(row);
    // True for directory_'s own row too: with directory "C:\A\B", both "C:\A\" and "C:\A\B\" pass.
    return entry && entry->inTree && entry->kind == kFolderEntry &&
           StartsWithText(WithBackslash(directory_), entry->path);
}

void FileListModel::MarkOpen(int row, bool open) {
    // Callers pass on RowOfFolder's result untested, and it is -1 where the folder has no row.
    if (row < 0 || row >= Count())
        return;
    TreeEntry& entry = rows_[static_cast<std::size_t>(row)].entry;
    entry.open = open;
    if (entry.kind == kFolderEntry)
        entry.image = open ? image::kOpenFolder : image::kFolder;
}

// Everything below the folder's entry goes: in sorted order that is every following row
// whose path starts with the folder's (grand-children of an open child included).
void FileListModel::CloseFolder(int row) {
    const std::size_t first = static_cast<std::size_t>(row) + 1;
    std::size_t end = first;
    // This reference survives the erase, as the folder's row lies before the removed range. The
    // caller has to pass a valid row.
    const std::wstring& folder = rows_[static_cast<std::size_t>(row)].entry.path;
    while (end < rows_.size() && StartsWithText(rows_[end].entry.path, folder))
        ++end;
    rows_.erase(rows_.begin() + static_cast<std::ptrdiff_t>(first),
                rows_.begin() + static_cast<std::ptrdiff_t>(end));
    // Closing row 2 with contents in rows 3 to 5 gives first 3 and end 6: a selection at 7 moves
    // to 4, one at 4 goes to the folder, row 2.
    if (selected_ >= static_cast<int>(end))
        selected_ -= static_cast<int>(end - first);
    else if (selected_ >= static_cast<int>(first))
        selected_ = row;
    MarkOpen(row, false);
}

void FileListModel::RemoveFolder(int row) {
    // Closing first removes the contents and brings a selection among them to this row, where it
    // is then cleared with the folder.
    CloseFolder(row);
    rows_.erase(rows_.begin() + row);
    if (selected_ == row)
        selected_ = -1;
    else if (selected_ > row)
        --selected_;
}

void FileListModel::TreeSetDirectory(const std::wstring& path) {
    if (path == kParentPath) {
        const std::wstring left = directory_;
        if (const int row = RowOfFolder(directory_); row >= 0)
            CloseFolder(row);
        SetDepth(depth_ - 1);
        ChangeDirectory(kParentPath);
        selected_ = RowOfFolder(left);
        return;
    }
    if (path == kRootPath) {
        const std::wstring left = directory_;
        while (!IsDriveRoot(directory_)) {
            if (const int row = RowOfFolder(directory_); row >= 0)
                CloseFolder(row);
            const std::wstring was = directory_;
            ChangeDirectory(kParentPath);
            if (SameText(was, directory_))
                break;
        }
        SetDepth(0);
        selected_ = RowOfFolder(ChildOnTheWay(directory_, left));
        return;
    }
    const int row = RowOfFolder(path);
    if (row >= 0 && row == selected_ && rows_[static_cast<std::size_t>(row)].entry.open) {
        CloseFolder(row);
        ChangeDirectory(FolderOfPath(WithoutBackslash(rows_[static_cast<std::size_t>(row)].entry.path)));
        return;
    }
    if (!ChangeDirectory(path)) {
        // Only a folder that is gone since it was listed loses its entry; one that will not
        // let the listing in (access refused, held open by another program, a path too long)
        // stays as it was.
        if (row >= 0 && FolderIsGone(rows_[static_cast<std::size_t>(row)].entry.path))
            RemoveFolder(row);
        // A tree emptied for a drive that cannot be entered (an empty card slot or DVD drive,
        // a disconnected network drive) shows where the listing fell back to instead: the
        // drives and the way down to that folder.
        if (rows_.empty() && !rebuilding_)
            RebuildTree();
        return;
    }
    std::vector<Row> batch;
    AddSpecialEntries(batch);
    AddFolderContents(batch, directory_);
    Merge(std::move(batch));
    MarkOpen(RowOfFolder(directory_), true);
}

void FileListModel::RebuildTree() {
    // A drive root that cannot be entered leaves the tree empty again: no rebuild in a rebuild.
    const bool withinRebuild = std::exchange(rebuilding_, true);
    const std::wstring target = directory_;
    Clear();
    depth_ = 0;
    const std::vector<std::wstring> steps = RootAndAncestors(target);
    for (std::size_t i = 0; i < steps.size(); ++i) {
        SetDirectory(steps[i]);
        // Each ancestor's folders one level deeper than its own; the folder itself last.
        if (i + 1 < steps.size())
            ++depth_;
    }
    rebuilding_ = withinRebuild;
}

} // namespace lv
