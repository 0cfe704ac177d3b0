#include "catalogue/Discovery.h"

#include "TestIcons.h"
#include "base/FileUtils.h"
#include "catalogue/HandOverFiles.h"
#include "catalogue/RecordedDefaults.h"
#include "support/ScratchFolder.h"
#include "support/ScratchRegistry.h"

#include <gtest/gtest.h>

namespace {

using lvtest::SetRegDWord;
using lvtest::SetRegString;

constexpr const wchar_t* kRecycleBin = L"{645FF040-5081-101B-9F08-00AA002F954E}";
constexpr const wchar_t* kMyComputer = L"{20D04FE0-3AEA-1069-A2D8-08002B30309D}";
constexpr const wchar_t* kNetwork = L"{208D2C60-3AEA-1069-A2D7-08002B30309D}";
constexpr const wchar_t* kInternet = L"{871C5380-42A0-1069-A2EA-08002B30309D}";
constexpr const wchar_t* kFavorites = L"{1A9BA3A0-143A-11CF-8350-444553540000}";
constexpr const wchar_t* kControlPanel = L"{21EC2020-3AEA-1069-A2DD-08002B30309D}";
constexpr const wchar_t* kUserExplorer = L"Software\\microsoft\\windows\\currentversion\\explorer\\CLSID\\";
constexpr const wchar_t* kUserClasses = L"Software\\Classes\\CLSID\\";
constexpr const wchar_t* kShellIcons = L"software\\microsoft\\windows\\currentversion\\Explorer\\Shell Icons";
constexpr const wchar_t* kCursors = L"control panel\\Cursors";

struct Expected {
    std::wstring name;
    std::wstring file;
    int index;
    std::wstring windowsDefault;
};

// HKEY_CLASSES_ROOT and HKEY_LOCAL_MACHINE are scratch keys; the per-user keys discovery
// reads from HKEY_CURRENT_USER are removed before and after each test. The Windows directory
// is a scratch folder whose "System32\Shell32.Dll" is a copy of this test program (a file
// with icons of its own).
class DiscoveryTest : public ::testing::Test {
protected:
    DiscoveryTest() {
        registry.Redirect(HKEY_CLASSES_ROOT);
        registry.Redirect(HKEY_LOCAL_MACHINE);
        ClearUserKeys();
        windowsDir = root / L"Windows";
        home = root / L"Home";
        CreateDirectoryW(windowsDir.c_str(), nullptr);
        CreateDirectoryW(home.c_str(), nullptr);
        lvtest::CopyFileTo(lvtest::OwnProgramPath(), Shell32());
        options.version.isWin2000XP = true;
        options.version.isWinXP = true;
        options.systemWindowsDir = windowsDir;
        options.desktopItemCount = [] { return 0; };
    }
    ~DiscoveryTest() override { ClearUserKeys(); }

    static void ClearUserKeys() {
        for (const wchar_t* id : {kRecycleBin, kMyComputer, kNetwork, kInternet, kFavorites, kControlPanel}) {
            RegDeleteTreeW(HKEY_CURRENT_USER, (std::wstring(kUserExplorer) + id).c_str());
            RegDeleteTreeW(HKEY_CURRENT_USER, (std::wstring(kUserClasses) + id).c_str());
        }
        for (const wchar_t* value : {L"Arrow", L"wait", L"hand"})
            RegDeleteKeyValueW(HKEY_CURRENT_USER, kCursors, value);
    }

    std::wstring Shell32() const { return windowsDir + L"\\System32\\Shell32.Dll"; }

    lv::IconCatalogue& Run() {
        lv::IconCatalogueSetup setup;
        setup.paths = {windowsDir, root / L"Program Files", options.version.IsNTFamily()};
        setup.homeDir = home;
        catalogue = std::make_unique<lv::IconCatalogue>(setup);
        boxes = lv::DiscoverCurrentIcons(*catalogue, options);
        return *catalogue;
    }

