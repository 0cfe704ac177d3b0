// "Apply" of a theme file on the Desktop Themes page of the real program, driven from
// another process: the theme from the registered Themes directory reaches the system,
// and the page then previews the theme's wallpaper in its style while the wallpaper field
// keeps its text. It changes the whole prefix's look, so it runs with the theme model's
// apply tests in a fresh prefix.
#include "Pictures.h"
#include "ProgramFixture.h"

#include <string>

namespace {

using lvtest::GetRegString;
using lvtest::ProgramRun;
using lvtest::ProgramTest;
using namespace lvtest::program;
namespace ctl = lv::ctl;

std::string AsBytes(const std::vector<std::uint8_t>& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

std::size_t Count(const std::string& text, const std::string& what) {
    std::size_t n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

std::wstring WindowsDirectory() {
    wchar_t dir[MAX_PATH] = {};
    GetWindowsDirectoryW(dir, MAX_PATH);
    return dir;
}

TEST_F(ProgramTest, ApplyingAThemeFileFromTheThemesDirectory) {
    Install();
    // The registered theme program's folder, given without a trailing backslash.
    const std::wstring themes = folder_ / L"Plus!\\Themes";
    lvtest::SetRegString(HKEY_LOCAL_MACHINE,
                         L"software\\microsoft\\windows\\currentversion\\App Paths\\Themes.Exe", L"Path",
                         themes);
    folder_.WriteFile(L"Plus!\\Themes\\sea.jpg",
                      AsBytes(lvseed::MakeJpegFile(320, 240, {0, 90, 200}, {0, 200, 90})));
    folder_.WriteFile(L"Plus!\\Themes\\arrow.cur",
                      AsBytes(lvseed::MakeCursorFile(lvseed::Shape::Arrow, {0, 0, 0}, 1, 1)));
    folder_.WriteFile(L"Plus!\\Themes\\Sea.Theme", "[Control Panel\\Colors]\r\n"
                                                   "ActiveTitle=10 36 106\r\n"
                                                   "[Control Panel\\Cursors]\r\n"
                                                   "Arrow=%ThemeDir%arrow.cur\r\n"
                                                   "[Control Panel\\Desktop]\r\n"
                                                   "Wallpaper=%ThemeDir%sea.jpg\r\n"
                                                   "TileWallpaper=0\r\n"
                                                   "WallpaperStyle=2\r\n");
    folder_.WriteFile(L"plain.bmp", AsBytes(lvseed::MakeBitmapFile(40, 30, {250, 250, 250}, {0, 0, 0})));
    lvtest::SetRegString(HKEY_CURRENT_USER, L"Control Panel\\Desktop", L"Wallpaper", folder_ / L"plain.bmp");
    lvtest::SetRegString(HKEY_CURRENT_USER, L"Control Panel\\Desktop", L"TileWallpaper", L"1");

    ProgramRun run(Exe(), L"/s");
    HWND main = StartShown(run);
    ASSERT_NE(main, nullptr);
    SelectPage(main, 11);
    HWND box = lvtest::ControlById(main, ctl::ComboBox5);
    HWND styles = lvtest::ControlById(main, ctl::ComboBox1);
    HWND edit = lvtest::ControlById(main, ctl::Edit1);
    ASSERT_TRUE(box && styles && edit);
    ASSERT_EQ(SendMessageW(box, CB_GETCOUNT, 0, 0), 2) << "\"Current Window Settings\" and the one theme";
    wchar_t item[64] = {};
    SendMessageW(box, CB_GETLBTEXT, 1, reinterpret_cast<LPARAM>(item));
    EXPECT_STREQ(item, L"Sea.Theme");
    EXPECT_EQ(SendMessageW(styles, CB_GETCURSEL, 0, 0), 0) << "the tiled wallpaper in force";
    SendMessageW(box, CB_SETCURSEL, 1, 0);
    SendMessageW(GetParent(box), WM_COMMAND, MAKEWPARAM(ctl::ComboBox5, CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(box));

    const std::size_t before = Count(CompanionCalls(), "SetStartBtn");
    PostMessageW(lvtest::ControlById(main, ctl::spSkinButton31), BM_CLICK, 0, 0);
    for (int i = 0; i < 900 && Count(CompanionCalls(), "SetStartBtn") == before; ++i)
        lvtest::Pump(100);
    ASSERT_GT(Count(CompanionCalls(), "SetStartBtn"), before) << "Apply did not finish";

    EXPECT_EQ(GetRegString(HKEY_CURRENT_USER, L"Control Panel\\Colors", L"ActiveTitle"), L"10 36 106");
    EXPECT_EQ(GetRegString(HKEY_CURRENT_USER, L"Control Panel\\Cursors", L"Arrow"), themes + L"\\arrow.cur")
        << "%ThemeDir% ends with a backslash";
    const std::wstring bitmap = WindowsDirectory() + L"\\WALL.BMP";
    EXPECT_EQ(GetRegString(HKEY_CURRENT_USER, L"Control Panel\\Desktop", L"Wallpaper"), bitmap);
    EXPECT_NE(GetFileAttributesW(bitmap.c_str()), INVALID_FILE_ATTRIBUTES);
    // The page shows the theme's style; the wallpaper field keeps the path it had.
    EXPECT_EQ(SendMessageW(styles, CB_GETCURSEL, 0, 0), 2) << "Stretch";
    EXPECT_EQ(lvtest::WindowText(edit), folder_ / L"plain.bmp");
    const std::string calls = CompanionCalls();
    EXPECT_NE(calls.find("SaveIconPos 11"), std::string::npos) << "the shell icon refresh ran";
    EXPECT_NE(calls.find("ReloadAniIcons"), std::string::npos);
    lvtest::Pump(300);
    EXPECT_TRUE(
        lvtest::SaveWindowPicture(main, lvtest::ScreenshotFolder() + L"\\themes-page-after-theme.bmp"));
    CloseAndWait(run, main);
}

} // namespace
