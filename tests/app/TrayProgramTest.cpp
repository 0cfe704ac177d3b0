// The tray icon of the real program, watched and driven from another process: the icon in
// the notification area (Wine shows it in its own small tray window) cycling its frames,
// stopping and starting again from its menu, the menu opening on the right-button press,
// minimizing to the tray and back with a double click, and "Exit". Screenshots of the
// frames go to the build's screenshots folder.
#include "ProgramFixture.h"

#include "controls/TrayIcon.h"

#include <set>

namespace {

using lvtest::GetRegString;
using lvtest::ProgramRun;
using lvtest::ProgramTest;
using namespace lvtest::program;

// Wine's own tray window, which holds the icons of every program when no desktop shell
// provides a notification area.
HWND WineTray() {
    return FindWindowW(L"__winex11_standalone_tray", nullptr);
}

std::vector<DWORD> TrayPicture() {
    RECT area{};
    GetWindowRect(WineTray(), &area);
    return lvtest::ScreenPixels(area);
}

// The tray icon's hidden window, to which the shell sends its notifications.
HWND TrayMessageWindow(const ProgramRun& run) {
    return run.FindWindowOfClass(lv::kTrayWindowClass, false);
}

void Notify(HWND trayWindow, UINT mouseMessage) {
    PostMessageW(trayWindow, lv::kTrayCallbackMessage, lv::kTrayIconId, mouseMessage);
}

// Different pictures the tray shows over a while.
std::set<std::vector<DWORD>> PicturesOver(DWORD ms) {
    std::set<std::vector<DWORD>> seen;
    const DWORD start = GetTickCount();
    while (GetTickCount() - start < ms) {
        seen.insert(TrayPicture());
        lvtest::Pump(40);
    }
    return seen;
}

class TrayProgramTest : public ProgramTest {
protected:
    // The program started with the tray option stored, its main window shown.
    HWND StartOnTray(ProgramRun& run) {
        HWND main = StartShown(run);
        const DWORD start = GetTickCount();
        while ((!WineTray() || !IsWindowVisible(WineTray())) && GetTickCount() - start < 10000)
            lvtest::Pump(50);
        return main;
    }
    // Opens the tray menu with a right-button press and chooses an entry with the keys.
    void ChooseFromTrayMenu(ProgramRun& run, const std::vector<WORD>& keys) {
        Notify(TrayMessageWindow(run), WM_RBUTTONDOWN);
        HWND menu = run.WaitWindow(L"#32768", 10000, true);
        ASSERT_NE(menu, nullptr) << "the menu opens on the press";
        lvtest::PressKeys(menu, keys);
        Notify(TrayMessageWindow(run), WM_RBUTTONUP);
        lvtest::Pump(300);
    }
};

// From the end of the tray menu: "Exit", "Restore", then (over separators) "Undo All
// Changes…" and "Tray Animation".
const std::vector<WORD> kTrayAnimationKeys = {VK_UP, VK_UP, VK_UP, VK_UP, VK_RETURN};
const std::vector<WORD> kExitKeys = {VK_UP, VK_RETURN};

TEST_F(TrayProgramTest, IconCyclesItsFramesStopsAndStartsAgainFromItsMenu) {
    lvtest::SetRegString(HKEY_CURRENT_USER, kSection, L"SystemTray", L"1");
    Install();
    ProgramRun run(Exe(), L"/s");
    HWND main = StartOnTray(run);
    ASSERT_NE(main, nullptr);
    ASSERT_NE(WineTray(), nullptr) << "the icon is in the notification area";
    ASSERT_NE(TrayMessageWindow(run), nullptr);

    // Eight frames at 150 ms: over two turns the tray shows several pictures.
    const auto cycling = PicturesOver(2400);
    EXPECT_GE(cycling.size(), 4u);
    {
        // A screenshot of each picture seen, for people to look at.
        int n = 0;
        const DWORD start = GetTickCount();
        std::set<std::vector<DWORD>> saved;
        RECT area{};
        GetWindowRect(WineTray(), &area);
        while (saved.size() < 8 && GetTickCount() - start < 5000) {
            if (saved.insert(TrayPicture()).second) {
                wchar_t name[64];
                swprintf(name, 64, L"\\tray-frame-%d.bmp", ++n);
                lvtest::SaveScreenArea(area, lvtest::ScreenshotFolder() + name);
            }
            lvtest::Pump(30);
        }
    }

    // "Tray Animation" off: the icon stays on its frame.
    ChooseFromTrayMenu(run, kTrayAnimationKeys);
    lvtest::Pump(300);
    EXPECT_EQ(PicturesOver(1200).size(), 1u) << "stopped on one frame";

    // On again: it cycles again.
    ChooseFromTrayMenu(run, kTrayAnimationKeys);
    EXPECT_GE(PicturesOver(1600).size(), 3u);

    // Off once more, and the choice is what the settings keep.
    ChooseFromTrayMenu(run, kTrayAnimationKeys);
    ChooseFromTrayMenu(run, kExitKeys);
    DWORD code = 1;
    ASSERT_TRUE(run.WaitExit(kStartTimeout, &code)) << "\"Exit\" closes the program";
    EXPECT_EQ(code, 0u);
    EXPECT_EQ(GetRegString(HKEY_CURRENT_USER, kSection, L"CycleIcons"), L"0");
    EXPECT_EQ(GetRegString(HKEY_CURRENT_USER, kSection, L"SystemTray"), L"1");
}

TEST_F(TrayProgramTest, MinimizingHidesTheTaskbarButtonOnlyWhileOnTheTray) {
    // The option off: minimized, the window keeps its taskbar button.
    Install();
    {
        ProgramRun run(Exe(), L"/s");
        HWND main = StartShown(run);
        ASSERT_NE(main, nullptr);
        EXPECT_NE(TrayMessageWindow(run), nullptr);
        PostMessageW(main, WM_SYSCOMMAND, SC_MINIMIZE, 0);
        lvtest::Pump(500);
        EXPECT_TRUE(IsIconic(main));
        EXPECT_TRUE(IsWindowVisible(main));
        CloseAndWait(run, main);
    }
    // The option on: minimized, the window is hidden; a double click on the icon brings it
    // back in front.
    lvtest::SetRegString(HKEY_CURRENT_USER, kSection, L"SystemTray", L"1");
    ProgramRun run(Exe(), L"/s");
    HWND main = StartOnTray(run);
    ASSERT_NE(main, nullptr);
    PostMessageW(main, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    lvtest::Pump(500);
    EXPECT_FALSE(IsWindowVisible(main));
    HWND tray = TrayMessageWindow(run);
    for (UINT message : {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP})
        Notify(tray, message);
    lvtest::Pump(500);
    EXPECT_TRUE(IsWindowVisible(main));
    EXPECT_FALSE(IsIconic(main));
    EXPECT_EQ(GetForegroundWindow(), main);

    // Tray menu "Restore" after minimizing again.
    PostMessageW(main, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    lvtest::Pump(500);
    ASSERT_FALSE(IsWindowVisible(main));
    ChooseFromTrayMenu(run, {VK_UP, VK_UP, VK_RETURN});
    EXPECT_TRUE(IsWindowVisible(main));
    EXPECT_FALSE(IsIconic(main));
    CloseAndWait(run, main);
}

} // namespace
