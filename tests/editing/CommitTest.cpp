/*
 * Checks how CommitChanges carries changed icon entries and settings pages into the registry, and
 * what it reports back. A test fills catalogue pages, marks entries as changed by hand or through
 * the editing functions, commits, and then reads the registry, the outcome, the page flags and the
 * recorded calls. Except for file types, which carry their own key, an entry's row within its page
 * decides where it is written, so entries must be added in the expected number and order. Keys
 * that a commit should find have to be created before it runs.
 */
#include "EditingFixture.h"

#include "catalogue/Discovery.h"
#include "editing/CommitChanges.h"
#include "editing/IconEditing.h"
#include "support/ScriptedUserInterface.h"

namespace {

using namespace lv;
using lvtest::EditingTest;
using lvtest::GetRegString;
using lvtest::RegKeyExists;
using lvtest::SetRegString;

constexpr wchar_t kRecycleBin[] = L"{645FF040-5081-101B-9F08-00AA002F954E}";
constexpr wchar_t kMyComputer[] = L"{20D04FE0-3AEA-1069-A2D8-08002B30309D}";
constexpr wchar_t kMyDocuments[] = L"{450D8FBA-AD25-11D0-98A8-0800361B1103}";
// This and the next prefix end in a backslash so that a class id can be appended. Registry key
// names ignore case, so the differing spellings in these tests still reach the same keys.
constexpr wchar_t kExplorerHome[] = L"Software\\microsoft\\windows\\currentversion\\explorer\\CLSID\\";
constexpr wchar_t kUserHome[] = L"Software\\classes\\clsid\\";
constexpr wchar_t kShellIcons[] = L"software\\microsoft\\windows\\currentversion\\Explorer\\Shell Icons";
constexpr wchar_t kExplorerKey[] = L"software\\microsoft\\windows\\currentversion\\Explorer";
constexpr wchar_t kFavoritesClass[] = L"CLSID\\{1A9BA3A0-143A-11CF-8350-444553540000}";

// A 32 x 32 monochrome cursor file with its hot spot at (x, y).
std::string CursorFileBytes(int x, int y) {
    std::string bytes;
    // Appends the low byte first, the order a cursor file uses: 304 becomes 0x30, 0x01. put32
    // builds on it by writing the low half before the high half.
    auto put16 = [&](int v) {
        bytes += static_cast<char>(v & 0xff);
        bytes += static_cast<char>((v >> 8) & 0xff);
    };
    auto put32 = [&](int v) {
        put16(v & 0xffff);
        put16((v >> 16) & 0xffff);
    };
    // Comes to 304: a 40-byte bitmap header, two palette colours of 4 bytes, then picture and mask
    // at 32 rows of 4 bytes, 128 bytes apiece. The directory entry states this size, so it must
    // match what is appended below.
    const int imageSize = 40 + 8 + 128 + 128;
    put16(0), put16(2), put16(1);                                             // cursor file, one image
    bytes += static_cast<char>(32), bytes += static_cast<char>(32), put16(0); // 32 x 32, no palette count
    // A cursor's directory entry holds the hot spot where an icon's holds planes and bit count.
    // The image starts at offset 22, after the 6-byte file header and this one 16-byte entry.
    put16(x), put16(y), put32(imageSize), put32(22);
    // The bitmap header gives the height as 64, twice the visible 32, because the picture and its
    // mask are counted together.
    put32(40), put32(32), put32(64), put16(1), put16(1), put32(0), put32(256), put32(0), put32(0), put32(0),
        put32(0);
    put32(0), put32(0xffffff);         // black, white
    bytes += std::string(128, '\x55'); // picture
    bytes += std::string(128, '\0');   // all opaque
    return bytes;
}

// A volatile key: the registry refuses to create a lasting key below it, which makes a
// write into a section of it fail on demand.
void MakeVolatileKey(HKEY root, const std::wstring& path) {
    // The key must not exist beforehand: RegCreateKeyExW would open an existing lasting key and
    // ignore the volatile option. Closing the handle leaves the key in place for the commit to run
    // into.
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExW(root, path.c_str(), 0, nullptr, REG_OPTION_VOLATILE, KEY_ALL_ACCESS, nullptr,
                              &key, nullptr),
              ERROR_SUCCESS);
    RegCloseKey(key);
}

class CommitTest : public EditingTest {
protected:
    // Reports the Web page desktop as off and, unless a test asks for it, requests no refresh.
    // Tests that need the desktop block or settings hooks call CommitChanges directly.
    CommitOutcome Commit(bool refreshAfter = false) {
        return CommitChanges(*session_, ui_, false, refreshAfter);
    }
    // The three homes of a class, as the tests create them.
    static std::wstring ExplorerHome(const std::wstring& id) { return kExplorerHome + id; }
    static std::wstring UserHome(const std::wstring& id) { return kUserHome + id; }
    static std::wstring RootHome(const std::wstring& id) { return L"CLSID\\" + id; }
    // A key is a home as soon as it exists, so one arbitrary value is enough. The value also lets
    // a test tell a key it made itself from one made by the commit.
    static void CreateKey(HKEY root, const std::wstring& key) { SetRegString(root, key, L"marker", L"1"); }
    static std::wstring ShellIcon(int n) {
        return GetRegString(HKEY_LOCAL_MACHINE, kShellIcons, std::to_wstring(n));
    }
    lvtest::ScriptedUserInterface ui_;
};

