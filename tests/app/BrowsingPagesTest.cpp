// The Directories and Internet Favorites pages of the real program, driven from outside as
// a user drives them: a press on a folder, "Change Icon" through the picture dialog,
// "Restore Default", and the files and keys read back. On Windows 98, 2000 and XP as Wine
// reports them to the program.
#include "IconButtonsDriver.h"
#include "ProgramFixture.h"
#include "base/FileSystem.h"
#include "base/ProfileFile.h"
#include "editing/PageContext.h"
#include "support/RefusedPlaces.h"
#include "support/WineVersion.h"

namespace {

using lv::ctl::IconPageControl;
using lv::ctl::IconPageRole;
using lvtest::ChangeIcon;
using lvtest::ControlById;
using lvtest::GetRegString;
using lvtest::ListRowOf;
using lvtest::PressButton;
using lvtest::PressRow;
using lvtest::ProgramRun;
using lvtest::ProgramTest;
using lvtest::WindowText;
using namespace lvtest::program;

constexpr wchar_t kDriveKeys[] = L"software\\microsoft\\windows\\currentversion\\Explorer\\DriveIcons\\c";
constexpr wchar_t kShellFolders[] = L"Software\\microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";

class BrowsingPages : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        Install();
        // The icon folder (the program's folder at a first run) holds an icon library.
        ASSERT_TRUE(CopyFileW((lvtest::TestBinaryFolder() + L"\\picture_twenty_icons.dll").c_str(),
                              (folder_ / L"twenty.dll").c_str(), FALSE));
        CreateDirectoryW((folder_ / L"Pictures").c_str(), nullptr);
    }
    void TearDown() override {
        CleanDriveRoot();
        ProgramTest::TearDown();
    }
    // The prefix's own C: drive is the drive root of these tests: what they write there
    // goes again.
    static void CleanDriveRoot() {
        RegDeleteTreeW(HKEY_LOCAL_MACHINE, kDriveKeys);
        for (const wchar_t* file : {L"C:\\autorun.Inf", L"C:\\Desktop.Ini"}) {
            SetFileAttributesW(file, FILE_ATTRIBUTE_NORMAL);
            DeleteFileW(file);
        }
        SetFileAttributesW(L"C:\\", GetFileAttributesW(L"C:\\") & ~FILE_ATTRIBUTE_SYSTEM);
    }
    std::wstring Library() const { return folder_ / L"twenty.dll"; }
};

struct WindowsVersion {
    const char* name;
    const wchar_t* wineVersion;
    bool ntFamily, xp;
};

class DirectoriesPage : public BrowsingPages, public testing::WithParamInterface<WindowsVersion> {};