    void ExpectPage(lv::IconPage page, const std::vector<Expected>& expected) {
        SCOPED_TRACE(testing::Message() << "page " << page);
        ASSERT_EQ(catalogue->Count(page), static_cast<int>(expected.size()));
        for (std::size_t i = 0; i < expected.size(); ++i) {
            SCOPED_TRACE(testing::Message() << "row " << i);
            const lv::IconRec& entry = *catalogue->IconEntryAt(page, static_cast<int>(i));
            EXPECT_EQ(entry.Name, expected[i].name);
            EXPECT_EQ(entry.IconFile, expected[i].file);
            EXPECT_EQ(entry.IconIndex, expected[i].index);
            EXPECT_EQ(entry.DefaultLocation, expected[i].windowsDefault);
            EXPECT_FALSE(entry.Modified);
            EXPECT_TRUE(entry.UndoLocation.empty());
        }
    }

    lvtest::ScratchRegistry registry;
    lvtest::ScratchFolder root;
    std::wstring windowsDir;
    std::wstring home;
    lv::DiscoveryOptions options;
    std::unique_ptr<lv::IconCatalogue> catalogue;
    lv::InterfaceCheckBoxes boxes;
};

TEST_F(DiscoveryTest, DesktopIconsComeFromTheFirstHomeWithText) {
    // Recycle Bin: only in HKEY_CLASSES_ROOT, from the values "Full" and "Empty".
    const std::wstring recycle = std::wstring(L"CLSID\\") + kRecycleBin + L"\\DefaultIcon";
    SetRegString(HKEY_CLASSES_ROOT, recycle, L"", L"c:\\bin\\wrong.ico,9");
    SetRegString(HKEY_CLASSES_ROOT, recycle, L"Full", L"c:\\bin\\full.ico,0");
    SetRegString(HKEY_CLASSES_ROOT, recycle, L"Empty", L"c:\\bin\\empty.ico,1");
    // My Computer: the per-user override wins over the machine's class.
    SetRegString(HKEY_CURRENT_USER, kUserExplorer + std::wstring(kMyComputer) + L"\\defaulticon", L"",
                 L"c:\\user\\computer.ico,2");
    SetRegString(HKEY_CLASSES_ROOT, L"CLSID\\" + std::wstring(kMyComputer) + L"\\defaulticon", L"",
                 L"c:\\machine\\computer.ico,1");
    // Network Neighborhood: an empty override does not stop the search; the per-user class wins.
    SetRegString(HKEY_CURRENT_USER, kUserExplorer + std::wstring(kNetwork) + L"\\defaulticon", L"", L"");
    SetRegString(HKEY_CURRENT_USER, kUserClasses + std::wstring(kNetwork) + L"\\defaulticon", L"",
                 L"c:\\classes\\net.ico,5");
    SetRegString(HKEY_CLASSES_ROOT, L"CLSID\\" + std::wstring(kNetwork) + L"\\defaulticon", L"",
                 L"c:\\machine\\net.ico,6");
    // Internet: an override key without a value; the machine's class is used, and refines
    // the Windows default.
    SetRegString(HKEY_CURRENT_USER, kUserExplorer + std::wstring(kInternet) + L"\\defaulticon", L"Other",
                 L"x");
    SetRegString(HKEY_CLASSES_ROOT, L"CLSID\\" + std::wstring(kInternet) + L"\\defaulticon", L"",
                 L"c:\\machine\\ie.ico,3");
    Run();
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

TEST_F(DiscoveryTest, ShellIconPagesWithoutTheShellIconsKey) {
    Run();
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

TEST_F(DiscoveryTest, ShellIconValuesAndTheExplorerKey) {
    SetRegString(HKEY_LOCAL_MACHINE, kShellIcons, L"19", L"c:\\i\\programs.ico,4");
    SetRegString(HKEY_LOCAL_MACHINE, kShellIcons, L"43", L"");
    SetRegString(HKEY_LOCAL_MACHINE, kShellIcons, L"3", L"%SystemRoot%%SystemDir%shell32.dll,40");
    SetRegDWord(HKEY_LOCAL_MACHINE, kShellIcons, L"4", 12); // not text: as if absent
    SetRegString(HKEY_LOCAL_MACHINE, kShellIcons, L"0", L"\"c:\\my icons\\d.ico\",1");
    SetRegString(HKEY_CLASSES_ROOT, L".zip\\defaulticon", L"", L"c:\\zip.dll,2");
    SetRegString(HKEY_CLASSES_ROOT, L"CLSID\\" + std::wstring(kFavorites) + L"\\defaulticon", L"",
                 L"c:\\fav.ico,0");
    SetRegString(HKEY_CURRENT_USER, kUserClasses + std::wstring(kControlPanel) + L"\\defaulticon", L"",
                 L"c:\\user\\cp.ico,1");
    SetRegString(HKEY_CLASSES_ROOT, L"CLSID\\" + std::wstring(kControlPanel) + L"\\defaulticon", L"",
                 L"c:\\machine\\cp.ico,2");
    Run();
    const std::wstring s = Shell32();
    const std::wstring d = L"%SystemRoot%%SystemDir%Shell32.Dll,";
    EXPECT_EQ(catalogue->IconEntryAt(lv::StartBarPage, 0)->IconFile, L"c:\\i\\programs.ico");
    EXPECT_EQ(catalogue->IconEntryAt(lv::StartBarPage, 0)->IconIndex, 4);
    EXPECT_EQ(catalogue->IconEntryAt(lv::StartBarPage, 10)->IconFile, s)
        << "an empty value: the Shell32 path";
    EXPECT_EQ(catalogue->IconEntryAt(lv::StartBarPage, 10)->IconIndex, 43);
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

TEST_F(DiscoveryTest, FavoritesFolderOnlyWhenItsClassNamesAnIcon) {
    SetRegString(HKEY_LOCAL_MACHINE, kShellIcons, L"3", L"");
    struct Case {
        const char* name;
        HKEY root;
        std::wstring key;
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
        Run();
        EXPECT_EQ(catalogue->Count(lv::FoldersPage), c.folders);
        EXPECT_EQ(catalogue->IconEntryAt(lv::FoldersPage, 99)->Name,
                  c.folders == 8 ? L"Favorites" : L"URL History");
        if (c.root)
            RegDeleteTreeW(c.root, c.key.c_str());
    }
}

TEST_F(DiscoveryTest, MissingShell32FileLeavesTheStartBarEmpty) {
    ASSERT_TRUE(DeleteFileW(Shell32().c_str()));
    Run();
    EXPECT_EQ(catalogue->Count(lv::StartBarPage), 0);
    EXPECT_EQ(catalogue->Count(lv::DrivesPage), 8) << "the drives are listed all the same";
    EXPECT_EQ(catalogue->IconEntryAt(lv::DrivesPage, 0)->IconFile, Shell32());
    EXPECT_EQ(catalogue->PictureOf(lv::DrivesPage, *catalogue->IconEntryAt(lv::DrivesPage, 0)), nullptr);
}

// "%SystemDir%" is "System" on Windows 98 and "System32" on the NT family, for the Shell32
// path and for the pictures of locations written with the macros.
TEST_F(DiscoveryTest, SystemFolderFollowsTheWindowsVersion) {
    SetRegString(HKEY_LOCAL_MACHINE, kShellIcons, L"8", L"%SystemRoot%%SystemDir%shell32.dll,3");
    struct Case {
        const char* name;
        bool nt;
        std::wstring shell32;
    };
    const Case cases[] = {
        {"Windows XP", true, windowsDir + L"\\System32\\Shell32.Dll"},
        {"Windows 98", false, windowsDir + L"\\System\\Shell32.Dll"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        options.version = {};
        options.version.isWin2000XP = c.nt;
        options.version.isWinXP = c.nt;
        // Only the 98 system folder holds the file on the second pass.
        if (!c.nt) {
            lvtest::CopyFileTo(lvtest::OwnProgramPath(), c.shell32);
            DeleteFileW(Shell32().c_str());
        }
        Run();
        EXPECT_EQ(catalogue->Count(lv::StartBarPage), 11);
        EXPECT_EQ(catalogue->IconEntryAt(lv::DrivesPage, 0)->IconFile, c.shell32);
        const lv::IconRec& hard = *catalogue->IconEntryAt(lv::DrivesPage, 3);
        EXPECT_EQ(hard.IconFile, L"%SystemRoot%%SystemDir%shell32.dll");
        EXPECT_EQ(hard.IconIndex, 3);
        EXPECT_NE(catalogue->PictureOf(lv::DrivesPage, hard), nullptr)
            << "loaded from " << testing::PrintToString(c.shell32);
    }
}

TEST_F(DiscoveryTest, CursorsWithAndWithoutValues) {
    SetRegString(HKEY_CURRENT_USER, kCursors, L"Arrow", L"c:\\cursors\\arrow.cur");
    SetRegString(HKEY_CURRENT_USER, kCursors, L"wait", L"");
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

TEST_F(DiscoveryTest, InterfaceCheckBoxesAreReadNotWritten) {
    Run();
    EXPECT_FALSE(boxes.icoPictures.has_value()) << "no icofile class: the box is left alone";
    EXPECT_FALSE(boxes.bmpPictures.has_value());
    SetRegString(HKEY_CLASSES_ROOT, L"icofile\\DefaultIcon", L"", L"%1");
    SetRegString(HKEY_CLASSES_ROOT, L"Paint.Picture\\DefaultIcon", L"", L"c:\\paint.exe,1");
    Run();
    EXPECT_EQ(boxes.icoPictures, std::optional<bool>(true));
    EXPECT_EQ(boxes.bmpPictures, std::optional<bool>(false));
    EXPECT_EQ(lvtest::GetRegString(HKEY_CLASSES_ROOT, L"Paint.Picture\\DefaultIcon", L""),
              L"c:\\paint.exe,1");
    RegDeleteTreeW(HKEY_CLASSES_ROOT, L"Paint.Picture\\DefaultIcon");
    Run();
    EXPECT_EQ(boxes.bmpPictures, std::optional<bool>(false)) << "the class opens, its icon is not \"%1\"";
}

TEST_F(DiscoveryTest, PagesAreReportedInOrder) {
    std::vector<std::pair<int, int>> seen;
    options.pageDone = [&](lv::IconPage page, int count) { seen.emplace_back(page, count); };
    Run();
    const std::vector<std::pair<int, int>> expected = {{1, 10}, {2, 11}, {3, 8}, {4, 4},
                                                       {5, 1},  {6, 15}, {7, 0}, {8, 0}};
    EXPECT_EQ(seen, expected);
}

// Desktop items are handed over one by one through the companion library.
class FakeDesktop : public lv::DesktopIconSource {
public:
    explicit FakeDesktop(std::wstring home) : home_(std::move(home)) {}
    void GetIconFromList(int index) override {
        calls.push_back(index);
        std::string icon = lvtest::MakeIconFileBytes(RGB(10 * index, 0, 0));
        lvtest::WriteBytes(home_ + L"\\TempIcon.ico", icon);
        lvtest::WriteBytes(home_ + L"\\TempIcon.txt", "Item " + std::to_string(index) + "\r\n");
    }
    std::vector<int> calls;

private:
    std::wstring home_;
};

TEST_F(DiscoveryTest, DesktopAnimationThroughTheCompanion) {
    FakeDesktop desktop(home);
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
        desktop.calls.clear();
        options.arguments = c.arguments;
        options.loadFaster = c.loadFaster;
        Run();
        ASSERT_EQ(catalogue->Count(lv::DesktopAnimationPage), c.entries);
        EXPECT_EQ(desktop.calls.size(), static_cast<std::size_t>(c.entries));
        for (int j = 0; j < c.entries; ++j) {
            const lv::IconRec& entry = *catalogue->IconEntryAt(lv::DesktopAnimationPage, j);
            EXPECT_EQ(entry.Name, L"Item " + std::to_wstring(j));
            EXPECT_EQ(entry.IconFile, home + L"\\TempIcon.ico");
            EXPECT_EQ(entry.IconIndex, 0);
            EXPECT_EQ(entry.DefaultLocation, home + L"\\TempIcon.ico");
            EXPECT_TRUE(entry.Icon) << "taken before the next item overwrites the file";
        }
    }
}

// A file of records that was never given the defaults file's name.
bool RecordsLeftIn(const std::wstring& folder) {
    for (const std::wstring& name : lvtest::NamesIn(folder))
        if (name.size() > 4 && name.compare(name.size() - 4, 4, L".tmp") == 0)
            return true;
    return false;
}

// HKEY_CLASSES_ROOT of the scratch registry, as a machine's types and classes.
void SeedSystemIcons() {
    SetRegString(HKEY_CLASSES_ROOT, L".aaa", L"", L"AAA file");
    SetRegString(HKEY_CLASSES_ROOT, L".aaa\\defaulticon", L"", L"c:\\a.ico,1");
    SetRegString(HKEY_CLASSES_ROOT, L".bbb\\DefaultIcon", L"", L"\"c:\\b b.ico\",2");
    SetRegString(HKEY_CLASSES_ROOT, L".ccc", L"", L"no icon");
    SetRegDWord(HKEY_CLASSES_ROOT, L".ddd", L"", 5); // a description that is not text
    SetRegDWord(HKEY_CLASSES_ROOT, L".ddd\\defaulticon", L"", 5);
    SetRegString(HKEY_CLASSES_ROOT, L"CLSID\\{00000001-0000-0000-0000-000000000000}", L"", L"Thing");
    SetRegString(HKEY_CLASSES_ROOT, L"CLSID\\{00000001-0000-0000-0000-000000000000}\\defaulticon", L"",
                 L"c:\\x.dll,-3");
    SetRegString(HKEY_CLASSES_ROOT, L"CLSID\\{00000002-0000-0000-0000-000000000000}\\defaulticon", L"", L"");
    SetRegString(HKEY_CLASSES_ROOT, L"CLSID\\{00000003-0000-0000-0000-000000000000}", L"", L"no icon");
}

TEST_F(DiscoveryTest, SystemIconsRecordTheirDefaultsAtTheFirstRun) {
    SeedSystemIcons();
    const std::wstring defaults = home + L"\\Defaults.txt";
    ASSERT_FALSE(lv::FileExists(defaults));
    Run();
    ExpectPage(lv::SystemIconsPage, {
                                        {L"AAA file", L"c:\\a.ico", 1, L"c:\\a.ico,1"},
                                        {L".bbb", L"\"c:\\b b.ico\"", 2, L"\"c:\\b b.ico\",2"},
                                        {L".ddd", L"", 0, L""},
                                        {L"Thing", L"c:\\x.dll", -3, L"c:\\x.dll,-3"},
                                        {L"{00000002-0000-0000-0000-000000000000}", L"", 0, L""},
                                    });
    // One line per key: the key, the location and the name, after the format's own line.
    const std::string recorded = "\xEF\xBB\xBFLumivista recorded defaults: key, location, name\r\n"
                                 ".aaa\tc:\\a.ico,1\tAAA file\r\n"
                                 ".bbb\t\"c:\\b b.ico\",2\t.bbb\r\n"
                                 ".ddd\t\t.ddd\r\n"
                                 "CLSID\\{00000001-0000-0000-0000-000000000000}\tc:\\x.dll,-3\tThing\r\n"
                                 "CLSID\\{00000002-0000-0000-0000-000000000000}\t\t"
                                 "{00000002-0000-0000-0000-000000000000}\r\n";
    EXPECT_EQ(lvtest::ReadBytes(defaults), recorded);
    EXPECT_EQ(lvtest::ReadBytes(home + L"\\TempIcon.txt"), "{00000002-0000-0000-0000-000000000000}\r\n");

    // Later starts read the recorded defaults back and never rewrite the file.
    SetRegString(HKEY_CLASSES_ROOT, L".aaa\\defaulticon", L"", L"c:\\new.ico,7");
    SetRegString(HKEY_CLASSES_ROOT, L".abc\\defaulticon", L"", L"c:\\abc.ico");
    SetRegString(HKEY_CLASSES_ROOT, L"CLSID\\{00000002-0000-0000-0000-000000000000}\\defaulticon", L"",
                 L"c:\\y.ico,1");
    Run();
    ExpectPage(lv::SystemIconsPage, {
                                        {L"AAA file", L"c:\\new.ico", 7, L"c:\\a.ico,1"},
                                        {L".abc", L"c:\\abc.ico", 0, L"c:\\abc.ico"},
                                        {L".bbb", L"\"c:\\b b.ico\"", 2, L"\"c:\\b b.ico\",2"},
                                        {L".ddd", L"", 0, L""},
                                        {L"Thing", L"c:\\x.dll", -3, L"c:\\x.dll,-3"},
                                        {L"{00000002-0000-0000-0000-000000000000}", L"c:\\y.ico", 1, L""},
                                    });
    EXPECT_EQ(lvtest::ReadBytes(defaults), recorded);
}

// A file of the first format (code page 1252, a name and a location per record) is read
// as it always was: by display name, the first record of a name counting.
TEST_F(DiscoveryTest, FirstFormatDefaultsMatchTheFirstRecordOfAName) {
    SetRegString(HKEY_CLASSES_ROOT, L".aaa", L"", L"Same");
    SetRegString(HKEY_CLASSES_ROOT, L".aaa\\defaulticon", L"", L"c:\\1.ico");
    SetRegString(HKEY_CLASSES_ROOT, L".bbb", L"", L"Same");
    SetRegString(HKEY_CLASSES_ROOT, L".bbb\\defaulticon", L"", L"c:\\2.ico");
    SetRegString(HKEY_CLASSES_ROOT, L".ccc", L"", L"same");
    SetRegString(HKEY_CLASSES_ROOT, L".ccc\\defaulticon", L"", L"c:\\3.ico");
    SetRegString(HKEY_CLASSES_ROOT, L".ddd", L"", L"Caf\u00e9 \u00bd");
    SetRegString(HKEY_CLASSES_ROOT, L".ddd\\defaulticon", L"", L"c:\\4.ico");
    const std::string old =
        "Same\r\nc:\\first.ico\r\nSame\r\nc:\\second.ico\r\nCaf\xE9 \xBD\r\nc:\\\xE9.ico\r\n";
    lvtest::WriteBytes(home + L"\\Defaults.txt", old);
    Run();
    ExpectPage(lv::SystemIconsPage, {
                                        {L"Same", L"c:\\1.ico", 0, L"c:\\first.ico"},
                                        {L"Same", L"c:\\2.ico", 0, L"c:\\first.ico"},
                                        {L"same", L"c:\\3.ico", 0, L"c:\\3.ico"},
                                        {L"Caf\u00e9 \u00bd", L"c:\\4.ico", 0, L"c:\\\u00e9.ico"},
                                    });
    EXPECT_EQ(lvtest::ReadBytes(home + L"\\Defaults.txt"), old) << "never rewritten";
}

// Names and locations outside code page 1252, descriptions with line breaks and display
// names shared by several types: each key gets back exactly what was recorded for it.
TEST_F(DiscoveryTest, RecordedDefaultsKeepEveryCharacterAndOneRecordPerKey) {
    struct Type {
        const wchar_t* key;
        const wchar_t* description;
        const wchar_t* location;
    };
    const Type types[] = {
        {L".aaa", L"Same", L"c:\\1.ico"},
        {L".bbb", L"Line one\r\nLine two", L"c:\\2.ico"},
        {L".ccc", L"Same", L"c:\\3.ico"},
        {L".ddd", L"\u65e5\u672c\u8a9e \u0416 \U0001F600", L"c:\\\u56f3\\\u0416.ico,2"},
        {L".eee", L"Tab\there ^t caret^", L"%SystemRoot%\\x^n.dll,1"},
    };
    for (const Type& type : types) {
        SetRegString(HKEY_CLASSES_ROOT, type.key, L"", type.description);
        SetRegString(HKEY_CLASSES_ROOT, std::wstring(type.key) + L"\\defaulticon", L"", type.location);
    }
    Run();
    // Every type changed since: the defaults come from the file.
    for (const Type& type : types)
        SetRegString(HKEY_CLASSES_ROOT, std::wstring(type.key) + L"\\defaulticon", L"", L"c:\\new.ico");
    Run();
    ASSERT_EQ(catalogue->Count(lv::SystemIconsPage), 5);
    for (int row = 0; row < 5; ++row) {
        SCOPED_TRACE(row);
        const lv::IconRec& entry = *catalogue->IconEntryAt(lv::SystemIconsPage, row);
        EXPECT_EQ(entry.HomeKey, types[row].key);
        EXPECT_EQ(entry.Name, types[row].description);
        EXPECT_EQ(entry.DefaultLocation, types[row].location);
    }
}

TEST_F(DiscoveryTest, SkippingTheSystemIconWalk) {
    SeedSystemIcons();
    const std::wstring defaults = home + L"\\Defaults.txt";
    struct Case {
        const char* name;
        std::vector<std::wstring> arguments;
        bool loadFaster;
        bool defaultsBefore;
    };
    const Case cases[] = {
        {"/r, first run", {L"/r"}, false, false},
        {"/R, later run", {L"/x", L"/R"}, false, true},
        {"faster load, first run", {}, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DeleteFileW(defaults.c_str());
        if (c.defaultsBefore)
            lvtest::WriteBytes(defaults, "AAA file\r\nc:\\old.ico,0\r\n");
        options.arguments = c.arguments;
        options.loadFaster = c.loadFaster;
        Run();
        EXPECT_EQ(catalogue->Count(lv::SystemIconsPage), 0);
        // Without the walk nothing is recorded: an empty file would be trusted forever.
        EXPECT_EQ(lv::FileExists(defaults), c.defaultsBefore);
        if (c.defaultsBefore) {
            EXPECT_EQ(lvtest::ReadBytes(defaults), "AAA file\r\nc:\\old.ico,0\r\n");
        }
    }
    // The first start that walks records them.
    DeleteFileW(defaults.c_str());
    options.arguments = {L"/r"};
    options.loadFaster = false;
    Run();
    options.arguments.clear();
    Run();
    EXPECT_EQ(catalogue->Count(lv::SystemIconsPage), 5);
    EXPECT_EQ(lv::RecordedDefaults::Read(defaults).Size(), 5u);
}

TEST_F(DiscoveryTest, DefaultsFileThatCannotBeCreated) {
    SeedSystemIcons();
    // A folder of that name: the file can neither be read nor created.
    ASSERT_TRUE(CreateDirectoryW((home + L"\\Defaults.txt").c_str(), nullptr));
    Run();
    ASSERT_EQ(catalogue->Count(lv::SystemIconsPage), 5) << "the walk runs without recording";
    EXPECT_EQ(catalogue->IconEntryAt(lv::SystemIconsPage, 0)->DefaultLocation, L"c:\\a.ico,1");
    EXPECT_EQ(catalogue->Count(lv::CursorsPage), 15) << "start-up goes on";
    EXPECT_FALSE(RecordsLeftIn(home)) << "the records made for it are gone";
}

TEST_F(DiscoveryTest, HomeDirectoryGoneStillListsTheSystemIcons) {
    SeedSystemIcons();
    // Neither "Defaults.txt" nor the hand-over file can be written.
    lvtest::RemoveTree(home);
    Run();
    EXPECT_EQ(catalogue->Count(lv::SystemIconsPage), 5);
    EXPECT_EQ(catalogue->IconEntryAt(lv::SystemIconsPage, 4)->DefaultLocation, L"");
    EXPECT_EQ(catalogue->Count(lv::CursorsPage), 15);
    EXPECT_FALSE(lv::FileExists(home + L"\\Defaults.txt"));
}

} // namespace