TEST_F(CommitTest, RecycleBinFullWritesBothValuesAndEmptyOneInEveryHome) {
    for (const auto& key : {ExplorerHome(kRecycleBin), UserHome(kRecycleBin)})
        CreateKey(HKEY_CURRENT_USER, key);
    CreateKey(HKEY_CLASSES_ROOT, RootHome(kRecycleBin));
    // Rows 0 and 1 are the full and the empty bin. Both references are used after eight more
    // entries are added, so the test relies on the catalogue not moving its entries.
    IconRec& full = Add(DesktopIconsPage, L"C:\\bin.dll", 1);
    IconRec& empty = Add(DesktopIconsPage, L"C:\\bin.dll", 2);
    AddMany(DesktopIconsPage, 8);
    flags_.SetPageChanged(DesktopIconsPage, true);

    // Setting Modified by hand bypasses ApplyIconChoice, which would also mark the page; that is
    // why the page flag is raised separately above.
    full.Modified = true;
    Commit();
    struct Home {
        const char* name;
        HKEY root;
        std::wstring key;
    };
    const Home homes[] = {{"explorer", HKEY_CURRENT_USER, ExplorerHome(kRecycleBin)},
                          {"user classes", HKEY_CURRENT_USER, UserHome(kRecycleBin)},
                          {"classes root", HKEY_CLASSES_ROOT, RootHome(kRecycleBin)}};
    for (const Home& home : homes) {
        SCOPED_TRACE(home.name);
        EXPECT_EQ(GetRegString(home.root, home.key + L"\\DefaultIcon", L"Full"), L"C:\\bin.dll,1");
        // The unnamed value follows the full icon here, while "Empty" stays absent because the
        // second entry is not modified yet.
        EXPECT_EQ(GetRegString(home.root, home.key + L"\\DefaultIcon", L""), L"C:\\bin.dll,1");
        EXPECT_EQ(GetRegString(home.root, home.key + L"\\DefaultIcon", L"Empty"), L"<absent>");
    }

    // The full icon is taken out of the second commit so that what it writes can come from the
    // empty one alone.
    full.Modified = false;
    empty.Modified = true;
    // Plants a marker in the unnamed value. If a changed empty icon were written there as well,
    // the check after the loop would find "C:\bin.dll,2" instead of "kept".
    SetRegString(HKEY_CLASSES_ROOT, RootHome(kRecycleBin) + L"\\DefaultIcon", L"", L"kept");
    flags_.SetPageChanged(DesktopIconsPage, true);
    Commit();
    for (const Home& home : homes) {
        SCOPED_TRACE(home.name);
        EXPECT_EQ(GetRegString(home.root, home.key + L"\\DefaultIcon", L"Empty"), L"C:\\bin.dll,2");
    }
    EXPECT_EQ(GetRegString(HKEY_CLASSES_ROOT, RootHome(kRecycleBin) + L"\\DefaultIcon", L""), L"kept");
}

TEST_F(CommitTest, MyComputerGoesToTheHomesThatExist) {
    struct Case {
        const char* name;
        bool perUser;
    };
    for (const Case c : {Case{"no per-user key", false}, Case{"both per-user keys", true}}) {
        SCOPED_TRACE(c.name);
        // Both cases run in one test against one registry, so per-user keys have to be removed
        // first; otherwise leftovers could pass for homes that exist.
        RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\microsoft");
        RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\classes");
        if (c.perUser) {
            CreateKey(HKEY_CURRENT_USER, ExplorerHome(kMyComputer));
            CreateKey(HKEY_CURRENT_USER, UserHome(kMyComputer));
        }
        CreateKey(HKEY_CLASSES_ROOT, RootHome(kMyComputer));
        // Empties the catalogue so that rows count from 0 again. Four entries, the changed one and
        // five more then put My Computer at row 4 of ten in both rounds.
        catalogue_->FreeIconEntries();
        AddMany(DesktopIconsPage, 4);
        Add(DesktopIconsPage, L"C:\\lib.icl", 2).Modified = true;
        AddMany(DesktopIconsPage, 5);
        flags_.SetPageChanged(DesktopIconsPage, true);
        EXPECT_TRUE(Commit().wrote);
        EXPECT_EQ(GetRegString(HKEY_CLASSES_ROOT, RootHome(kMyComputer) + L"\\defaulticon", L""),
                  L"C:\\lib.icl,2");
        // A per-user home is written when its key is there and left absent when it is not, while
        // the class root gets the value in both cases.
        const std::wstring perUser = c.perUser ? L"C:\\lib.icl,2" : L"<absent>";
        EXPECT_EQ(GetRegString(HKEY_CURRENT_USER, ExplorerHome(kMyComputer) + L"\\defaulticon", L""),
                  perUser);
        EXPECT_EQ(GetRegString(HKEY_CURRENT_USER, UserHome(kMyComputer) + L"\\defaulticon", L""), perUser);
        // A class missing from every home is not created.
        EXPECT_EQ(GetRegString(HKEY_CURRENT_USER, ExplorerHome(kMyComputer), L"marker"),
                  c.perUser ? L"1" : L"<absent>");
    }
}

