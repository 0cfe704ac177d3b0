#include "FolderTestFiles.h"
#include "folders/FileListModel.h"
#include "support/RefusedPlaces.h"
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace {

using lv::FileListModel;

using lvtest::CurrentDirectory;

// The model moves the process's current directory: each test puts it back.
class FileList : public ::testing::Test {
protected:
    // CreateDirectoryW makes one level at a time, so a parent has to be created before its
    // children: Top before Top\Inner.
    void Folder(const std::wstring& relative) const {
        CreateDirectoryW((scratch / relative).c_str(), nullptr);
    }
    // "kind path level" for every row, the paths relative to the scratch folder.
    std::vector<std::wstring> Rows(const FileListModel& model) const {
        std::vector<std::wstring> rows;
        const std::wstring base = lower(scratch.Path()) + L"\\";
        for (int row = 0; row < model.Count(); ++row) {
            std::wstring path = model.PathAt(row);
            if (lower(path).starts_with(base))
                path = path.substr(base.size());
            rows.push_back(std::wstring(1, model.KindAt(row)) + L" " + path + L" " +
                           std::to_wstring(model.LevelAt(row)));
        }
        return rows;
    }
    static std::wstring lower(std::wstring text) {
        for (wchar_t& c : text)
            c = static_cast<wchar_t>(towlower(c));
        return text;
    }
    // The rows of the tree from the one of folder on, up to the first row outside it.
    std::vector<std::wstring> Subtree(const FileListModel& model, const std::wstring& folder) const {
        std::vector<std::wstring> all = Rows(model);
        std::vector<std::wstring> rows;
        // The row is negative for a folder that is not listed; the loop then never starts and the
        // result is empty.
        const int first = model.RowOfFolder(scratch / folder);
        for (int row = first; row >= 0 && row < model.Count(); ++row) {
            if (row > first && !lower(model.PathAt(row)).starts_with(lower(model.PathAt(first))))
                break;
            rows.push_back(all[static_cast<std::size_t>(row)]);
        }
        return rows;
    }

    lvtest::ScratchFolder scratch;
    // Declared after the folder: the directory is put back before the folder goes.
    lvtest::KeptCurrentDirectory kept_;
};

TEST_F(FileList, ListModeOrderKindsImagesAndWhatIsLeftOut) {
    Folder(L"Top");
    Folder(L"Top\\Beta");
    Folder(L"Top\\alpha");
    Folder(L"Top\\Hidden");
    Folder(L"Top\\Sys");
    lvtest::SetAttributes(scratch / L"Top\\Hidden", FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN);
    lvtest::SetAttributes(scratch / L"Top\\Sys", FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_SYSTEM);
    scratch.WriteFile(L"Top\\b.TXT", "12345");
    scratch.WriteFile(L"Top\\A.exe", "1");
    scratch.WriteFile(L"Top\\readme", "");
    scratch.WriteFile(L"Top\\secret.txt", "");
    lvtest::SetAttributes(scratch / L"Top\\secret.txt", FILE_ATTRIBUTE_HIDDEN);

    FileListModel model;
    // Sys gets in through ldsSystemDirectories. Hidden and secret.txt stay out because
    // showSystemFiles is off unless set.
    model.options.listDetails = lv::ldsDirectories | lv::ldsSystemDirectories | lv::ldsFiles;
    ASSERT_TRUE(model.SetDirectory(scratch / L"Top"));
    EXPECT_EQ(lower(model.Directory()), lower(scratch / L"Top"));
    // The letters run E for the root entry, F for the parent, G for folders and H for files, which
    // is also the order of the groups. Within a group the names sort without regard to case, so
    // alpha comes before Beta. Names are lower-cased by default, but the folder part keeps its
    // case.
    EXPECT_EQ(Rows(model), (std::vector<std::wstring>{L"E \\ 0", L"F .. 0", L"G Top\\alpha 0",
                                                      L"G Top\\beta 0", L"G Top\\sys 0", L"H Top\\a.exe 0",
                                                      L"H Top\\b.txt 0", L"H Top\\readme 0"}));
    // The image follows the kind and the extension: 8 for a closed folder, 10 for the .exe and 19
    // for the .txt.
    EXPECT_EQ(model.ImageAt(2), 8);
    EXPECT_EQ(model.ImageAt(5), 10);
    EXPECT_EQ(model.ImageAt(6), 19);
    EXPECT_EQ(model.ImageAt(7), 9) << "a file without an extension";
    EXPECT_EQ(model.NameAt(6), L"b.txt");
    EXPECT_EQ(model.SizeAt(6), 5u);
    EXPECT_NE(model.DateAt(6), 0u);
    // The root and parent entries are not counted, but folders are: 8 rows - 2 = 6. The size is 5
    // + 1 + 0 = 6 bytes.
    EXPECT_EQ(model.FileCount(), 6);
    EXPECT_EQ(model.TotalSize(), 6u);
    // Rows out of range, above or below, give a zero kind or an empty path, so callers may ask
    // with a row of -1.
    EXPECT_EQ(model.KindAt(99), 0);
    EXPECT_EQ(model.PathAt(-1), L"");

    // showSystemFiles also brings in system folders, so Sys stays although its own flag is now
    // off: 8 rows + Hidden + secret.txt = 10.
    model.options.showSystemFiles = true;
    model.options.listDetails &= ~lv::ldsSystemDirectories;
    model.Refresh();
    EXPECT_EQ(model.Count(), 10) << "hidden entries listed too";

    // With both switches off Sys goes as well: 8 - 1 = 7.
    model.options.showSystemFiles = false;
    model.Refresh();
    EXPECT_EQ(model.Count(), 7) << "a system folder only with ldsSystemDirectories";

    // Inverting turns round the files alone; the parent entries and the folders keep their order.
    model.options.listOrder = lv::TListOrder::flsInverted;
    model.Refresh();
    EXPECT_EQ(Rows(model),
              (std::vector<std::wstring>{L"E \\ 0", L"F .. 0", L"G Top\\alpha 0", L"G Top\\beta 0",
                                         L"H Top\\readme 0", L"H Top\\b.txt 0", L"H Top\\a.exe 0"}));

    model.options.listOrder = lv::TListOrder::flsNormal;
    // A mask holds several patterns parted by spaces, and a pattern may stand in quotes. b.txt and
    // readme match and a.exe does not; folders are not filtered, which leaves 2 parent entries + 2
    // folders + 2 files = 6.
    model.SetFileMask(L"*.txt \"read*\"");
    EXPECT_EQ(Rows(model).back(), L"H Top\\readme 0");
    EXPECT_EQ(model.Count(), 6);
    model.SetTextCase(lv::TTextCase::tcUpperCase);
    EXPECT_EQ(model.NameAt(4), L"B.TXT");
}

TEST_F(FileList, ParentAndRootEntriesMoveUpAndSelectTheFolderLeft) {
    Folder(L"Top");
    Folder(L"Top\\Inner");
    Folder(L"Top\\Inner\\Deep");
    FileListModel model;
    model.options.listDetails = lv::ldsDirectories;
    model.SetDirectory(scratch / L"Top\\Inner\\Deep");
    // PathAt gives ".." for this row, whereas FullPathAt works out the folder it leads to: the
    // directory up to its last backslash. The root entry gives the first three characters, such as
    // C:\.
    EXPECT_EQ(model.FullPathAt(1), model.Directory().substr(0, model.Directory().rfind(L'\\')));
    EXPECT_EQ(model.FullPathAt(0), model.Directory().substr(0, 3));
    // Row 2 is past the end here, as just the two parent entries are listed.
    EXPECT_EQ(model.FullPathAt(2), L"") << "Deep holds nothing";
    // Moving up selects the folder just left, so the user can step back into it.
    model.SetDirectory(L"..");
    EXPECT_EQ(lower(model.Directory()), lower(scratch / L"Top\\Inner"));
    EXPECT_EQ(model.NameAt(model.Selected()), L"deep");
    EXPECT_EQ(model.FullPathAt(model.Selected()), model.PathAt(model.Selected()));

    model.SetDirectory(L"Deep");
    model.SetDirectory(L"\\");
    EXPECT_EQ(model.Directory().size(), 3u);
    // From several levels down, the selection at the root is the top folder on the way back. The
    // search starts at index 3, past C:\, so C:\Users\me gives C:\Users.
    EXPECT_EQ(lower(model.PathAt(model.Selected())),
              lower(scratch.Path().substr(0, scratch.Path().find(L'\\', 3))));
    EXPECT_EQ(model.KindAt(0), lv::kFolderEntry) << "no parent entries at the root";
}

TEST_F(FileList, AllowLeaveRootAtTheRootAndBelowIt) {
    Folder(L"Fav");
    Folder(L"Fav\\Links");
    struct Case {
        bool allowLeaveRoot;
        const wchar_t* folder;
        std::vector<wchar_t> firstKinds;
    } cases[] = {
        {false, L"Fav", {lv::kFolderEntry}},
        {false, L"Fav\\Links", {lv::kParentEntry}},
        {true, L"Fav", {lv::kRootEntry, lv::kParentEntry, lv::kFolderEntry}},
        {true, L"Fav\\Links", {lv::kRootEntry, lv::kParentEntry}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.allowLeaveRoot) + " " + std::to_string(wcslen(c.folder)));
        FileListModel model;
        model.options.listDetails = lv::ldsDrives | lv::ldsDirectories | lv::ldsFiles;
        model.SetDirectory(scratch.Path()); // on the scratch folder's drive before drives are off
        model.options.allowLeaveRoot = c.allowLeaveRoot;
        model.options.listDrives = c.allowLeaveRoot;
        // The root is given with a trailing backslash and the folder below without one; the two
        // still have to compare as the same folder.
        model.options.rootDirectory = scratch / L"Fav\\";
        model.SetDirectory(scratch / c.folder);
        std::vector<wchar_t> kinds;
        // Drive rows are skipped, as their number depends on the machine. Reading stops at as many
        // kinds as the case names, so later rows are not compared.
        for (int row = 0; row < model.Count() && kinds.size() < c.firstKinds.size(); ++row)
            if (model.KindAt(row) != lv::kDriveEntry)
                kinds.push_back(model.KindAt(row));
        EXPECT_EQ(kinds, c.firstKinds);
        EXPECT_EQ(model.KindAt(0) == lv::kDriveEntry, c.allowLeaveRoot) << "drives only with ListDrives";
    }
}

