// The Directories and Internet Favorites pages of the real program, driven from outside as
// a user drives them: a press on a folder, "Change Icon" through the picture dialog,
// "Restore Default", and the files and keys read back. On Windows 98, 2000 and XP as Wine
// reports them to the program.
#include "ProgramFixture.h"
#include "base/FileUtils.h"
#include "base/ProfileFile.h"
#include "controls/picture/PictureDialog.h"
#include "controls/picture/TilePreview.h"
#include "editing/PageContext.h"
#include "folders/TreeEntry.h"
#include "support/WineVersion.h"

namespace {

using lv::ctl::IconPageControl;
using lv::ctl::IconPageRole;
using lvtest::ControlById;
using lvtest::GetRegString;
using lvtest::ProgramRun;
using lvtest::ProgramTest;
using lvtest::WindowText;
using namespace lvtest::program;

constexpr wchar_t kDriveKeys[] = L"software\\microsoft\\windows\\currentversion\\Explorer\\DriveIcons\\c";
constexpr wchar_t kShellFolders[] = L"Software\\microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";

std::wstring Lower(std::wstring text) {
    CharLowerBuffW(text.data(), static_cast<DWORD>(text.size()));
    return text;
}

std::wstring ItemText(HWND list, int row) {
    const LRESULT length = SendMessageW(list, LB_GETTEXTLEN, static_cast<WPARAM>(row), 0);
    if (length <= 0)
        return {};
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    SendMessageW(list, LB_GETTEXT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<std::size_t>(length));
    return text;
}

// The row of the list whose entry names path (compared without regard to case).
int RowOf(HWND list, const std::wstring& path, bool tree) {
    const int count = static_cast<int>(SendMessageW(list, LB_GETCOUNT, 0, 0));
    for (int row = 0; row < count; ++row) {
        std::optional<lv::TreeEntry> entry = lv::ParseEntryText(ItemText(list, row), tree);
        if (entry && Lower(entry->path) == Lower(path))
            return row;
    }
    return -1;
}

// A press on the row, scrolled into view first; waits until the status line shows status.
void Press(HWND list, int row, HWND statusLine, const std::wstring& status) {
    ASSERT_GE(row, 0);
    SendMessageW(list, LB_SETTOPINDEX, static_cast<WPARAM>(row), 0);
    const LRESULT top = SendMessageW(list, LB_GETTOPINDEX, 0, 0);
    const LRESULT height = SendMessageW(list, LB_GETITEMHEIGHT, 0, 0);
    const LPARAM at = MAKELPARAM(40, static_cast<int>((row - top) * height + height / 2));
    PostMessageW(list, WM_LBUTTONDOWN, MK_LBUTTON, at);
    PostMessageW(list, WM_LBUTTONUP, 0, at);
    for (int i = 0; i < 400 && Lower(WindowText(statusLine)) != Lower(status); ++i)
        lvtest::Pump(25);
    EXPECT_EQ(Lower(WindowText(statusLine)), Lower(status));
}

// "Change Icon" pressed, and in the picture dialog the file of the icon folder chosen with
// the tile marked (none when negative).
void ChangeIcon(ProgramRun& run, HWND main, int page, const std::wstring& fileName, int tile) {
    PostMessageW(ControlById(main, IconPageControl(page, IconPageRole::Change)), BM_CLICK, 0, 0);
    HWND dialog = run.WaitWindow(lv::TOpenPictureDialog::kClassName, kStartTimeout, true);
    ASSERT_NE(dialog, nullptr) << "no picture dialog";
    EXPECT_EQ(WindowText(dialog), L"Select an Icon");
    HWND files = GetDlgItem(dialog, lv::TOpenPictureDialog::kFileListId);
    const LRESULT row = SendMessageW(files, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                     reinterpret_cast<LPARAM>(fileName.c_str()));
    ASSERT_GE(row, 0) << "the dialog opens in the icon folder, which holds the file";
    SendMessageW(files, LB_SETCURSEL, static_cast<WPARAM>(row), 0);
    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(lv::TOpenPictureDialog::kFileListId, LBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(files));
    if (tile >= 0) {
        // The keyboard of the preview: to the tile, then space marks it.
        HWND preview = GetDlgItem(dialog, lv::TOpenPictureDialog::kPreviewId);
        for (int i = 0; i < tile; ++i)
            SendMessageW(preview, WM_KEYDOWN, VK_RIGHT, 0);
        SendMessageW(preview, WM_CHAR, L' ', 0);
        EXPECT_EQ(SendMessageW(preview, lv::kPreviewIsMarked, static_cast<WPARAM>(tile), 0), 1);
    }
    PostMessageW(GetDlgItem(dialog, IDOK), BM_CLICK, 0, 0);
    for (int i = 0; i < 400 && IsWindow(dialog) && IsWindowVisible(dialog); ++i)
        lvtest::Pump(25);
    EXPECT_FALSE(IsWindow(dialog) && IsWindowVisible(dialog)) << "the dialog stayed open";
    // The page writes after the dialog has gone, on the program's one thread: a message sent
    // there is answered once the press is handled (or while its refresh waits for others).
    DWORD_PTR answer = 0;
    SendMessageTimeoutW(main, WM_NULL, 0, 0, SMTO_NORMAL, kStartTimeout, &answer);
}

void PressButton(HWND main, int page, IconPageRole role) {
    SendMessageW(ControlById(main, IconPageControl(page, role)), BM_CLICK, 0, 0);
}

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
    Press(tree, RowOf(tree, pictures, true), status, pictures);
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
    Press(tree, RowOf(tree, L"c:", true), status, L"c:");
    EXPECT_EQ(SendMessageW(tree, LB_GETCURSEL, 0, 0), RowOf(tree, L"c:", true)) << "the drive stays selected";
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
    Press(list, RowOf(list, site, false), status, site);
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
    Press(list, RowOf(list, links, false), status, links);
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