// Two homes exist, and the user's classes are tried before the class root. Unlike My Computer,
// which is written to each home that exists, My Documents stops at the first one found, so the
// root key must stay without an icon.
TEST_F(CommitTest, MyDocumentsGoesToTheFirstHomeOnly) {
    CreateKey(HKEY_CURRENT_USER, UserHome(kMyDocuments));
    CreateKey(HKEY_CLASSES_ROOT, RootHome(kMyDocuments));
    AddMany(DesktopIconsPage, 9);
    Add(DesktopIconsPage, L"C:\\docs.dll", 1).Modified = true;
    flags_.SetPageChanged(DesktopIconsPage, true);
    Commit();
    EXPECT_EQ(GetRegString(HKEY_CURRENT_USER, UserHome(kMyDocuments) + L"\\defaulticon", L""),
              L"C:\\docs.dll,1");
    EXPECT_EQ(GetRegString(HKEY_CLASSES_ROOT, RootHome(kMyDocuments) + L"\\defaulticon", L""), L"<absent>");
}

TEST_F(CommitTest, StartBarWritesShellIconsAndTheThreeStartMenuClasses) {
    CreateKey(HKEY_LOCAL_MACHINE, L"software\\microsoft\\windows\\currentversion\\Explorer");
    const wchar_t* classes[] = {L"clsid\\{2559a1f0-21d7-11d4-bdaf-00c04f60b9f0}",
                                L"clsid\\{2559a1f1-21d7-11d4-bdaf-00c04f60b9f0}",
                                L"clsid\\{2559a1f3-21d7-11d4-bdaf-00c04f60b9f0}"};
    for (const wchar_t* key : classes)
        CreateKey(HKEY_CLASSES_ROOT, key);
    AddMany(StartBarPage, 11);
    // Rows 0, 3 and 10 are checked through "Shell Icons" and rows 3 to 5 through the Start menu
    // classes, so row 3 has two homes. Row 1 is left unmodified to show that its value 20 is not
    // written.
    for (int row : {0, 3, 4, 5, 10}) {
        IconRec* entry = catalogue_->IconEntryAt(StartBarPage, row);
        entry->IconFile = L"C:\\menu.dll";
        // With the row as index, the written text tells which entry it came from: ",10" under
        // value 43 can only be row 10.
        entry->IconIndex = row;
        entry->Modified = true;
    }
    flags_.SetPageChanged(StartBarPage, true);
    EXPECT_TRUE(Commit().wrote);
    EXPECT_EQ(ShellIcon(19), L"C:\\menu.dll,0");
    EXPECT_EQ(ShellIcon(20), L"<absent>");
    EXPECT_EQ(ShellIcon(22), L"C:\\menu.dll,3");
    EXPECT_EQ(ShellIcon(43), L"C:\\menu.dll,10");
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // Class i belongs to row 3 + i, so the last one, i = 2, must hold index 5.
        EXPECT_EQ(GetRegString(HKEY_CLASSES_ROOT, std::wstring(classes[i]) + L"\\defaulticon", L""),
                  L"C:\\menu.dll," + std::to_wstring(3 + i));
    }
}

TEST_F(CommitTest, ShellIconsNeedTheExplorerKey) {
    AddMany(DrivesPage, 8);
    catalogue_->IconEntryAt(DrivesPage, 0)->Modified = true;
    CreateKey(HKEY_CLASSES_ROOT, L"clsid\\{2559a1f0-21d7-11d4-bdaf-00c04f60b9f0}");
    flags_.SetPageChanged(DrivesPage, true);
    Commit();
    EXPECT_FALSE(RegKeyExists(HKEY_LOCAL_MACHINE, kExplorerKey)) << "the Explorer key is never created";

    CreateKey(HKEY_LOCAL_MACHINE, L"software\\microsoft\\windows\\currentversion\\Explorer");
    // Row 0 is not marked again. Its change has to survive the first commit, which had no Explorer
    // key to write below, and go out together with row 7.
    catalogue_->IconEntryAt(DrivesPage, 7)->Modified = true;
    flags_.SetPageChanged(DrivesPage, true);
    Commit();
    // Drives rows map to the values from 5 upwards, so row 7 lands in value 12. AddMany numbered
    // the icons by row, which gives the indexes 0 and 7. Row 1 was not changed, so value 6 stays
    // absent.
    EXPECT_EQ(ShellIcon(5), L"C:\\windows\\system32\\shell32.dll,0");
    EXPECT_EQ(ShellIcon(12), L"C:\\windows\\system32\\shell32.dll,7");
    EXPECT_EQ(ShellIcon(6), L"<absent>");
}