TEST_F(FileList, DirectoryChangesThatAreIgnoredOrFail) {
    Folder(L"Top");
    FileListModel model;
    model.options.listDetails = lv::ldsDirectories;
    model.SetDirectory(scratch / L"Top");
    const std::wstring top = model.Directory();

    EXPECT_FALSE(model.SetDirectory(L""));
    // Bit 0 stands for drive A, so C clears bit 2, the value 4. The scratch folder is on the same
    // drive as Top, which makes even a move to an existing folder fail.
    model.options.enabledDrives &= ~(1u << (towupper(top[0]) - L'A'));
    EXPECT_FALSE(model.SetDirectory(scratch.Path())) << "its drive is not enabled";
    model.options.enabledDrives = lv::kAllDrives;
    model.options.listDrives = false;
    // The letter only has to differ from the current drive's. The drive need not exist, because
    // the move is turned down on its letter.
    EXPECT_FALSE(model.SetDirectory(top[0] == L'Z' ? L"C:\\" : L"Z:\\"))
        << "another drive without ListDrives";
    EXPECT_EQ(model.Directory(), top);

    // A folder that vanished: the listing stays where it was.
    EXPECT_TRUE(model.SetDirectory(scratch / L"gone"));
    // The move above returns true although the folder is missing, so the return value does not
    // tell whether Directory changed. The process's current directory has to stay in step with it
    // too.
    EXPECT_EQ(model.Directory(), top);
    EXPECT_EQ(lower(CurrentDirectory()), lower(top));
}

