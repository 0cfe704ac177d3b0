/*
 * Exercises the edits a user makes to an icon entry: change, undo and restore to the default. On
 * ordinary pages an edit stays in the entry, which keeps its former location as text for Undo, and
 * the page is flagged as changed; the registry is not written yet. The desktop animation page
 * differs: its edits go straight into a numbered table in the settings, and a companion library is
 * told about them. The tests therefore look at entries, page flags, redraws, registry values and
 * recorded library calls together.
 */
#include "EditingFixture.h"

#include "base/FileSystem.h"
#include "base/RegIniFile.h"
#include "base/Utf8.h"
#include "editing/IconEditing.h"
#include "editing/LocationText.h"

namespace {

using namespace lv;
using lvtest::EditingTest;
using lvtest::GetRegString;
using lvtest::ScriptedChooser;
using lvtest::SetRegString;

TEST(LocationTextTest, SplitsAtTheFirstComma) {
    struct Case {
        const wchar_t* name;
        const wchar_t* text;
        const wchar_t* path;
        int index;
    };
    // What follows the first comma must be a whole number that fits an int, or the entire text is
    // the path and the index is 0. In "a,1,2" the rest is "1,2", no number, so the path stays
    // "a,1,2"; 99999999999 is beyond 2,147,483,647 and is treated the same way.
    const Case cases[] = {
        {L"path and index", L"C:\\a.dll,3", L"C:\\a.dll", 3},
        {L"negative index", L"C:\\a.dll,-120", L"C:\\a.dll", -120},
        {L"no comma", L"C:\\a.ico", L"C:\\a.ico", 0},
        {L"empty", L"", L"", 0},
        {L"only a comma and index", L",7", L"", 7},
        {L"index not a number keeps the text", L"C:\\a,b.dll", L"C:\\a,b.dll", 0},
        {L"placeholder", L"%1", L"%1", 0},
        {L"overflowing index keeps the text", L"a,99999999999", L"a,99999999999", 0},
        {L"second comma is no number", L"a,1,2", L"a,1,2", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StoredLocation split = SplitStoredLocation(c.text);
        EXPECT_EQ(split.path, c.path);
        EXPECT_EQ(split.index, c.index);
    }
}

TEST(PictureDialogSetupTest, TitleAndFilterByPage) {
    struct Case {
        int page;
        const wchar_t* title;
        const wchar_t* filter;
    };
    const Case cases[] = {
        {1, kIconTitle, kIconFilter},     {5, kIconTitle, kIconFilter},
        {6, kCursorTitle, kCursorFilter}, {7, kAnimationTitle, kAnimationFilter},
        {8, kIconTitle, kIconFilter},     {9, kIconTitle, kIconFilter},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        PictureDialogSetup setup = PictureDialogSetupFor(c.page);
        EXPECT_EQ(setup.title, c.title);
        EXPECT_EQ(setup.filter, c.filter);
    }
    // The table above compares with the same constants the code uses and would not notice a change
    // in them, so their text is spelled out here. Descriptions and patterns alternate between the
    // bars.
    EXPECT_EQ(std::wstring(kCursorFilter), L"Cursor Files (CUR, ANI)|*.ICO;*.CUR;*.ANI|All files (*.*)|*.*");
    EXPECT_EQ(std::wstring(kIconFilter),
              L"Icon files|*.ICO;*.CUR;*.EXE;*.DLL;*.SKL;*.ICL;*.NIL;*.CUL;*.CPL;*.DRV;*.OCX;*.VBX|Icon File "
              L"(ICO)|*.ICO|Cursor File (CUR)|*.CUR|Icon Library (ICL)|*.ICL;*.NIL;*.CUL|System "
              L"files|*.Exe;*.DLL;*.CPL;*.VBX;*.OCX;*.DRV|All files (*.*)|*.*");
}

TEST_F(EditingTest, CancelledDialogChangesNothing) {
    IconRec& entry = Add(DesktopIconsPage, L"%SystemRoot%explorer.exe", 0);
    // No answer is queued, which the chooser treats as a cancelled dialog; it still records the
    // setup it was given.
    ScriptedChooser chooser;
    EXPECT_FALSE(ChangeIcon(*session_, chooser, DesktopIconsPage, 0));
    ASSERT_EQ(chooser.setups.size(), 1u);
    EXPECT_EQ(chooser.setups[0].title, kIconTitle);
    EXPECT_EQ(chooser.setups[0].initialFolder, L"C:\\start");
    EXPECT_FALSE(flags_.PageChanged(DesktopIconsPage));
    EXPECT_EQ(iconDir_, L"C:\\start");
    EXPECT_FALSE(entry.Modified);
    EXPECT_TRUE(entry.UndoLocation.empty());
}

TEST_F(EditingTest, ChangeHoldsTheChoiceWithoutTouchingTheRegistry) {
    // Four entries go in first so that the one under test lands in row 4, counted from 0.
    AddMany(DesktopIconsPage, 4);
    IconRec& myComputer = Add(DesktopIconsPage, L"%SystemRoot%explorer.exe", 0);
    const std::wstring library = Library();
    ScriptedChooser chooser;
    chooser.answers.push_back({library, 2});
    // A background picture is put in the work folder and gone again afterwards.
    HBITMAP tile = CreateBitmap(4, 4, 1, 32, nullptr);
    EXPECT_TRUE(ChangeIcon(*session_, chooser, DesktopIconsPage, 4, tile));
    DeleteObject(tile);
    ASSERT_EQ(chooser.setups.size(), 1u);
    EXPECT_FALSE(chooser.setups[0].backgroundFile.empty());
    EXPECT_EQ(GetFileAttributesW(chooser.setups[0].backgroundFile.c_str()), INVALID_FILE_ATTRIBUTES);

    // The former location is recorded as path, comma and index before the choice overwrites both
    // fields.
    EXPECT_EQ(myComputer.UndoLocation, L"%SystemRoot%explorer.exe,0");
    EXPECT_EQ(myComputer.IconFile, library);
    EXPECT_EQ(myComputer.IconIndex, 2);
    EXPECT_TRUE(myComputer.Modified);
    EXPECT_TRUE(flags_.PageChanged(DesktopIconsPage));
    EXPECT_EQ(iconDir_, folder_.Path());
    EXPECT_EQ(redrawn_, std::vector<int>{DesktopIconsPage});
    // The choice lives only in the entry so far; nothing has been written under the icon's key.
    EXPECT_EQ(
        GetRegString(HKEY_CLASSES_ROOT, L"CLSID\\{20D04FE0-3AEA-1069-A2D8-08002B30309D}\\defaulticon", L""),
        L"<absent>");
}

TEST_F(EditingTest, ChangeTakesTheSelectedRowOrTheNearestEntry) {
    AddMany(DrivesPage, 3);
    const std::wstring library = Library();
    struct Case {
        const char* name;
        int row;
        int expected;
    };
    // The page has rows 0 to 2: row 9 is pulled back to 2, and -1, no selection, goes to 0.
    const Case cases[] = {{"middle", 1, 1}, {"beyond the list", 9, 2}, {"none selected", -1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ApplyIconChoice(*session_, DrivesPage, c.row, {library, 7});
        EXPECT_EQ(catalogue_->IconEntryAt(DrivesPage, c.expected)->IconIndex, 7);
        // Cleared again so that a 7 left over from this case cannot satisfy a later one.
        catalogue_->IconEntryAt(DrivesPage, c.expected)->IconIndex = 0;
    }
}

TEST_F(EditingTest, ChangeOnAnEmptyPageOnlySetsTheFlag) {
    ApplyIconChoice(*session_, SystemIconsPage, 0, {Library(), 1});
    EXPECT_TRUE(flags_.PageChanged(SystemIconsPage));
    EXPECT_TRUE(redrawn_.empty());
}

TEST_F(EditingTest, UndoWithNothingToUndoChangesNothing) {
    for (int page : {int(StartBarPage), int(CursorsPage), int(SystemIconsPage)}) {
        SCOPED_TRACE(page);
        IconRec& entry = Add(page, Library(), 4);
        // The entry is added without an undo location, and an empty one means there is nothing to
        // undo: page flag, path and index must all stay.
        UndoIcon(*session_, page, 0);
        EXPECT_FALSE(flags_.PageChanged(page));
        EXPECT_FALSE(entry.Modified);
        EXPECT_EQ(entry.IconFile, Library());
        EXPECT_EQ(entry.IconIndex, 4);
        EXPECT_EQ(entry.UndoLocation, L"");
    }
}

// Undo twice returns to the location in force, index included, whether the path is
// written with macros, quotes or environment variables, or is empty.
TEST_F(EditingTest, UndoTwiceKeepsTheLocationInForce) {
    // The third case names its file through this variable, so the file is found only after the
    // quotes are removed and the variable is expanded.
    SetEnvironmentVariableW(L"LV_TEST_ICONS", folder_.Path().c_str());
    Library(L"twenty.dll");
    struct Case {
        std::wstring file;
        int index;
        std::wstring recorded; // the undo location the first Undo records
    };
    // Undo swaps: it records the location in force and puts the recorded one in its place. The
    // text is kept as written, not expanded. An empty path becomes ",0", which splits back into an
    // empty path and 0. The missing file has index 0 because its recorded text carries none and
    // splitting gives 0.
    const Case cases[] = {
        {Library(), 4, Library() + L",4"},
        {L"%SystemRoot%\\system32\\shell32.dll", -16, L"%SystemRoot%\\system32\\shell32.dll,-16"},
        {L"\"%LV_TEST_ICONS%\\twenty.dll\"", 1, L"\"%LV_TEST_ICONS%\\twenty.dll\",1"},
        {L"", 0, L",0"},
        // A path naming no file is recorded without its index.
        {L"C:\\nowhere\\gone.dll", 0, L"C:\\nowhere\\gone.dll"},
    };
    // The second case relies on this file being there; without it the index -16 would not be
    // recorded.
    ASSERT_TRUE(lv::IsFile(L"C:\\windows\\system32\\shell32.dll"));
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "[" << lv::ToUtf8(c.file) << "]");
        // Empties the catalogue so that the entry of each case is row 0 again.
        catalogue_->FreeIconEntries();
        IconRec& entry = Add(StartBarPage, c.file, c.index);
        entry.UndoLocation = L"C:\\x.dll,2";
        UndoIcon(*session_, StartBarPage, 0);
        EXPECT_TRUE(flags_.PageChanged(StartBarPage));
        EXPECT_TRUE(entry.Modified);
        EXPECT_EQ(entry.IconFile, L"C:\\x.dll");
        EXPECT_EQ(entry.IconIndex, 2);
        EXPECT_EQ(entry.UndoLocation, c.recorded);
        UndoIcon(*session_, StartBarPage, 0);
        EXPECT_EQ(entry.IconFile, c.file);
        EXPECT_EQ(entry.IconIndex, c.index);
    }
}

TEST_F(EditingTest, UndoOnTheAnimationPageOnlySetsTheFlag) {
    IconRec& entry = Add(DesktopAnimationPage, L"C:\\x.ani");
    // Even with a location recorded, Undo on this page leaves the entry alone and sets the flag.
    entry.UndoLocation = L"C:\\y.ani,0";
    UndoIcon(*session_, DesktopAnimationPage, 0);
    EXPECT_TRUE(flags_.PageChanged(DesktopAnimationPage));
    EXPECT_EQ(entry.IconFile, L"C:\\x.ani");
    EXPECT_FALSE(entry.Modified);
}

TEST_F(EditingTest, RestoreDefaultStoresTheExpandedPath) {
    AddMany(DesktopIconsPage, 4);
    IconRec& myComputer = Add(DesktopIconsPage, L"C:\\mine.dll", 3, L"%SystemRoot%explorer.exe,0");
    // The default names its folder by a macro without a backslash behind it; the stored path has
    // macro and name joined properly. The replaced location goes to the undo text, so a restore
    // can itself be undone.
    RestoreDefaultIcon(*session_, DesktopIconsPage, 4);
    EXPECT_EQ(myComputer.IconFile, L"C:\\windows\\explorer.exe");
    EXPECT_EQ(myComputer.IconIndex, 0);
    EXPECT_EQ(myComputer.UndoLocation, L"C:\\mine.dll,3");
    EXPECT_TRUE(myComputer.Modified);
    EXPECT_TRUE(flags_.PageChanged(DesktopIconsPage));
}

TEST_F(EditingTest, RestoreDefaultWithoutADefaultOnlyMarksThePage) {
    IconRec& zip = Add(MiscellaneousPage, L"C:\\zip.dll", 1);
    RestoreDefaultIcon(*session_, MiscellaneousPage, 0);
    EXPECT_TRUE(flags_.PageChanged(MiscellaneousPage));
    EXPECT_FALSE(zip.Modified);
    EXPECT_EQ(zip.IconFile, L"C:\\zip.dll");
}

TEST_F(EditingTest, CursorRestoreShowsTheBuiltInPictureAndUndoBringsTheFileBack) {
    const std::wstring busy = Library(L"busy.ani");
    IconRec& wait = Add(CursorsPage, busy, 0);
    RestoreDefaultIcon(*session_, CursorsPage, 0);
    EXPECT_EQ(wait.IconFile, L"");
    // An empty path is the Windows default for a cursor. The file is recorded here without an
    // index, and splitting that text later gives index 0.
    EXPECT_EQ(wait.UndoLocation, busy);
    EXPECT_TRUE(wait.Modified);
    EXPECT_TRUE(wait.Icon) << "the built-in zicon_1";
    UndoIcon(*session_, CursorsPage, 0);
    EXPECT_EQ(wait.IconFile, busy);
    EXPECT_EQ(wait.UndoLocation, L",0");
    // Undo back to the Windows default shows the cursor's own built-in picture again, and
    // the value stays empty (the default), not a file named "%1".
    UndoIcon(*session_, CursorsPage, 0);
    EXPECT_EQ(wait.IconFile, L"");
    EXPECT_TRUE(wait.Icon);
}

// Works on the animation table: NumofAnis holds the number of records, and record k, counted from
// 1, is the pair AniIconName k and DesktopIconIndex k. The second value is the row, counted from
// 0. Value returns numbers as text, so the tests compare with "1" and the like.
class AnimationTableTest : public EditingTest {
protected:
    void SetTable(const std::vector<std::pair<std::wstring, int>>& records) {
        TRegIniFile store(lvtest::kSettingsKey);
        store.WriteInteger(kSettingsSection, L"NumofAnis", static_cast<int>(records.size()));
        for (std::size_t k = 1; k <= records.size(); ++k) {
            store.WriteString(kSettingsSection, L"AniIconName" + std::to_wstring(k), records[k - 1].first);
            store.WriteInteger(kSettingsSection, L"DesktopIconIndex" + std::to_wstring(k),
                               records[k - 1].second);
        }
    }
    std::wstring Value(const std::wstring& name) {
        return GetRegString(HKEY_CURRENT_USER, std::wstring(lvtest::kSettingsKey) + L"\\Lumivista", name);
    }
};

TEST_F(AnimationTableTest, ChangeWritesTheTableAtOnce) {
    AddMany(DesktopAnimationPage, 4);
    ApplyIconChoice(*session_, DesktopAnimationPage, 3, {L"C:\\a\\spin.ani", 5});
    EXPECT_EQ(Value(L"NumofAnis"), L"1");
    EXPECT_EQ(Value(L"AniIconName1"), L"C:\\a\\spin.ani");
    EXPECT_EQ(Value(L"DesktopIconIndex1"), L"3");
    // The table is already written, so nothing is left pending and the flag stays off, unlike on
    // the other pages.
    EXPECT_FALSE(flags_.PageChanged(DesktopAnimationPage));
    IconRec* entry = catalogue_->IconEntryAt(DesktopAnimationPage, 3);
    EXPECT_EQ(entry->IconFile, L"C:\\a\\spin.ani");
    // The chosen index 5 is dropped; an entry on this page gets 0.
    EXPECT_EQ(entry->IconIndex, 0);
    EXPECT_TRUE(entry->Modified);
    // A second animation for the same row replaces the record's file.
    ApplyIconChoice(*session_, DesktopAnimationPage, 3, {L"C:\\a\\turn.ani", 0});
    EXPECT_EQ(Value(L"NumofAnis"), L"1");
    EXPECT_EQ(Value(L"AniIconName1"), L"C:\\a\\turn.ani");
    EXPECT_EQ(companion_.calls, (std::vector<std::wstring>{L"ReloadAniIcons", L"ReloadAniIcons"}));
    EXPECT_EQ(redrawn_, (std::vector<int>{DesktopAnimationPage, DesktopAnimationPage}));
}

TEST_F(AnimationTableTest, RestoreCompactsTheTable) {
    AddMany(DesktopAnimationPage, 8);
    // The records are not in row order, and the one to be removed stands in the middle. Removing
    // row 2 moves "seven.ani" from record 3 to record 2, and the values of record 3 must be
    // deleted, not just left out of the count.
    SetTable({{L"five.ani", 5}, {L"two.ani", 2}, {L"seven.ani", 7}});
    // Set beforehand, so that finding it off below proves that the restore clears it.
    flags_.SetPageChanged(DesktopAnimationPage, true);
    RestoreDefaultIcon(*session_, DesktopAnimationPage, 2);
    EXPECT_EQ(Value(L"NumofAnis"), L"2");
    EXPECT_EQ(Value(L"AniIconName1"), L"five.ani");
    EXPECT_EQ(Value(L"DesktopIconIndex1"), L"5");
    EXPECT_EQ(Value(L"AniIconName2"), L"seven.ani");
    EXPECT_EQ(Value(L"DesktopIconIndex2"), L"7");
    EXPECT_EQ(Value(L"AniIconName3"), L"<absent>");
    EXPECT_EQ(Value(L"DesktopIconIndex3"), L"<absent>");
    EXPECT_FALSE(flags_.PageChanged(DesktopAnimationPage));
    // The order matters: the animation is removed first, then the row's own picture is asked for.
    EXPECT_EQ(companion_.calls, (std::vector<std::wstring>{L"DelAniIcon 2", L"GetIconFromList 2"}));
    EXPECT_TRUE(catalogue_->IconEntryAt(DesktopAnimationPage, 2)->Modified);
}

// The bytes of a 16 x 16 icon file of one colour.
std::string SolidIconFile(COLORREF colour) {
    std::string file;
    // Appends the lowest bytes of v, lowest first: put(22, 4) writes 16 00 00 00 in hexadecimal.
    auto put = [&file](std::uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i)
            file.push_back(char(v >> (8 * i)));
    };
    // 40 bytes of header, 1024 of colour and 64 of mask make 1128. A mask row is 16 bits, padded
    // to 4 bytes.
    const std::uint32_t imageBytes = 40 + 16 * 16 * 4 + 16 * 4;
    put(0, 2), put(1, 2), put(1, 2);                                     // header: one icon
    put(16, 1), put(16, 1), put(0, 1), put(0, 1), put(1, 2), put(32, 2); // entry
    // The image begins at 22, behind the 6-byte header and one 16-byte entry.
    put(imageBytes, 4), put(22, 4);
    // The height is 32 because an icon's header counts the colour rows and the mask rows together.
    put(40, 4), put(16, 4), put(32, 4), put(1, 2), put(32, 2); // BITMAPINFOHEADER
    for (int i = 0; i < 6; ++i)
        put(0, 4);
    // A COLORREF has red in its lowest byte, the pixel has blue there, so the channels are put in
    // place one by one. Red gives 0xFFFF0000, opaque.
    for (int i = 0; i < 16 * 16; ++i)
        put(0xFF000000u | (GetRValue(colour) << 16) | (GetGValue(colour) << 8) | GetBValue(colour), 4);
    for (int i = 0; i < 16; ++i)
        put(0, 4); // the mask: all shown
    return file;
}