TEST_F(CommitTest, FoldersAndMiscellaneous) {
    CreateKey(HKEY_LOCAL_MACHINE, L"software\\microsoft\\windows\\currentversion\\Explorer");
    // Folders: three Shell Icons, four classes (Control Panel has a per-user key), Favorites.
    CreateKey(HKEY_CURRENT_USER, L"Software\\Classes\\CLSID\\{21EC2020-3AEA-1069-A2DD-08002B30309D}");
    AddMany(FoldersPage, 8);
    // Picks one row for each kind of home: 2 is a "Shell Icons" value, 3 is Dial-Up without a key,
    // 4 is Control Panel with a per-user key, and 7 is Favorites.
    for (IconRec* entry : {catalogue_->IconEntryAt(FoldersPage, 2), catalogue_->IconEntryAt(FoldersPage, 3),
                           catalogue_->IconEntryAt(FoldersPage, 4), catalogue_->IconEntryAt(FoldersPage, 7)})
        entry->Modified = true;
    // Miscellaneous: nine Shell Icons and the Zip Archive last.
    AddMany(MiscellaneousPage, 10);
    catalogue_->IconEntryAt(MiscellaneousPage, 8)->Modified = true;
    catalogue_->IconEntryAt(MiscellaneousPage, 9)->Modified = true;
    flags_.SetPageChanged(FoldersPage, true);
    flags_.SetPageChanged(MiscellaneousPage, true);
    Commit();
    EXPECT_EQ(ShellIcon(36), L"C:\\windows\\system32\\shell32.dll,2");
    // Dial-Up: no key anywhere, created below HKEY_CLASSES_ROOT.
    EXPECT_EQ(
        GetRegString(HKEY_CLASSES_ROOT, L"CLSID\\{992CFFA0-F557-101A-88EC-00DD010CCC48}\\defaulticon", L""),
        L"C:\\windows\\system32\\shell32.dll,3");
    // Control Panel takes the first home that exists, here the user's classes, so the class root
    // must not receive a copy.
    EXPECT_EQ(GetRegString(HKEY_CURRENT_USER,
                           L"Software\\Classes\\CLSID\\{21EC2020-3AEA-1069-A2DD-08002B30309D}\\defaulticon",
                           L""),
              L"C:\\windows\\system32\\shell32.dll,4");
    EXPECT_EQ(
        GetRegString(HKEY_CLASSES_ROOT, L"CLSID\\{21EC2020-3AEA-1069-A2DD-08002B30309D}\\defaulticon", L""),
        L"<absent>");
    // Favorites: the class root only when it opens, never created.
    EXPECT_FALSE(RegKeyExists(HKEY_CLASSES_ROOT, kFavoritesClass));
    EXPECT_EQ(ShellIcon(40), L"C:\\windows\\system32\\shell32.dll,8");
    EXPECT_EQ(GetRegString(HKEY_CLASSES_ROOT, L".zip\\defaulticon", L""),
              L"C:\\windows\\system32\\shell32.dll,9");

    // Once the class root is there, Favorites is written into it.
    CreateKey(HKEY_CLASSES_ROOT, kFavoritesClass);
    // The page flag is raised again but no entry is touched: Favorites was not written the first
    // time, and its change must still be pending for this commit to pick it up.
    flags_.SetPageChanged(FoldersPage, true);
    Commit();
    EXPECT_EQ(GetRegString(HKEY_CLASSES_ROOT, std::wstring(kFavoritesClass) + L"\\defaulticon", L""),
              L"C:\\windows\\system32\\shell32.dll,7");
}

TEST_F(CommitTest, CursorRestoredToTheDefaultWritesAnEmptyValue) {
    const std::wstring arrow = Library(L"arrow.cur");
    SetRegString(HKEY_CURRENT_USER, L"control panel\\Cursors", L"wait", L"C:\\old\\busy.ani");
    // Row 0 is the "wait" cursor and row 1 "AppStarting". With thirteen more entries the page has
    // fifteen, which makes row 13 "NWPen".
    Add(CursorsPage, L"C:\\old\\busy.ani");
    Add(CursorsPage, L"");
    AddMany(CursorsPage, 13);
    RestoreDefaultIcon(*session_, CursorsPage, 0);
    // Handwriting (row 13) gets the registry value only.
    IconRec* pen = catalogue_->IconEntryAt(CursorsPage, 13);
    pen->IconFile = arrow;
    pen->Modified = true;
    Commit();
    // The default of a cursor is an empty value, not a missing one: "wait" must exist and be
    // empty, while the untouched "AppStarting" must not be created at all.
    EXPECT_EQ(GetRegString(HKEY_CURRENT_USER, L"control panel\\Cursors", L"wait"), L"");
    EXPECT_EQ(GetRegString(HKEY_CURRENT_USER, L"control panel\\Cursors", L"NWPen"), arrow);
    EXPECT_EQ(GetRegString(HKEY_CURRENT_USER, L"control panel\\Cursors", L"AppStarting"), L"<absent>");
}