TEST_F(FileList, TheSameNameInAnotherCaseIsListedOnce) {
    FileListModel model;
    model.options.listDetails = lv::ldsFiles;
    model.options.parentEntries = false;
    const std::wstring folder = scratch.Path();
    const std::vector<lv::FoundItem> items = {{L"ReadMe.TXT", FILE_ATTRIBUTE_ARCHIVE, {}, 3},
                                              {L"readme.txt", FILE_ATTRIBUTE_ARCHIVE, {}, 3},
                                              {L"Other.txt", FILE_ATTRIBUTE_ARCHIVE, {}, 1}};
    // AddFound is fed directly because a Windows folder does not normally hold two names that
    // differ in case alone.
    model.AddFound(folder, items);
    std::wstring all;
    for (int row = 0; row < model.Count(); ++row)
        all += model.TextAt(row) + L"\n";
    ASSERT_EQ(model.Count(), 2) << std::string(all.begin(), all.end());
    // Sorted, other.txt is row 0 and readme.txt row 1. The duplicate adds neither to the count nor
    // to the size: 3 + 1 = 4 bytes, not 7.
    EXPECT_EQ(model.NameAt(1), L"readme.txt");
    EXPECT_EQ(model.FileCount(), 2);
    EXPECT_EQ(model.TotalSize(), 4u);
    // Duplicates are also found against rows from an earlier call, not just within one batch.
    model.AddFound(folder, {{L"README.txt", 0, {}, 3}});
    EXPECT_EQ(model.Count(), 2) << "an entry already listed is not listed again";
}

