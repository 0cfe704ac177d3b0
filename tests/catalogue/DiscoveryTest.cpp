/*
 * Checks what discovery puts on each icon page for a given state of registry, files and options. A
 * test writes its registry values or changes the options, calls Run, and then compares rows,
 * pictures or check boxes with what it expects. Several tests call Run more than once; each call
 * starts with a new catalogue, but registry values, files and options carry over, so these tests
 * undo or overwrite what the previous pass left. Expected locations appear in two forms: real
 * paths under the scratch Windows directory, and texts that keep macros such as "%SystemRoot%".
 */
#include "DiscoveryFixture.h"
#include "base/FileSystem.h"
#include "catalogue/HandOverFiles.h"
#include "catalogue/RecordedDefaults.h"
#include "support/ScratchFolder.h"
#include "support/ScratchRegistry.h"

#include <gtest/gtest.h>

namespace {

using namespace lvtest;

// Three places are searched in order: the user's Explorer override, the user's class, and the
// machine's class. The first non-empty text wins. Each place gets a different index, so a wrong
// winner shows up in the number as well as in the path.
TEST_F(DiscoveryTest, DesktopIconsComeFromTheFirstHomeWithText) {
    // Recycle Bin: only in HKEY_CLASSES_ROOT, from the values "Full" and "Empty".
    const std::wstring recycle = std::wstring(L"CLSID\\") + kRecycleBin + L"\\DefaultIcon";
    // A decoy: the unnamed value must not reach either Recycle Bin row, so index 9 appears nowhere
    // below.
    SetRegString(HKEY_CLASSES_ROOT, recycle, L"", L"c:\\bin\\wrong.ico,9");
    SetRegString(HKEY_CLASSES_ROOT, recycle, L"Full", L"c:\\bin\\full.ico,0");
    SetRegString(HKEY_CLASSES_ROOT, recycle, L"Empty", L"c:\\bin\\empty.ico,1");
    // My Computer: the per-user override wins over the machine's class.
    SetRegString(HKEY_CURRENT_USER, kUserExplorer + std::wstring(kMyComputer) + L"\\defaulticon", L"",
                 L"c:\\user\\computer.ico,2");
    // This loses to the override, and the Windows default of My Computer also stays as it was,
    // unlike that of Internet further down.
    SetRegString(HKEY_CLASSES_ROOT, L"CLSID\\" + std::wstring(kMyComputer) + L"\\defaulticon", L"",
                 L"c:\\machine\\computer.ico,1");
    // Network Neighborhood: an empty override does not stop the search; the per-user class wins.
    SetRegString(HKEY_CURRENT_USER, kUserExplorer + std::wstring(kNetwork) + L"\\defaulticon", L"", L"");
    // The search passes the empty override and stops here, so the row gets "c:\classes\net.ico"
    // with index 5, and index 6 of the machine's class is never used.
    SetRegString(HKEY_CURRENT_USER, kUserClasses + std::wstring(kNetwork) + L"\\defaulticon", L"",
                 L"c:\\classes\\net.ico,5");
    SetRegString(HKEY_CLASSES_ROOT, L"CLSID\\" + std::wstring(kNetwork) + L"\\defaulticon", L"",
                 L"c:\\machine\\net.ico,6");
    // Internet: an override key without a value; the machine's class is used, and refines
    // the Windows default.
    SetRegString(HKEY_CURRENT_USER, kUserExplorer + std::wstring(kInternet) + L"\\defaulticon", L"Other",
                 L"x");
    // This one text serves twice: split into file and index 3 for the current icon, and whole as
    // the Windows default.
    SetRegString(HKEY_CLASSES_ROOT, L"CLSID\\" + std::wstring(kInternet) + L"\\defaulticon", L"",
                 L"c:\\machine\\ie.ico,3");
    Run();
    // Rows with an empty file and index 0 are those for which the test registered nothing.
    // BriefCase is the exception: without a registration it still gets a file, directly in the
    // Windows directory, while its default names the system folder.
    ExpectPage(
        lv::DesktopIconsPage,
        {
            {L"Recycle Bin Full", L"c:\\bin\\full.ico", 0, L"%SystemRoot%%SystemDir%shell32.dll,32"},
            {L"Recycle Bin Empty", L"c:\\bin\\empty.ico", 1, L"%SystemRoot%%SystemDir%shell32.dll,31"},
            {L"Microsoft Network", L"", 0, L"%Program%The Microsoft Network\\Mosstub.dll,0"},
            {L"Inbox", L"", 0, L"%SystemRoot%%SystemDir%mapi32.dll,3"},
            {L"My Computer", L"c:\\user\\computer.ico", 2, L"%SystemRoot%explorer.exe,0"},
            {L"Network Neighborhood", L"c:\\classes\\net.ico", 5, L"%SystemRoot%%SystemDir%shell32.dll,17"},
            {L"Internet", L"c:\\machine\\ie.ico", 3, L"c:\\machine\\ie.ico,3"},
            {L"BriefCase", windowsDir + L"\\syncui.dll", 0, L"%SystemRoot%%SystemDir%syncui.dll,0"},
            {L"Setup the Microsoft Network", L"", 0, L"%SystemRoot%%SystemDir%Shell32.Dll,21"},
            {L"My Documents", L"", 0, L"%SystemRoot%%SystemDir%mydocs.dll,0"},
        });
    // An entry found nowhere shows the program's own picture.
    EXPECT_NE(catalogue->PictureOf(lv::DesktopIconsPage, *catalogue->IconEntryAt(lv::DesktopIconsPage, 2)),
              nullptr);
}

// With no Shell Icons key in the scratch registry, each Start bar and drive row falls back to the
// Shell32 file, with its own icon number as the index.
TEST_F(DiscoveryTest, ShellIconPagesWithoutTheShellIconsKey) {
    Run();
    // The current location is a real path, while the Windows default keeps its macros. The prefix
    // below ends in a comma, so a row only adds its number.
    const std::wstring s = Shell32();
    const std::wstring d = L"%SystemRoot%%SystemDir%Shell32.Dll,";
    ExpectPage(lv::StartBarPage, {
                                     {L"Programs", s, 19, d + L"19"},
                                     {L"Documents", s, 20, d + L"20"},
                                     {L"Settings", s, 21, d + L"21"},
                                     {L"Find", s, 22, d + L"22"},
                                     {L"Help", s, 23, d + L"23"},
                                     {L"Run", s, 24, d + L"24"},
                                     {L"Suspend", s, 25, d + L"25"},
                                     {L"Undock", s, 26, d + L"26"},
                                     {L"Shut Down", s, 27, d + L"27"},
                                     {L"Log Off Windows", s, 44, d + L"44"},
                                     {L"Favorites", s, 43, d + L"43"},
                                 });
    // The fractions are written as escapes, so the expected names do not depend on the encoding of
    // the source file.
    ExpectPage(lv::DrivesPage, {
                                   {L"Floppy Drive 5\u00BC", s, 5, d + L"5"},
                                   {L"Floppy Drive 3\u00BD", s, 6, d + L"6"},
                                   {L"Removeable Drive", s, 7, d + L"7"},
                                   {L"Hard Drive", s, 8, d + L"8"},
                                   {L"Network Drive", s, 9, d + L"9"},
                                   {L"Network Drive Offline", s, 10, d + L"10"},
                                   {L"CD-Rom Drive", s, 11, d + L"11"},
                                   {L"RAM Drive", s, 12, d + L"12"},
                               });
    // Without the Explorer key the Shell Icons items of the Folders and Miscellaneous pages
    // are left out; the class items, and Zip Archive, are always listed.
    ExpectPage(lv::FoldersPage, {
                                    {L"Dial-Up Network", L"", 0, d + L"33"},
                                    {L"Control Panel", L"", 0, d + L"-137"},
                                    {L"Printers", L"", 0, d + L"-138"},
                                    {L"URL History", L"", 0, L"%SystemRoot%%SystemDir%SHDOCVW.DLL,-20780"},
                                });
    ExpectPage(lv::MiscellaneousPage, {{L"Zip Archive", L"", 0, L""}});
}

// Value names under Shell Icons are icon numbers written as text. The mere existence of the key
// adds the Shell Icons rows to the Folders and Miscellaneous pages, and the values then decide
// single rows: text replaces the location, while an empty or non-text value leaves the Shell32
// fallback.
TEST_F(DiscoveryTest, ShellIconValuesAndTheExplorerKey) {
    // Number 19 is Programs, the first row of the Start bar. The text splits into
    // "c:\i\programs.ico" and index 4.
    SetRegString(HKEY_LOCAL_MACHINE, kShellIcons, L"19", L"c:\\i\\programs.ico,4");
    SetRegString(HKEY_LOCAL_MACHINE, kShellIcons, L"43", L"");
    // Macros in a value are kept as written in the entry: Closed Folder shows them in its file
    // with index 40, while its Windows default still ends in 3.
    SetRegString(HKEY_LOCAL_MACHINE, kShellIcons, L"3", L"%SystemRoot%%SystemDir%shell32.dll,40");
    // Open Folder therefore keeps index 4 in Shell32; the 12 must not turn up anywhere.
    SetRegDWord(HKEY_LOCAL_MACHINE, kShellIcons, L"4", 12); // not text: as if absent
    // The quotation marks stay part of the file text, and the index after them is still split off.
    SetRegString(HKEY_LOCAL_MACHINE, kShellIcons, L"0", L"\"c:\\my icons\\d.ico\",1");
    SetRegString(HKEY_CLASSES_ROOT, L".zip\\defaulticon", L"", L"c:\\zip.dll,2");
    // A class that names an icon is what makes the Favorites row appear, as the last one on the
    // Folders page.
    SetRegString(HKEY_CLASSES_ROOT, L"CLSID\\" + std::wstring(kFavorites) + L"\\defaulticon", L"",
                 L"c:\\fav.ico,0");
    // The user's class comes before the machine's class here too, so Control Panel ends up with
    // index 1 and not 2.
    SetRegString(HKEY_CURRENT_USER, kUserClasses + std::wstring(kControlPanel) + L"\\defaulticon", L"",
                 L"c:\\user\\cp.ico,1");
    SetRegString(HKEY_CLASSES_ROOT, L"CLSID\\" + std::wstring(kControlPanel) + L"\\defaulticon", L"",
                 L"c:\\machine\\cp.ico,2");
    Run();
    const std::wstring s = Shell32();
    const std::wstring d = L"%SystemRoot%%SystemDir%Shell32.Dll,";
    EXPECT_EQ(catalogue->IconEntryAt(lv::StartBarPage, 0)->IconFile, L"c:\\i\\programs.ico");
    EXPECT_EQ(catalogue->IconEntryAt(lv::StartBarPage, 0)->IconIndex, 4);
    // Row 10 is number 43, whose value is empty, so both the path and the index come from the
    // fallback.
    EXPECT_EQ(catalogue->IconEntryAt(lv::StartBarPage, 10)->IconFile, s)
        << "an empty value: the Shell32 path";
    EXPECT_EQ(catalogue->IconEntryAt(lv::StartBarPage, 10)->IconIndex, 43);
    // Three Shell Icons rows come first, then the four class rows listed without the key as well,
    // then Favorites: eight in all.
    ExpectPage(lv::FoldersPage, {
                                    {L"Closed Folder", L"%SystemRoot%%SystemDir%shell32.dll", 40, d + L"3"},
                                    {L"Open Folder", s, 4, d + L"4"},
                                    {L"Program Group", s, 36, d + L"36"},
                                    {L"Dial-Up Network", L"", 0, d + L"33"},
                                    {L"Control Panel", L"c:\\user\\cp.ico", 1, d + L"-137"},
                                    {L"Printers", L"", 0, d + L"-138"},
                                    {L"URL History", L"", 0, L"%SystemRoot%%SystemDir%SHDOCVW.DLL,-20780"},
                                    {L"Favorites", L"c:\\fav.ico", 0, d + L"-173"},
                                });
    // Only number 0 has a value, so the other Shell Icons rows point to Shell32 with their own
    // numbers. Zip Archive has no Windows default, whether or not its class is registered.
    ExpectPage(lv::MiscellaneousPage, {
                                          {L"Default Icon", L"\"c:\\my icons\\d.ico\"", 1, d + L"0"},
                                          {L"Default Document", s, 1, d + L"1"},
                                          {L"Application", s, 2, d + L"2"},
                                          {L"Entire Network", s, 13, d + L"13"},
                                          {L"Workgroup", s, 18, d + L"18"},
                                          {L"Share", s, 28, d + L"28"},
                                          {L"Shortcut", s, 29, d + L"29"},
                                          {L"Desktop", s, 34, d + L"34"},
                                          {L"Audio Card", s, 40, d + L"40"},
                                          {L"Zip Archive", L"c:\\zip.dll", 2, L""},
                                      });
}

// An empty class value must count the same as no class at all; only text adds the row.
TEST_F(DiscoveryTest, FavoritesFolderOnlyWhenItsClassNamesAnIcon) {
    // The empty value changes no icon. It is there to create the key, which brings the three Shell
    // Icons rows: 3 + 4 class rows make 7, and Favorites makes 8.
    SetRegString(HKEY_LOCAL_MACHINE, kShellIcons, L"3", L"");
    struct Case {
        const char* name;
        HKEY root;
        std::wstring key;
        // The loop decides by the null root whether to register something.
        std::wstring value; // empty key: nothing registered
        int folders;
    };
    const Case cases[] = {
        {"not registered", nullptr, L"", L"", 7},
        {"registered without a value", HKEY_CLASSES_ROOT,
         L"CLSID\\" + std::wstring(kFavorites) + L"\\defaulticon", L"", 7},
        {"per-user class only", HKEY_CURRENT_USER, kUserClasses + std::wstring(kFavorites) + L"\\defaulticon",
         L"c:\\u.ico,1", 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.root)
            SetRegString(c.root, c.key, L"", c.value);
        // Runs after the registration of this case, since discovery reads the registry only as it
        // stands at the call.
        Run();
        EXPECT_EQ(catalogue->Count(lv::FoldersPage), c.folders);
        // Index 99 lies beyond the end and yields the last entry. Favorites is added last, so this
        // tells whether it is there without knowing the row number.
        EXPECT_EQ(catalogue->IconEntryAt(lv::FoldersPage, 99)->Name,
                  c.folders == 8 ? L"Favorites" : L"URL History");
        // Removes this case's key, so that it cannot add the Favorites row in the next one.
        if (c.root)
            RegDeleteTreeW(c.root, c.key.c_str());
    }
}

// The Start bar depends on the file being present, the drives page does not.
TEST_F(DiscoveryTest, MissingShell32FileLeavesTheStartBarEmpty) {
    // Asserted, because with the fixture's copy still in place the test would check the ordinary
    // case instead.
    ASSERT_TRUE(DeleteFileW(Shell32().c_str()));
    Run();
    EXPECT_EQ(catalogue->Count(lv::StartBarPage), 0);
    EXPECT_EQ(catalogue->Count(lv::DrivesPage), 8) << "the drives are listed all the same";
    EXPECT_EQ(catalogue->IconEntryAt(lv::DrivesPage, 0)->IconFile, Shell32());
    // A path to a file that does not exist gives no picture. This differs from an empty path, for
    // which the program's own picture is shown.
    EXPECT_EQ(catalogue->PictureOf(lv::DrivesPage, *catalogue->IconEntryAt(lv::DrivesPage, 0)), nullptr);
}

// "%SystemDir%" is "System" on Windows 98 and "System32" on the NT family, for the Shell32
// path and for the pictures of locations written with the macros.
TEST_F(DiscoveryTest, SystemFolderFollowsTheWindowsVersion) {
    // Number 8 is Hard Drive, row 3 of the drives page. Its text uses the macros, so its picture
    // loads only if they lead to the folder that holds the copy.
    SetRegString(HKEY_LOCAL_MACHINE, kShellIcons, L"8", L"%SystemRoot%%SystemDir%shell32.dll,3");
    struct Case {
        const char* name;
        bool nt;
        std::wstring shell32;
    };
    // The order matters: the fixture puts the file into "System32", which the first case needs and
    // the second case deletes.
    const Case cases[] = {
        {"Windows XP", true, windowsDir + L"\\System32\\Shell32.Dll"},
        {"Windows 98", false, windowsDir + L"\\System\\Shell32.Dll"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Resets all version flags before setting two of them, so the Windows 98 pass keeps
        // nothing from the XP pass. Run hands the resulting NT flag to the catalogue as well.
        options.version = {};
        options.version.isWin2000XP = c.nt;
        options.version.isWinXP = c.nt;
        // Only the 98 system folder holds the file on the second pass.
        if (!c.nt) {
            lvtest::CopyFileTo(lvtest::OwnProgramPath(), c.shell32);
            // With this copy gone, a lookup that still went to "System32" would find no file, and
            // the checks below would fail.
            DeleteFileW(Shell32().c_str());
        }
        Run();
        EXPECT_EQ(catalogue->Count(lv::StartBarPage), 11);
        // The fallback path is already expanded for the version, whereas the Hard Drive row below
        // keeps its macros until its picture is loaded.
        EXPECT_EQ(catalogue->IconEntryAt(lv::DrivesPage, 0)->IconFile, c.shell32);
        const lv::IconRec& hard = *catalogue->IconEntryAt(lv::DrivesPage, 3);
        EXPECT_EQ(hard.IconFile, L"%SystemRoot%%SystemDir%shell32.dll");
        EXPECT_EQ(hard.IconIndex, 3);
        EXPECT_NE(catalogue->PictureOf(lv::DrivesPage, hard), nullptr)
            << "loaded from " << testing::PrintToString(c.shell32);
    }
}

// Covers text, empty text and a value of the wrong type. A row without a usable value has an empty
// file and its position counted from 1 as index, so Busy has 1 and Link Select has 15.
TEST_F(DiscoveryTest, CursorsWithAndWithoutValues) {
    // A path without a comma and number gets index 0, so Normal Select shows 0 and not its
    // position 3.
    SetRegString(HKEY_CURRENT_USER, kCursors, L"Arrow", L"c:\\cursors\\arrow.cur");
    SetRegString(HKEY_CURRENT_USER, kCursors, L"wait", L"");
    // Not text, so it counts as absent: the number 3 reaches no row.
    SetRegDWord(HKEY_CURRENT_USER, kCursors, L"hand", 3);
    Run();
    ExpectPage(lv::CursorsPage, {
                                    {L"Busy", L"", 1, L""},
                                    {L"Working in Background", L"", 2, L""},
                                    {L"Normal Select", L"c:\\cursors\\arrow.cur", 0, L""},
                                    {L"Precision Select", L"", 4, L""},
                                    {L"Help Select", L"", 5, L""},
                                    {L"Text Select", L"", 6, L""},
                                    {L"Unavailable", L"", 7, L""},
                                    {L"Move", L"", 8, L""},
                                    {L"Diagonal Resize NESW", L"", 9, L""},
                                    {L"Vertical Resize", L"", 10, L""},
                                    {L"Diagonal Resize NWSE", L"", 11, L""},
                                    {L"Horizontal Resize", L"", 12, L""},
                                    {L"Alternate Select", L"", 13, L""},
                                    {L"Handwriting", L"", 14, L""},
                                    {L"Link Select", L"", 15, L""},
                                });
    // Each cursor without a value shows its own built-in Windows default picture.
    for (int row : {0, 1, 14}) {
        SCOPED_TRACE(row);
        EXPECT_NE(catalogue->PictureOf(lv::CursorsPage, *catalogue->IconEntryAt(lv::CursorsPage, row)),
                  nullptr);
    }
}

// Each box has three states: no value when the class is missing, true when its icon is "%1", and
// false for anything else.
TEST_F(DiscoveryTest, InterfaceCheckBoxesAreReadNotWritten) {
    Run();
    EXPECT_FALSE(boxes.icoPictures.has_value()) << "no icofile class: the box is left alone";
    EXPECT_FALSE(boxes.bmpPictures.has_value());
    SetRegString(HKEY_CLASSES_ROOT, L"icofile\\DefaultIcon", L"", L"%1");
    SetRegString(HKEY_CLASSES_ROOT, L"Paint.Picture\\DefaultIcon", L"", L"c:\\paint.exe,1");
    // The boxes hold the result of the last pass only, so a changed registry needs a new one.
    Run();
    EXPECT_EQ(boxes.icoPictures, std::optional<bool>(true));
    EXPECT_EQ(boxes.bmpPictures, std::optional<bool>(false));
    // The value that made the box false must still be there, which shows that reading the state
    // did not rewrite the class.
    EXPECT_EQ(lvtest::GetRegString(HKEY_CLASSES_ROOT, L"Paint.Picture\\DefaultIcon", L""),
              L"c:\\paint.exe,1");
    // Only the "DefaultIcon" subkey goes; "Paint.Picture" itself remains. That is why the result
    // stays false and does not return to having no value.
    RegDeleteTreeW(HKEY_CLASSES_ROOT, L"Paint.Picture\\DefaultIcon");
    Run();
    EXPECT_EQ(boxes.bmpPictures, std::optional<bool>(false)) << "the class opens, its icon is not \"%1\"";
}

// Each pair is a page number and its row count. Page 4 has 4 rows and page 5 has 1 because there
// is no Shell Icons key, and pages 7 and 8 are reported although they are empty.
TEST_F(DiscoveryTest, PagesAreReportedInOrder) {
    std::vector<std::pair<int, int>> seen;
    // The callback holds a reference to the local list, so the list has to exist for as long as
    // Run may call it.
    options.pageDone = [&](lv::IconPage page, int count) { seen.emplace_back(page, count); };
    Run();
    const std::vector<std::pair<int, int>> expected = {{1, 10}, {2, 11}, {3, 8}, {4, 4},
                                                       {5, 1},  {6, 15}, {7, 0}, {8, 0}};
    EXPECT_EQ(seen, expected);
}

// Desktop items are handed over one by one through the companion library.
class FakeDesktop : public lv::DesktopIconSource {
public:
    // The folder must be the home directory that Run gives to the catalogue, because the hand-over
    // files are picked up there.
    explicit FakeDesktop(std::wstring home) : home_(std::move(home)) {}
    // Imitates the companion: every call overwrites the same icon file and the same name file. The
    // caller must therefore take both before it asks for the next item.
    void GetIconFromList(int index) override {
        calls.push_back(index);
        // Each item gets its own shade of red: item 0 has 0, item 1 has 10 and item 2 has 20.
        std::string icon = lvtest::MakeIconFileBytes(RGB(10 * index, 0, 0));
        lvtest::WriteBytes(home_ + L"\\TempIcon.ico", icon);
        // The first line of this file becomes the name of the entry; the line end is not part of
        // it.
        lvtest::WriteBytes(home_ + L"\\TempIcon.txt", "Item " + std::to_string(index) + "\r\n");
    }
    std::vector<int> calls;

private:
    std::wstring home_;
};

// The page is filled only if no argument is "/a", in either case and at any position, and faster
// loading is off. Otherwise the companion must not be asked at all.
TEST_F(DiscoveryTest, DesktopAnimationThroughTheCompanion) {
    FakeDesktop desktop(home);
    // The options hold a plain pointer to this local object, so it has to outlive every Run below.
    options.desktopIcons = &desktop;
    options.desktopItemCount = [] { return 3; };
    struct Case {
        const char* name;
        std::vector<std::wstring> arguments;
        bool loadFaster;
        int entries;
    };
    const Case cases[] = {
        {"listed", {L"/p", L"7"}, false, 3},
        {"/a", {L"/a"}, false, 0},
        {"/A in a later position", {L"/s", L"/A"}, false, 0},
        {"faster load", {}, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One fake serves all the cases, so its record is emptied to count the calls of this pass
        // alone.
        desktop.calls.clear();
        options.arguments = c.arguments;
        options.loadFaster = c.loadFaster;
        Run();
        // Stops the test on a wrong count, because the loop below dereferences the entries.
        ASSERT_EQ(catalogue->Count(lv::DesktopAnimationPage), c.entries);
        EXPECT_EQ(desktop.calls.size(), static_cast<std::size_t>(c.entries));
        for (int j = 0; j < c.entries; ++j) {
            const lv::IconRec& entry = *catalogue->IconEntryAt(lv::DesktopAnimationPage, j);
            EXPECT_EQ(entry.Name, L"Item " + std::to_wstring(j));
            EXPECT_EQ(entry.IconFile, home + L"\\TempIcon.ico");
            EXPECT_EQ(entry.IconIndex, 0);
            // For a handed-over item the Windows default is the location as passed, here without
            // an index.
            EXPECT_EQ(entry.DefaultLocation, home + L"\\TempIcon.ico");
            // All three entries name the same file, which at the end holds the picture of item 2.
            // Only a picture kept in the entry can still show items 0 and 1.
            EXPECT_TRUE(entry.Icon) << "taken before the next item overwrites the file";
        }
    }
}

} // namespace