TEST_F(CommitTest, ChangedCursorBecomesTheSystemCursor) {
    folder_.WriteFile(L"mine.cur", CursorFileBytes(5, 7));
    // Only where a replaced system cursor can be seen (Wine accepts the call but keeps
    // handing out its own cursors).
    auto hotSpot = [](LPCWSTR which) {
        // GetIconInfo hands out copies of the bitmaps that the caller must delete. The cursor
        // itself comes shared from LoadCursorW and must not be destroyed. A result of -1, -1 means
        // the cursor could not be read.
        ICONINFO info{};
        if (!GetIconInfo(LoadCursorW(nullptr, which), &info))
            return POINT{-1, -1};
        if (info.hbmMask)
            DeleteObject(info.hbmMask);
        if (info.hbmColor)
            DeleteObject(info.hbmColor);
        return POINT{static_cast<LONG>(info.xHotspot), static_cast<LONG>(info.yHotspot)};
    };
    // The probe also shows that the bytes built by CursorFileBytes load as a cursor, so a later
    // mismatch is not down to a broken file.
    HCURSOR probe = LoadCursorFromFileW((folder_ / L"mine.cur").c_str());
    ASSERT_NE(probe, nullptr);
    // The probe replaces the help cursor, so the arrow checked below is still untouched.
    // SetSystemCursor destroys the handle it is given, so the probe needs no clean-up after a
    // successful call.
    if (!SetSystemCursor(probe, 32651) || hotSpot(IDC_HELP).x != 5)
        GTEST_SKIP() << "replaced system cursors are not visible here";
    AddMany(CursorsPage, 15);
    IconRec* arrow = catalogue_->IconEntryAt(CursorsPage, 2);
    arrow->IconFile = folder_ / L"mine.cur";
    arrow->Modified = true;
    flags_.SetPageChanged(CursorsPage, true);
    Commit();
    // The hot spot identifies the cursor: 5, 7 is the one from the file, while the standard arrow,
    // expected back after the second commit, has 0, 0.
    EXPECT_EQ(hotSpot(IDC_ARROW).x, 5);
    EXPECT_EQ(hotSpot(IDC_ARROW).y, 7);
    // And back to the Windows default, which the system reloads from the emptied value.
    RestoreDefaultIcon(*session_, CursorsPage, 2);
    Commit();
    EXPECT_EQ(hotSpot(IDC_ARROW).x, 0);
    EXPECT_EQ(hotSpot(IDC_ARROW).y, 0);
}

// The type and data of a registry value as they are now.
std::pair<DWORD, std::wstring> RegValue(HKEY root, const std::wstring& key, const std::wstring& name) {
    // Holds up to 512 characters including the terminator; a longer value makes the read fail and
    // comes back as "<absent>". The data is read as text, so the helper suits string values.
    wchar_t data[512] = {};
    DWORD size = sizeof data;
    DWORD type = REG_NONE;
    // RRF_NOEXPAND keeps "%SystemRoot%" as stored. Without it the text would come back expanded
    // and could not be compared with what was written.
    if (RegGetValueW(root, key.c_str(), name.c_str(), RRF_RT_ANY | RRF_NOEXPAND, &type, data, &size) !=
        ERROR_SUCCESS)
        return {REG_NONE, L"<absent>"};
    return {type, data};
}