TEST_F(FileList, SubfolderSearchListsTheMatchingFilesOfEveryFolderBelow) {
    scratch.WriteFile(L"Top\\a.ico", "");
    scratch.WriteFile(L"Top\\Sub\\b.ico", "");
    scratch.WriteFile(L"Top\\Sub\\c.txt", "");
    scratch.WriteFile(L"Top\\Sub\\Deeper\\d.ICO", "");
    FileListModel model;
    // ldsDirectories is set, yet a subfolder search lists no folder rows, just the files that
    // match.
    model.options.listDetails = lv::ldsDirectories | lv::ldsFiles;
    model.options.parentEntries = false;
    model.options.searchMode = lv::TSearchMode::smsSubDirectories;
    // The mask is matched without regard to case, so d.ICO is found by *.ico.
    model.SetFileMask(L"*.ico");
    model.SetDirectory(scratch / L"Top");
    // The folder part keeps the case the system reports; the names take the text case.
    EXPECT_EQ(Rows(model), (std::vector<std::wstring>{L"H Top\\a.ico 0", L"H Top\\Sub\\b.ico 0",
                                                      L"H Top\\Sub\\Deeper\\d.ico 0"}));
}

// The Directories page's walk: a tree opened from the drive root down to a folder.
TEST_F(FileList, TreeShowsSubfoldersThenFilesOneLevelDeeper) {
    Folder(L"Top");
    Folder(L"Top\\B");
    Folder(L"Top\\A");
    scratch.WriteFile(L"Top\\y.txt", "");
    scratch.WriteFile(L"Top\\x", "");
    FileListModel model;
    model.options.treeView = true;
    model.options.listDetails = lv::ldsDirectories | lv::ldsFiles;
    model.SetDirectory(scratch / L"Top");
    // RebuildTree lays out the tree from the drive root down to the current directory, so
    // SetDirectory has to come first.
    model.RebuildTree();

    const int top = model.RowOfFolder(scratch / L"Top");
    ASSERT_GE(top, 0);
    // The level depends on how deep the scratch folder lies on this machine, so the checks are
    // made relative to it.
    const int level = model.LevelAt(top);
    const std::wstring l = std::to_wstring(level + 1);
    EXPECT_EQ(Subtree(model, L"Top"),
              (std::vector<std::wstring>{L"G top\\ " + std::to_wstring(level), L"G Top\\a\\ " + l,
                                         L"G Top\\b\\ " + l, L"H Top\\x " + l, L"H Top\\y.txt " + l}));
    EXPECT_TRUE(model.OpenAt(top));
    EXPECT_EQ(model.ImageAt(top), 29);
    // The directory itself and its ancestors are on the way to it; its child, at top + 1, is not.
    EXPECT_TRUE(model.OnWayToDirectory(top));
    EXPECT_TRUE(model.OnWayToDirectory(model.RowOfFolder(scratch.Path())));
    EXPECT_FALSE(model.OnWayToDirectory(top + 1));
    // Every ancestor is open, each one level below its parent.
    const int parent = model.RowOfFolder(scratch.Path());
    EXPECT_TRUE(model.OpenAt(parent));
    EXPECT_EQ(model.LevelAt(parent) + 1, level);
    EXPECT_EQ(model.TextAt(top).substr(0, 1), L"G");
    // Below top come a, b and then x, so x is at top + 3. Its text carries the kind letter and the
    // name padded with zeros on the left.
    EXPECT_NE(model.TextAt(top + 3).find(L"\\H000000000000000x|"), std::wstring::npos);
}