// Restore asks the library for the row's own picture again. When the item is not handed
// over (here the library writes nothing), the files left in the home directory are another
// item's: the row keeps what it showed.
TEST_F(AnimationTableTest, RestoreTakesNoPictureOfAnotherItem) {
    AddMany(DesktopAnimationPage, 4);
    // Both files are there before the call, as if left by an earlier item; the companion here only
    // records its calls and writes neither.
    folder_.WriteFile(L"TempIcon.ico", SolidIconFile(RGB(255, 0, 0)));
    folder_.WriteFile(L"TempIcon.txt", "Another item\r\n");
    ASSERT_TRUE(lv::IsFile(folder_ / L"TempIcon.ico"));
    RestoreDefaultIcon(*session_, DesktopAnimationPage, 2);
    EXPECT_EQ(companion_.calls, (std::vector<std::wstring>{L"DelAniIcon 2", L"GetIconFromList 2"}));
    const IconRec* entry = catalogue_->IconEntryAt(DesktopAnimationPage, 2);
    EXPECT_FALSE(entry->Icon) << "the row took the picture of the item handed over before";
    EXPECT_TRUE(entry->Modified);
}

TEST_F(AnimationTableTest, RestoreDropsEveryRecordOfTheRow) {
    AddMany(DesktopAnimationPage, 8);
    // Row 2 has records on both sides of row 4's. Removing just the first match would leave
    // "c.ani" behind; dropping both moves "b.ani" to record 1.
    SetTable({{L"a.ani", 2}, {L"b.ani", 4}, {L"c.ani", 2}});
    RestoreDefaultIcon(*session_, DesktopAnimationPage, 2);
    EXPECT_EQ(Value(L"NumofAnis"), L"1");
    EXPECT_EQ(Value(L"AniIconName1"), L"b.ani");
    EXPECT_EQ(Value(L"AniIconName2"), L"<absent>");
    EXPECT_EQ(Value(L"AniIconName3"), L"<absent>");
}

TEST_F(AnimationTableTest, RestoreOfARowWithoutRecordKeepsTheTable) {
    // The only record belongs to row 1, so restoring row 6 finds no match and must not lower the
    // count.
    SetTable({{L"a.ani", 1}});
    RestoreDefaultIcon(*session_, DesktopAnimationPage, 6);
    EXPECT_EQ(Value(L"NumofAnis"), L"1");
    EXPECT_EQ(Value(L"AniIconName1"), L"a.ani");
}

} // namespace