void SetRegExpandString(HKEY root, const std::wstring& key, const std::wstring& name,
                        const std::wstring& text) {
    // The size is in bytes and includes the terminator, so a text of 5 characters is passed as 12
    // bytes. The key is created when it is missing.
    RegSetKeyValueW(root, key.c_str(), name.c_str(), REG_EXPAND_SZ, text.c_str(),
                    static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
}

// A location the program wrote keeps the value's type; one that is back where it was found
// (by Restore Default or Undo) is written exactly as it was read, even without an index.
TEST_F(CommitTest, LocationBackWhereItWasFoundIsWrittenAsRead) {
    const std::wstring found = L"%SystemRoot%\\system32\\shell32.dll";
    const std::wstring home = RootHome(kMyComputer) + L"\\defaulticon";
    SetRegExpandString(HKEY_CLASSES_ROOT, home, L"", found);
    // Four filler entries put the found icon at row 4, the row written to My Computer's class.
    AddMany(DesktopIconsPage, 4);
    lv::FoundIcon myComputer;
    myComputer.name = L"My Computer";
    myComputer.location = found;
    // The location found doubles as the default, so Restore Default leads back to the very text
    // that was read, which has no index.
    myComputer.defaultLocation = found;
    catalogue_->AddFoundIcon(DesktopIconsPage, std::move(myComputer));
    const std::wstring library = Library();
    using Value = std::pair<DWORD, std::wstring>;

    ApplyIconChoice(*session_, DesktopIconsPage, 4, {library, 3});
    Commit();
    EXPECT_EQ(RegValue(HKEY_CLASSES_ROOT, home, L""), (Value{REG_EXPAND_SZ, library + L",3"}));
    RestoreDefaultIcon(*session_, DesktopIconsPage, 4);
    Commit();
    EXPECT_EQ(RegValue(HKEY_CLASSES_ROOT, home, L""), (Value{REG_EXPAND_SZ, found}));
    // Undo swaps the present state with the one before it: the first undo takes back the restore
    // and returns to the library, the second returns to the location found. The value keeps its
    // REG_EXPAND_SZ type throughout.
    UndoIcon(*session_, DesktopIconsPage, 4);
    Commit();
    EXPECT_EQ(RegValue(HKEY_CLASSES_ROOT, home, L""), (Value{REG_EXPAND_SZ, library + L",3"}));
    UndoIcon(*session_, DesktopIconsPage, 4);
    Commit();
    EXPECT_EQ(RegValue(HKEY_CLASSES_ROOT, home, L""), (Value{REG_EXPAND_SZ, found}));
}

// A cursor back to the Windows default is reloaded by the system from the values just
// written, not replaced by the program's own copy for the rest of the session; a cursor
// with a file of its own is set from the file.
TEST_F(CommitTest, CursorBackToTheDefaultIsReloadedByTheSystem) {
    const std::wstring cursorKey = L"control panel\\Cursors";
    SetRegExpandString(HKEY_CURRENT_USER, cursorKey, L"wait", L"%SystemRoot%\\cursors\\busy.ani");
    Add(CursorsPage, L"%SystemRoot%\\cursors\\busy.ani");
    AddMany(CursorsPage, 14);
    folder_.WriteFile(L"mine.cur", CursorFileBytes(5, 7));
    IconRec* arrow = catalogue_->IconEntryAt(CursorsPage, 2);
    arrow->IconFile = folder_ / L"mine.cur";
    arrow->Modified = true;
    // Calls CommitCursors directly, because its result tells whether the system was asked to
    // reload; no page flag or user interface is involved.
    EXPECT_FALSE(CommitCursors(*catalogue_, CommitRun{session_->rights}).systemCursorsReloaded)
        << "a cursor file is set from the file";
    RestoreDefaultIcon(*session_, CursorsPage, 0);
    EXPECT_TRUE(CommitCursors(*catalogue_, CommitRun{session_->rights}).systemCursorsReloaded)
        << "the system was not asked to reload its cursors";
    // The default is stored as an empty text, and the value keeps the REG_EXPAND_SZ type it had
    // before.
    EXPECT_EQ(RegValue(HKEY_CURRENT_USER, cursorKey, L"wait"),
              (std::pair<DWORD, std::wstring>{REG_EXPAND_SZ, L""}));
}

TEST_F(CommitTest, TwoChangesAndOneUndoWriteBoth) {
    CreateKey(HKEY_LOCAL_MACHINE, L"software\\microsoft\\windows\\currentversion\\Explorer");
    AddMany(StartBarPage, 11);
    const std::wstring library = Library();
    ApplyIconChoice(*session_, StartBarPage, 1, {library, 5});
    ApplyIconChoice(*session_, StartBarPage, 2, {library, 6});
    // Undo puts row 2 back to "shell32.dll,2", but the entry still counts as changed. It is
    // therefore written, and value 21 is expected to hold the original location rather than be
    // absent.
    UndoIcon(*session_, StartBarPage, 2);
    Commit();
    EXPECT_EQ(ShellIcon(20), library + L",5");
    EXPECT_EQ(ShellIcon(21), L"C:\\windows\\system32\\shell32.dll,2");
    // The commit keeps the undo: undo once more returns to the change.
    UndoIcon(*session_, StartBarPage, 2);
    EXPECT_EQ(catalogue_->IconEntryAt(StartBarPage, 2)->IconFile, library);
    EXPECT_EQ(catalogue_->IconEntryAt(StartBarPage, 2)->IconIndex, 6);
}

TEST_F(CommitTest, NothingChangedWritesNothingAndClearsTheFlags) {
    CreateKey(HKEY_LOCAL_MACHINE, L"software\\microsoft\\windows\\currentversion\\Explorer");
    AddMany(DrivesPage, 8);
    AddMany(CursorsPage, 15);
    // The flags claim changes on three pages while no entry is modified. The commit has to go by
    // the entries, write nothing and still clear the flags.
    flags_.SetPageChanged(DrivesPage, true);
    flags_.SetPageChanged(CursorsPage, true);
    flags_.SetPageChanged(9, true);
    // A refresh is asked for, yet it must not run when nothing was written; the empty list of
    // companion calls confirms it.
    CommitOutcome outcome = Commit(true);
    EXPECT_FALSE(outcome.wrote);
    EXPECT_FALSE(outcome.refreshed);
    EXPECT_TRUE(companion_.calls.empty());
    EXPECT_EQ(ShellIcon(5), L"<absent>");
    EXPECT_EQ(GetRegString(HKEY_CURRENT_USER, L"control panel\\Cursors", L"wait"), L"<absent>");
    for (int page = 1; page <= kPageCount; ++page)
        EXPECT_FALSE(flags_.PageChanged(page)) << page;
}

TEST_F(CommitTest, WebPageDesktopBlocksTheCommit) {
    CreateKey(HKEY_LOCAL_MACHINE, L"software\\microsoft\\windows\\currentversion\\Explorer");
    AddMany(DrivesPage, 8);
    catalogue_->IconEntryAt(DrivesPage, 0)->Modified = true;
    flags_.SetPageChanged(DrivesPage, true);
    flags_.SetPageChanged(12, true);
    bool settingsCommitted = false;
    SettingsCommitHooks hooks;
    // The hook stands in for the settings page's own write, so a commit that got past the block
    // would set settingsCommitted.
    hooks.desktopControls.write = [&](const WriteRights&) { settingsCommitted = true; };
    // The third argument reports the desktop as shown as a Web page. That must stop the commit
    // before icons, settings or the refresh are reached.
    CommitOutcome outcome = CommitChanges(*session_, ui_, true, true, hooks);
    EXPECT_TRUE(outcome.blocked);
    ASSERT_EQ(ui_.Requests().size(), 1u);
    EXPECT_EQ(ui_.Requests()[0].kind, lvtest::ScriptedUserInterface::Kind::Alert);
    EXPECT_EQ(ui_.Requests()[0].caption, L"");
    EXPECT_EQ(ui_.Requests()[0].message,
              L"Lumivista can not save changes while the Windows Desktop is \rbeing displayed as a Web page. "
              L"Please deactivate this feature by right \rclicking the desktop and selecting \"Active "
              L"Desktop/View as Web page\".");
    EXPECT_EQ(ShellIcon(5), L"<absent>");
    EXPECT_FALSE(settingsCommitted);
    // The flags stay raised so that the changes can still be committed once the desktop is
    // switched back.
    EXPECT_TRUE(flags_.PageChanged(DrivesPage));
    EXPECT_TRUE(flags_.PageChanged(12));
    EXPECT_TRUE(companion_.calls.empty());
}

TEST_F(CommitTest, SettingsPagesInOrderAndTheRefreshAfter) {
    std::vector<int> order;
    SettingsCommitHooks hooks;
    hooks.desktopControls.write = [&](const WriteRights&) { order.push_back(12); };
    hooks.startupOptions.write = [&](const WriteRights&) { order.push_back(13); };
    hooks.interfacePage.write = [&](const WriteRights&) { order.push_back(14); };
    // Page 13 goes first and alone, since a later commit with other pages would hide whether it
    // asks for a refresh by itself.
    flags_.SetPageChanged(13, true);
    CommitOutcome startupOnly = CommitChanges(*session_, ui_, false, true, hooks);
    EXPECT_FALSE(startupOnly.refreshed) << "the start-up screens need no icon refresh";
    flags_.SetPageChanged(12, true);
    flags_.SetPageChanged(14, true);
    flags_.SetPageChanged(15, true);
    CommitOutcome all = CommitChanges(*session_, ui_, false, true, hooks);
    EXPECT_TRUE(all.refreshed);
    // The leading 13 comes from the first commit. The second adds 12 and 14 and does not repeat
    // 13, because its flag was cleared. Page 15 has no hook in this test, yet its flag is cleared
    // too.
    EXPECT_EQ(order, (std::vector<int>{13, 12, 14}));
    EXPECT_FALSE(flags_.PageChanged(15));
    EXPECT_EQ(companion_.calls.front(), L"SaveIconPos 11");
}

TEST_F(CommitTest, CursorsOrFileTypesAloneRefreshTheShell) {
    // The type must be registered beforehand, because the commit does not recreate the key of a
    // type that is gone.
    SetRegString(HKEY_CLASSES_ROOT, L"txtfile\\defaulticon", L"", L"C:\\old\\text.dll,1");
    for (const int page : {static_cast<int>(CursorsPage), static_cast<int>(SystemIconsPage)}) {
        SCOPED_TRACE(page);
        // Forgets the calls of the previous round, so each page has to cause its own refresh.
        companion_.calls.clear();
        IconRec& entry = Add(page, Library(), 1);
        entry.HomeKey = L"txtfile";
        entry.Modified = true;
        flags_.SetPageChanged(page, true);
        const CommitOutcome outcome = Commit(true);
        EXPECT_TRUE(outcome.wrote);
        EXPECT_TRUE(outcome.refreshed);
        ASSERT_FALSE(companion_.calls.empty());
        EXPECT_EQ(companion_.calls.front(), L"SaveIconPos 11");
    }
}

TEST_F(CommitTest, EntriesThatCannotBeWrittenStayChangedAndAreNamedOnce) {
    // "Shell Icons" cannot be made below the Explorer key, nor "Cursors" below "control
    // panel"; My Computer's class key takes its value.
    MakeVolatileKey(HKEY_LOCAL_MACHINE, L"software\\microsoft\\windows\\currentversion\\Explorer");
    // Values may still be written into a volatile key; what fails is creating a lasting key below
    // it. That is why the missing "Cursors" key matters here.
    MakeVolatileKey(HKEY_CURRENT_USER, L"control panel");
    CreateKey(HKEY_CLASSES_ROOT, RootHome(kMyComputer));
    AddMany(DesktopIconsPage, 10);
    AddMany(DrivesPage, 8);
    AddMany(CursorsPage, 15);
    const std::wstring library = Library();
    ApplyIconChoice(*session_, DesktopIconsPage, 4, {library, 1});
    IconRec* floppy = catalogue_->IconEntryAt(DrivesPage, 0);
    floppy->Name = L"Floppy";
    ApplyIconChoice(*session_, DrivesPage, 0, {library, 2});
    IconRec* cdrom = catalogue_->IconEntryAt(DrivesPage, 7);
    cdrom->Name = L"CD-ROM";
    ApplyIconChoice(*session_, DrivesPage, 7, {library, 3});
    IconRec* arrow = catalogue_->IconEntryAt(CursorsPage, 2);
    arrow->Name = L"Arrow";
    arrow->IconFile = library;
    arrow->Modified = true;
    flags_.SetPageChanged(CursorsPage, true);

    const CommitOutcome outcome = Commit();
    // The failures are listed in page order and, within a page, by row: Floppy at row 0 and CD-ROM
    // at row 7 of Drives, then Arrow. My Computer is missing from the list because its write
    // succeeded.
    EXPECT_EQ(outcome.failed, (std::vector<std::wstring>{L"Floppy", L"CD-ROM", L"Arrow"}));
    EXPECT_EQ(GetRegString(HKEY_CLASSES_ROOT, RootHome(kMyComputer) + L"\\defaulticon", L""),
              library + L",1");
    // A page flag is cleared once its changes are written and stays raised when an entry failed,
    // so the next commit tries those again.
    EXPECT_FALSE(flags_.PageChanged(DesktopIconsPage));
    EXPECT_TRUE(flags_.PageChanged(DrivesPage));
    EXPECT_TRUE(flags_.PageChanged(CursorsPage));
    // Nothing meant for the cursor key lands below the root instead.
    EXPECT_EQ(GetRegString(HKEY_CURRENT_USER, L"Cursors", L"Arrow"), L"<absent>");
    ASSERT_EQ(ui_.Requests().size(), 1u) << "one message for all of them";
    EXPECT_EQ(ui_.Requests()[0].kind, lvtest::ScriptedUserInterface::Kind::Alert);
    EXPECT_EQ(ui_.Requests()[0].message, CommitFailureMessage({L"Floppy", L"CD-ROM", L"Arrow"}));
    EXPECT_NE(ui_.Requests()[0].message.find(L"CD-ROM"), std::wstring::npos);
}

TEST_F(CommitTest, SystemIconsGoBackToTheKeyFoundAtStart) {
    SetRegString(HKEY_CLASSES_ROOT, L"txtfile\\defaulticon", L"", L"C:\\old\\text.dll,1");
    SetRegString(HKEY_CLASSES_ROOT, L"zzzfile\\defaulticon", L"", L"%1");
    SetRegString(HKEY_CLASSES_ROOT, L"clsid\\{00000000-1111-2222-3333-444444444444}\\defaulticon", L"",
                 L"x,1");
    DiscoveryOptions options;
    DiscoverSystemIcons(*catalogue_, options);
    // The three keys registered above make three entries. Discovery notes the key of each one in
    // HomeKey, which the commit later writes back to.
    ASSERT_EQ(catalogue_->Count(SystemIconsPage), 3);
    // A type registered since start-up, ahead of the others in the walk.
    SetRegString(HKEY_CLASSES_ROOT, L"aaafile\\defaulticon", L"", L"C:\\aaa.dll,0");

    const std::wstring library = Library();
    // Entries are picked by HomeKey because the test does not depend on the order in which
    // discovery lists them.
    for (int row = 0; row < 3; ++row) {
        IconRec* entry = catalogue_->IconEntryAt(SystemIconsPage, row);
        if (entry->HomeKey == L"txtfile")
            ApplyIconChoice(*session_, SystemIconsPage, row, {library, 3});
        if (entry->HomeKey == L"zzzfile")
            UndoIcon(*session_, SystemIconsPage, row); // "%1" back as an empty file
    }
    // A second undo for "zzzfile" swaps the empty location for "%1" again. The entry has been
    // through two changes but must be written exactly as it was found.
    for (int row = 0; row < 3; ++row) {
        IconRec* entry = catalogue_->IconEntryAt(SystemIconsPage, row);
        if (entry->HomeKey == L"zzzfile")
            UndoIcon(*session_, SystemIconsPage, row);
    }
    Commit();
    // If the commit walked the registry again and matched entries by position, the newly added
    // "aaafile" would shift them by one and the library would land in the wrong type.
    EXPECT_EQ(GetRegString(HKEY_CLASSES_ROOT, L"txtfile\\defaulticon", L""), library + L",3");
    EXPECT_EQ(GetRegString(HKEY_CLASSES_ROOT, L"zzzfile\\defaulticon", L""), L"%1");
    EXPECT_EQ(GetRegString(HKEY_CLASSES_ROOT, L"aaafile\\defaulticon", L""), L"C:\\aaa.dll,0");
    EXPECT_EQ(
        GetRegString(HKEY_CLASSES_ROOT, L"clsid\\{00000000-1111-2222-3333-444444444444}\\defaulticon", L""),
        L"x,1");
}

TEST_F(CommitTest, SystemIconOfATypeRemovedSinceStartIsNotRecreated) {
    IconRec& gone = Add(SystemIconsPage, L"C:\\x.dll", 0);
    // No key of this name exists, as if the type had been unregistered after the list was built.
    // Creating it again would bring back a type that holds nothing but an icon.
    gone.HomeKey = L"gonefile";
    gone.Modified = true;
    flags_.SetPageChanged(SystemIconsPage, true);
    Commit();
    EXPECT_EQ(GetRegString(HKEY_CLASSES_ROOT, L"gonefile\\defaulticon", L""), L"<absent>");
}

} // namespace