TEST_P(DirectoriesPage, ChangesAndRestoresAFolderAndADrive) {
    const WindowsVersion& c = GetParam();
    ASSERT_FALSE(lv::PathExists(L"C:\\autorun.Inf")) << "the prefix's C:\\ holds an autorun.Inf of its own";
    lvtest::ScopedWineVersion version(L"lumivista.exe", c.wineVersion);
    ProgramRun run(Exe(), L"");
    HWND main = StartShown(run);
    ASSERT_NE(main, nullptr);
    SelectPage(main, lv::kDirectoriesPage);
    HWND tree = ControlById(main, lv::ctl::tspskintreefilelist1);
    HWND status = ControlById(main, lv::ctl::spSkinStdLabel6);
    ASSERT_NE(tree, nullptr);

    // The tree opens down to the program's folder; a press on one of its folders opens it.
    const std::wstring pictures = folder_ / L"Pictures\\";
    PressRow(tree, ListRowOf(tree, pictures, true), status, pictures);
    if (c.xp) {
        EXPECT_TRUE(lvtest::SaveWindowPicture(main, lvtest::ScreenshotFolder() + L"\\directories-page.bmp"));
    }

    // The folder's icon: the library with index 0 whatever tile was marked.
    ChangeIcon(run, main, lv::kDirectoriesPage, L"twenty.dll", 3);
    const lv::ProfileFile ini(folder_ / L"Pictures\\Desktop.Ini");
    EXPECT_EQ(ini.ReadString(L".ShellClassInfo", L"IconFile", L""), Library());
    EXPECT_EQ(ini.ReadString(L".ShellClassInfo", L"IconIndex", L""), L"0");
    EXPECT_TRUE(ini.SectionExists(L"Lumivista"));
    EXPECT_TRUE(GetFileAttributesW((folder_ / L"Pictures").c_str()) & FILE_ATTRIBUTE_SYSTEM);
    PressButton(main, lv::kDirectoriesPage, IconPageRole::Restore);
    EXPECT_EQ(ini.ReadString(L".ShellClassInfo", L"IconFile", L"<none>"), L"");
    EXPECT_FALSE(ini.SectionExists(L"Lumivista"));
    EXPECT_FALSE(GetFileAttributesW((folder_ / L"Pictures").c_str()) & FILE_ATTRIBUTE_SYSTEM);

    // The drive: its keys on the NT family (the marked index; XP's label), its root's
    // autorun.Inf on Windows 98.
    PressRow(tree, ListRowOf(tree, L"c:", true), status, L"c:");
    EXPECT_EQ(SendMessageW(tree, LB_GETCURSEL, 0, 0), ListRowOf(tree, L"c:", true))
        << "the drive stays selected";
    ChangeIcon(run, main, lv::kDirectoriesPage, L"twenty.dll", 3);
    const lv::ProfileFile autorun(L"C:\\autorun.Inf");
    const std::wstring iconKey = std::wstring(kDriveKeys) + L"\\defaulticon";
    const std::wstring labelKey = std::wstring(kDriveKeys) + L"\\defaultlabel";
    EXPECT_EQ(GetRegString(HKEY_LOCAL_MACHINE, iconKey, L""), c.ntFamily ? Library() + L",3" : L"<absent>");
    EXPECT_EQ(GetRegString(HKEY_LOCAL_MACHINE, labelKey, L""), c.xp ? L"Drive" : L"<absent>");
    EXPECT_EQ(autorun.ReadString(L"autorun", L"icon", L"<none>"), c.ntFamily ? L"<none>" : L"twenty.dll");
    PressButton(main, lv::kDirectoriesPage, IconPageRole::Restore);
    EXPECT_EQ(GetRegString(HKEY_LOCAL_MACHINE, iconKey, L""), L"<absent>");
    EXPECT_EQ(GetRegString(HKEY_LOCAL_MACHINE, labelKey, L""), c.xp ? L"" : L"<absent>");
    // Windows 98 restores the root's Desktop.Ini and leaves autorun.Inf as it is.
    EXPECT_EQ(autorun.ReadString(L"autorun", L"icon", L"<none>"), c.ntFamily ? L"<none>" : L"twenty.dll");
    CloseAndWait(run, main);
}

INSTANTIATE_TEST_SUITE_P(Versions, DirectoriesPage,
                         testing::Values(WindowsVersion{"Windows98", L"win98", false, false},
                                         WindowsVersion{"Windows2000", L"win2k", true, false},
                                         WindowsVersion{"WindowsXP", L"winxp", true, true}),
                         [](const testing::TestParamInfo<WindowsVersion>& info) { return info.param.name; });

// What cannot be entered leaves the tree the user sees: a folder that refuses entry stays
// as it was; a drive that cannot be entered shows the tree of the folder before again, with
// the drives, and stays selected.
TEST_F(BrowsingPages, DirectoriesTreeKeepsWhatCannotBeEntered) {
    CreateDirectoryW((folder_ / L"Held").c_str(), nullptr);
    const lvtest::DriveToNowhere nowhere;
    ASSERT_NE(nowhere.Letter(), 0);
    ProgramRun run(Exe(), L"");
    HWND main = StartShown(run);
    ASSERT_NE(main, nullptr);
    SelectPage(main, lv::kDirectoriesPage);
    HWND tree = ControlById(main, lv::ctl::tspskintreefilelist1);
    HWND status = ControlById(main, lv::ctl::spSkinStdLabel6);
    ASSERT_NE(tree, nullptr);
    auto rows = [tree] {
        std::vector<std::wstring> texts;
        const int count = static_cast<int>(SendMessageW(tree, LB_GETCOUNT, 0, 0));
        for (int row = 0; row < count; ++row)
            texts.push_back(lvtest::ListItemText(tree, row));
        return texts;
    };

    const std::wstring held = folder_ / L"Held\\";
    const std::vector<std::wstring> before = rows();
    {
        const lvtest::FolderHeldOpen hold(folder_ / L"Held");
        ASSERT_TRUE(hold.Held());
        PressRow(tree, ListRowOf(tree, held, true), status, held);
        EXPECT_EQ(rows(), before) << "the folder stays, closed, and nothing else changes";
    }

    const std::wstring drive{static_cast<wchar_t>(nowhere.Letter() - L'A' + L'a'), L':'};
    PressRow(tree, ListRowOf(tree, drive, true), status, drive);
    EXPECT_GE(ListRowOf(tree, folder_.Path() + L"\\", true), 0) << "the tree down to the folder before";
    EXPECT_GE(ListRowOf(tree, held, true), 0);
    EXPECT_GE(ListRowOf(tree, L"c:", true), 0) << "and the drives";
    EXPECT_EQ(SendMessageW(tree, LB_GETCURSEL, 0, 0), ListRowOf(tree, drive, true))
        << "the drive stays selected";
    CloseAndWait(run, main);
}