TEST_F(FileList, ClosingAFolderWithAnOpenChildRemovesTheGrandchildren) {
    Folder(L"Top");
    Folder(L"Top\\A");
    Folder(L"Top\\A\\A1");
    Folder(L"Top\\A\\A1\\Leaf");
    Folder(L"Top\\B");
    Folder(L"Next");
    FileListModel model;
    model.options.treeView = true;
    model.options.listDetails = lv::ldsDirectories;
    model.SetDirectory(scratch / L"Top");
    model.RebuildTree();
    // Top is already open here, so this count includes A and B but not A1 or Leaf.
    const int rowsBefore = model.Count();

    // The page sets Depth to the entry's level + 1 and then Directory to its path.
    auto open = [&](const std::wstring& relative) {
        // The row is looked up anew on each call, because opening or closing a folder moves the
        // rows below it.
        const int row = model.RowOfFolder(scratch / relative);
        ASSERT_GE(row, 0);
        model.Select(row);
        model.SetDepth(model.LevelAt(row) + 1);
        model.SetDirectory(model.PathAt(row));
    };
    open(L"Top\\A");
    open(L"Top\\A\\A1");
    // Top, A, A1, Leaf and B: opening a folder inside Top leaves its siblings listed.
    EXPECT_EQ(Subtree(model, L"Top").size(), 5u);
    EXPECT_GE(model.RowOfFolder(scratch / L"Top\\A\\A1\\Leaf"), 0);

    open(L"Top"); // open and selected: closes
    EXPECT_EQ(Subtree(model, L"Top").size(), 1u);
    EXPECT_FALSE(model.OpenAt(model.RowOfFolder(scratch / L"Top")));
    EXPECT_EQ(model.ImageAt(model.RowOfFolder(scratch / L"Top")), 8);
    EXPECT_LT(model.RowOfFolder(scratch / L"Top\\A\\A1\\Leaf"), 0);
    EXPECT_GE(model.RowOfFolder(scratch / L"Next"), 0) << "the folder's neighbours stay";
    // A1 and Leaf came after the first count, so closing Top takes away just A and B compared with
    // it: rowsBefore - 2.
    EXPECT_EQ(model.Count(), rowsBefore - 2);
    EXPECT_EQ(lower(model.Directory()), lower(scratch.Path())) << "Directory is the closed folder's parent";

    // ".." closes the folder shown and moves to its parent.
    open(L"Top");
    // Top was closed, so the call before this one opened it again and made it the directory.
    model.SetDirectory(L"..");
    EXPECT_EQ(Subtree(model, L"Top").size(), 1u);
    EXPECT_EQ(lower(model.Directory()), lower(scratch.Path()));
}

TEST_F(FileList, ATreeFolderThatVanishedLosesItsEntry) {
    Folder(L"Top");
    Folder(L"Top\\Gone");
    FileListModel model;
    model.options.treeView = true;
    model.options.listDetails = lv::ldsDirectories;
    model.SetDirectory(scratch / L"Top");
    model.RebuildTree();
    const std::wstring top = model.Directory();
    const int row = model.RowOfFolder(scratch / L"Top\\Gone");
    ASSERT_GE(row, 0);
    // The folder is removed behind the model's back, so its row is still there when it is
    // selected.
    RemoveDirectoryW((scratch / L"Top\\Gone").c_str());
    model.Select(row);
    model.SetDirectory(model.PathAt(row));
    // Unlike in list mode, the failed move also drops the stale row, while the directory stays at
    // the parent.
    EXPECT_LT(model.RowOfFolder(scratch / L"Top\\Gone"), 0);
    EXPECT_EQ(model.Directory(), top);
}

// A folder that is there but will not let the listing in stays in the tree as it was,
// unlike one that is gone.
TEST_F(FileList, ATreeFolderThatRefusesEntryStaysAsItWas) {
    Folder(L"Top");
    Folder(L"Top\\Held");
    Folder(L"Top\\Held\\Inner");
    FileListModel model;
    model.options.treeView = true;
    model.options.listDetails = lv::ldsDrives | lv::ldsDirectories;
    model.SetDirectory(scratch / L"Top");
    model.RebuildTree();
    const std::wstring top = model.Directory();
    const std::vector<std::wstring> before = Rows(model);
    const int row = model.RowOfFolder(scratch / L"Top\\Held");
    ASSERT_GE(row, 0);
    const std::wstring text = model.TextAt(row);

    lvtest::FolderHeldOpen held(scratch / L"Top\\Held");
    ASSERT_TRUE(held.Held());
    model.Select(row);
    model.SetDepth(model.LevelAt(row) + 1);
    EXPECT_TRUE(model.SetDirectory(model.PathAt(row)));
    EXPECT_EQ(Rows(model), before);
    EXPECT_EQ(model.TextAt(row), text) << "not marked open";
    EXPECT_EQ(model.Directory(), top);
    EXPECT_EQ(lower(CurrentDirectory()), lower(top));
}

