// "Apply" of a theme file on the Desktop Themes page of the real program, driven from
// another process: the theme from the registered Themes directory reaches the system,
// and the page then previews the theme's wallpaper in its style while the wallpaper field
// keeps its text; on the versions that keep the screen saver in the registry it goes
// there, and what cannot be written stops nothing and is named. It changes the whole
// prefix's look, so it runs with the theme model's apply tests in a fresh prefix.
#include "Pictures.h"
#include "ProgramFixture.h"
#include "base/MappedProfileFile.h"
#include "base/ProfileFile.h"
#include "support/WineVersion.h"
#include "themes/ThemePage.h"

#include <functional>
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

// Chooses the theme box's item and presses "Apply"; returns once the Apply is over (its
// last step calls the companion's SetStartBtn).
::testing::AssertionResult ApplyThemeItem(HWND main, int item, const std::function<std::string()>& calls) {
    HWND box = lvtest::ControlById(main, ctl::ComboBox5);
    if (!box)
        return ::testing::AssertionFailure() << "no theme box";
    SendMessageW(box, CB_SETCURSEL, static_cast<WPARAM>(item), 0);
    SendMessageW(GetParent(box), WM_COMMAND, MAKEWPARAM(ctl::ComboBox5, CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(box));
    const std::size_t before = Count(calls(), "SetStartBtn");
    PostMessageW(lvtest::ControlById(main, ctl::spSkinButton31), BM_CLICK, 0, 0);
    for (int i = 0; i < 900 && Count(calls(), "SetStartBtn") == before; ++i)
        lvtest::Pump(100);
    if (Count(calls(), "SetStartBtn") == before)
        return ::testing::AssertionFailure() << "Apply did not finish";
    return ::testing::AssertionSuccess();
}

// The theme program's folder registered with a theme in it, the folder ending without a
// backslash as the registry may give it.
std::wstring RegisterThemesFolder(const lvtest::ScratchFolder& folder) {
    const std::wstring themes = folder / L"Plus!\\Themes";
    lvtest::SetRegString(HKEY_LOCAL_MACHINE,
                         L"software\\microsoft\\windows\\currentversion\\App Paths\\Themes.Exe", L"Path",
                         themes);
    return themes;
}

// SYSTEM.INI held open without sharing: as a user who may not write the Windows folder
// (Vista and later) finds it, and as another program may hold it.
class HeldSystemIni {
public:
    HeldSystemIni()
        : path_(WindowsDirectory() + L"\\SYSTEM.INI"),
          file_(CreateFileW(path_.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr)) {}
    ~HeldSystemIni() {
        if (file_ != INVALID_HANDLE_VALUE)
            CloseHandle(file_);
    }
    bool Held() const { return file_ != INVALID_HANDLE_VALUE; }
    const std::wstring& Path() const { return path_; }

private:
    std::wstring path_;
    HANDLE file_;
};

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
    EXPECT_EQ(run.FindWindowOfClass(L"TAlertDialog", true), nullptr) << "everything was written";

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

// Windows 7 (as XP and every version between) keeps "SCRNSAVE.EXE" of "[boot]" in the
// user's key, and a user may not write the Windows folder: the theme's screen saver goes
// to the key, and the Apply runs to its end with nothing to report.
TEST_F(ProgramTest, OnWindows7TheScreenSaverGoesWhereTheSystemReadsIt) {
    lvtest::ScopedWineVersion version(L"lumivista.exe", L"win7");
    const std::wstring mapping = std::wstring(lv::kIniFileMappingKey) + L"\\system.ini";
    lvtest::SetRegString(HKEY_LOCAL_MACHINE, mapping + L"\\boot", L"SCRNSAVE.EXE",
                         L"USR:Control Panel\\Desktop");
    Install();
    const std::wstring themes = RegisterThemesFolder(folder_);
    folder_.WriteFile(L"Plus!\\Themes\\Savers\\night sky.scr", "MZ");
    folder_.WriteFile(L"Plus!\\Themes\\Night.Theme", "[boot]\r\n"
                                                     "SCRNSAVE.EXE=%ThemeDir%Savers\\night sky.scr\r\n"
                                                     "[Control Panel\\Colors]\r\n"
                                                     "ActiveTitle=1 2 3\r\n");
    wchar_t shortDir[MAX_PATH] = {};
    GetShortPathNameW((themes + L"\\Savers\\").c_str(), shortDir, MAX_PATH);
    const std::string iniBefore = lvtest::ReadTextFile(WindowsDirectory() + L"\\SYSTEM.INI");
    {
        HeldSystemIni held;
        ASSERT_TRUE(held.Held());
        ProgramRun run(Exe(), L"/s");
        HWND main = StartShown(run);
        ASSERT_NE(main, nullptr);
        SelectPage(main, 11);
        ASSERT_TRUE(ApplyThemeItem(main, 1, [&] { return CompanionCalls(); }));
        EXPECT_EQ(run.FindWindowOfClass(L"TAlertDialog", true), nullptr) << "nothing to report";
        CloseAndWait(run, main);
    }
    EXPECT_EQ(GetRegString(HKEY_CURRENT_USER, L"Control Panel\\Desktop", L"SCRNSAVE.EXE"),
              std::wstring(shortDir) + L"night sky.scr");
    EXPECT_EQ(lvtest::ReadTextFile(WindowsDirectory() + L"\\SYSTEM.INI"), iniBefore);
    EXPECT_EQ(GetRegString(HKEY_CURRENT_USER, L"Control Panel\\Colors", L"ActiveTitle"), L"1 2 3");
    const std::string calls = CompanionCalls();
    EXPECT_NE(calls.find("SaveIconPos 11"), std::string::npos) << "the shell icon refresh ran";
    EXPECT_NE(calls.find("ReloadAniIcons"), std::string::npos);
    RegDeleteTreeW(HKEY_LOCAL_MACHINE, mapping.c_str());
    RegDeleteKeyW(HKEY_LOCAL_MACHINE, mapping.c_str());
}

// What cannot be written (a wallpaper picture that is gone, a "SYSTEM.INI" another program
// holds where nothing maps its "[boot]", as in Wine's prefix) stops nothing: the rest of
// the theme, the refresh and the companion's reload run, and the alert names each.
TEST_F(ProgramTest, OnWindowsXpWhatCannotBeWrittenIsNamedAndTheApplyRunsToItsEnd) {
    lvtest::ScopedWineVersion version(L"lumivista.exe", L"winxp");
    Install();
    const std::wstring themes = RegisterThemesFolder(folder_);
    folder_.WriteFile(L"Plus!\\Themes\\Gone.Theme", "[Control Panel\\Desktop]\r\n"
                                                    "Wallpaper=%ThemeDir%gone.jpg\r\n"
                                                    "[boot]\r\n"
                                                    "SCRNSAVE.EXE=C:\\saver.scr\r\n"
                                                    "[Control Panel\\Colors]\r\n"
                                                    "ActiveTitle=4 5 6\r\n");
    HeldSystemIni held;
    ASSERT_TRUE(held.Held());
    ProgramRun run(Exe(), L"/s");
    HWND main = StartShown(run);
    ASSERT_NE(main, nullptr);
    SelectPage(main, 11);
    ASSERT_TRUE(ApplyThemeItem(main, 1, [&] { return CompanionCalls(); }));
    HWND alert = run.WaitWindow(L"TAlertDialog", 20000, true);
    ASSERT_NE(alert, nullptr) << "what was not written is named";
    EXPECT_EQ(lvtest::DialogMessage(alert),
              lv::ThemeNotWrittenText(
                  {L"Cannot open file \"" + themes + L"\\gone.jpg\"", L"Unable to write to " + held.Path()}));
    PostMessageW(alert, WM_COMMAND, IDOK, 0);
    const std::string calls = CompanionCalls();
    EXPECT_NE(calls.find("SaveIconPos 11"), std::string::npos) << "the shell icon refresh ran";
    EXPECT_NE(calls.find("ReloadAniIcons"), std::string::npos) << "the companion reloaded its icons";
    EXPECT_EQ(GetRegString(HKEY_CURRENT_USER, L"Control Panel\\Colors", L"ActiveTitle"), L"4 5 6");
    for (int i = 0; i < 50 && IsWindowVisible(alert); ++i)
        lvtest::Pump(100);
    CloseAndWait(run, main);
}

} // namespace