TEST_F(BrowsingPages, FavoritesPageChangesAndRestoresAShortcutAndAChannel) {
    lvtest::SavedRegValue favorites(HKEY_CURRENT_USER, kShellFolders, L"Favorites");
    lvtest::SetRegString(HKEY_CURRENT_USER, kShellFolders, L"Favorites", folder_ / L"Favorites");
    const std::string shortcut = "[InternetShortcut]\r\nURL=http://example.com/\r\n";
    folder_.WriteFile(L"Favorites\\Site.url", shortcut);
    CreateDirectoryW((folder_ / L"Favorites\\Links").c_str(), nullptr);

    ProgramRun run(Exe(), L"");
    HWND main = StartShown(run);
    ASSERT_NE(main, nullptr);
    SelectPage(main, lv::kFavoritesPage);
    HWND list = ControlById(main, lv::ctl::tspskintreefilelist2);
    HWND status = ControlById(main, lv::ctl::spSkinStdLabel5);
    ASSERT_EQ(SendMessageW(list, LB_GETCOUNT, 0, 0), 2) << "no drives, no way above the favorites folder";
    EXPECT_EQ(SendMessageW(list, LB_GETCURSEL, 0, 0), 0) << "the first entry is selected";

    const std::wstring site = folder_ / L"Favorites\\site.url";
    PressRow(list, ListRowOf(list, site, false), status, site);
    EXPECT_TRUE(lvtest::SaveWindowPicture(main, lvtest::ScreenshotFolder() + L"\\favorites-page.bmp"));
    ChangeIcon(run, main, lv::kFavoritesPage, L"twenty.dll", 2);
    const lv::ProfileFile url(folder_ / L"Favorites\\Site.url");
    EXPECT_EQ(url.ReadString(L"InternetShortcut", L"IconFile", L""), Library());
    EXPECT_EQ(url.ReadString(L"InternetShortcut", L"IconIndex", L""), L"0");
    EXPECT_EQ(url.ReadString(L"InternetShortcut", L"URL", L""), L"http://example.com/");
    PressButton(main, lv::kFavoritesPage, IconPageRole::Restore);
    EXPECT_EQ(lvtest::ReadTextFile(folder_ / L"Favorites\\Site.url"),
              shortcut + "Iconfile=\r\nIconIndex=0\r\n");

    const std::wstring links = folder_ / L"Favorites\\links";
    PressRow(list, ListRowOf(list, links, false), status, links);
    ChangeIcon(run, main, lv::kFavoritesPage, L"twenty.dll", -1);
    const lv::ProfileFile channel(folder_ / L"Favorites\\Links\\Desktop.Ini");
    EXPECT_EQ(channel.ReadString(L"channel", L"Icon", L""), L"file://" + Library());
    EXPECT_EQ(channel.ReadString(L"Lumivista", L"DeleteIcon", L""), L"1");
    EXPECT_EQ(channel.ReadString(L".ShellClassInfo", L"IconFile", L""), Library());
    PressButton(main, lv::kFavoritesPage, IconPageRole::Restore);
    EXPECT_EQ(channel.ReadString(L"channel", L"Icon", L"<none>"), L"");
    EXPECT_FALSE(channel.SectionExists(L"Lumivista"));
    CloseAndWait(run, main);
}

} // namespace