// A drive the system reports but that cannot be entered (an empty card slot or DVD drive, a
// disconnected network drive), and a letter with no drive at all: the list goes back to the
// folder it showed and lists the drives. The Directories page empties its tree before it
// opens a drive's root.
TEST_F(FileList, ADriveThatCannotBeEnteredFallsBackToTheFolderBefore) {
    Folder(L"Top");
    Folder(L"Top\\Inner");
    const lvtest::DriveToNowhere nowhere;
    ASSERT_NE(nowhere.Letter(), 0);
    const wchar_t free = lvtest::FreeDriveLetter();
    ASSERT_NE(free, 0);
    struct Case {
        const char* name;
        bool tree;
        std::wstring root;
    } cases[] = {
        {"tree, a drive with nothing behind it", true, nowhere.Root()},
        {"tree, a letter with no drive", true, std::wstring{free, L':', L'\\'}},
        {"list, a drive with nothing behind it", false, nowhere.Root()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FileListModel model;
        model.options.treeView = c.tree;
        model.options.listDetails = lv::ldsDrives | lv::ldsDirectories;
        model.SetDirectory(scratch / L"Top");
        if (c.tree) {
            model.RebuildTree();
            model.Clear();
            model.SetDepth(0);
        }
        const std::wstring top = model.Directory();
        EXPECT_TRUE(model.SetDirectory(c.root));
        EXPECT_EQ(model.Directory(), top);
        EXPECT_EQ(lower(CurrentDirectory()), lower(top));
        ASSERT_GT(model.Count(), 0) << "the list is not left empty";
        EXPECT_EQ(model.KindAt(0), lv::kDriveEntry) << "the drives are listed";
        EXPECT_GE(model.RowOfFolder(scratch / L"Top\\Inner"), 0)
            << "and the folder before, with what it holds";
        if (c.tree) {
            const int row = model.RowOfFolder(scratch / L"Top");
            ASSERT_GE(row, 0) << "the way down to it";
            EXPECT_TRUE(model.OpenAt(row));
            EXPECT_GE(model.RowOfFolder(scratch.Path()), 0);
            EXPECT_EQ(model.LevelAt(model.RowOfFolder(scratch / L"Top\\Inner")), model.LevelAt(row) + 1);
        }
    }
}

// While a listing reads (and only then), the system shows no box of its own for a drive
// error (a drive without its disk): seen by another thread, as the process's error mode is
// one for all of its threads.
TEST_F(FileList, DriveErrorsAreQuietWhileTheListingReads) {
    for (int i = 0; i < 300; ++i)
        scratch.WriteFile(L"Top\\file " + std::to_wstring(i) + L".txt");
    // The test program keeps drive errors quiet all the time; here the listing must.
    const UINT testMode = SetErrorMode(SEM_NOGPFAULTERRORBOX);
    std::atomic<bool> running = false, stop = false, quiet = false;
    std::thread watcher([&] {
        running = true;
        while (!stop)
            if (GetErrorMode() & SEM_FAILCRITICALERRORS)
                quiet = true;
    });
    while (!running)
        std::this_thread::yield();
    for (const bool tree : {false, true}) {
        SCOPED_TRACE(tree ? "tree" : "list");
        quiet = false;
        FileListModel model;
        model.options.treeView = tree;
        // A few listings at most: the watcher sees the first, unless the machine is busy.
        for (int i = 0; i < 50 && !quiet; ++i) {
            model.Clear();
            model.SetDirectory(scratch / L"Top");
        }
        int files = 0;
        for (int row = 0; row < model.Count(); ++row)
            files += model.KindAt(row) == lv::kFileEntry;
        EXPECT_EQ(files, 300);
        EXPECT_TRUE(quiet) << "quiet while the folder is read";
        EXPECT_EQ(GetErrorMode(), static_cast<UINT>(SEM_NOGPFAULTERRORBOX)) << "and as before afterwards";
    }
    stop = true;
    watcher.join();
    SetErrorMode(testMode);
}

TEST_F(FileList, DrivesAreListedByLetterAndType) {
    FileListModel model;
    model.options.listDetails = lv::ldsDrives;
    model.SetDirectory(scratch.Path());
    ASSERT_GT(model.Count(), 0);
    EXPECT_EQ(model.KindAt(0), lv::kDriveEntry);
    // A drive's path is its letter and a colon, such as c:, without a backslash.
    EXPECT_EQ(model.PathAt(0).size(), 2u);
    EXPECT_TRUE(iswlower(model.PathAt(0)[0]));
    EXPECT_GE(model.ImageAt(0), 1);
    EXPECT_LE(model.ImageAt(0), 5);
    // The drive letter follows the text case: lower by default, upper with tcAuto.
    model.SetTextCase(lv::TTextCase::tcAuto);
    EXPECT_TRUE(iswupper(model.PathAt(0)[0]));
}

} // namespace
