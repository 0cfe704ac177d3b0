// The real program, with the real companion library beside it, when the shell restarts
// under it: the stand-in shell ends as a crash would end it and a new one starts, saying
// "TaskbarCreated" as the shell does. What the user chose is in force in the new shell
// again: the tray icon, the companion library, the Start button's look and the desktop's
// small icons. As Windows XP, 7 and 10 see it (Wine's per-program version), each with the
// stand-in's layout of that version.
#include "ProgramFixture.h"

#include "StandinProtocol.h"
#include "StandinShell.h"
#include "controls/TrayIcon.h"
#include "support/WineVersion.h"

#include <commctrl.h>

#include <memory>

namespace {

using lvtest::ProgramRun;
using lvtest::ProgramTest;
using lvtest::StandinShell;
using namespace lvtest::program;

struct RestartCase {
    const char* name;
    const wchar_t* wineVersion;
    bool inWorkerW;     // Windows 8 and later: the desktop's view in a "WorkerW" window
    bool startTopLevel; // Windows Vista and 7: the Start button a window of its own
    bool startButton;   // the version lets the program draw the Start button
};

// Polls for about ten seconds, handling this thread's messages.
template <typename Condition> bool Within(Condition condition) {
    for (int round = 0; round < 200; ++round) {
        if (condition())
            return true;
        lvtest::Pump(50);
    }
    return condition();
}

class ShellRestartProgram : public ProgramTest, public testing::WithParamInterface<RestartCase> {
protected:
    std::unique_ptr<StandinShell> StartShell() const {
        return std::make_unique<StandinShell>(std::vector<lvtest::DesktopItem>{{L"My Computer", 20, 20}},
                                              true, GetParam().inWorkerW, GetParam().startTopLevel);
    }
    // What the user chose, as the shell shows it.
    void ExpectChoicesInForce(const StandinShell& shell, HWND trayWindow) const {
        EXPECT_TRUE(Within([&] { return shell.Ask(standin::kTrayRequestsFor, LPARAM(trayWindow)) > 0; }))
            << "the tray icon is in the notification area";
        EXPECT_TRUE(Within([&] { return shell.Ask(standin::kCompanionCopies, 0) > 0; }))
            << "the companion library is in the shell";
        EXPECT_TRUE(Within([&] {
            return (GetWindowLongPtrW(shell.ListView(), GWL_STYLE) & LVS_TYPEMASK) == LVS_SMALLICON;
        })) << "small desktop icons";
        if (GetParam().startButton) {
            EXPECT_TRUE(Within([&] { return shell.ButtonText() == L"Go"; })) << shell.ButtonText();
        }
    }
};

TEST_P(ShellRestartProgram, PutsTheTrayIconAndTheCompanionLibraryBackInTheNewShell) {
    lvtest::ScopedWineVersion version(L"lumivista.exe", GetParam().wineVersion);
    lvtest::SetRegString(HKEY_CURRENT_USER, kSection, L"SystemTray", L"1");
    // A still icon: the notification area hears from it only when it is added.
    lvtest::SetRegString(HKEY_CURRENT_USER, kSection, L"CycleIcons", L"0");
    lvtest::SetRegString(HKEY_CURRENT_USER, kSection, L"SmallIcons", L"1");
    lvtest::SetRegString(HKEY_CURRENT_USER, kSection, L"StartUse", L"1");
    lvtest::SetRegString(HKEY_CURRENT_USER, kSection, L"StartCaption", L"Go");
    Install(false);
    ASSERT_TRUE(CopyFileW((lvtest::TestBinaryFolder() + L"\\LVStartBtn.dll").c_str(),
                          (folder_ / L"LVStartBtn.DLL").c_str(), FALSE));
    std::unique_ptr<StandinShell> shell = StartShell();
    ASSERT_TRUE(shell->Ready());
    ProgramRun run(Exe(), L"/s");
    HWND main = StartShown(run);
    ASSERT_NE(main, nullptr);
    HWND trayWindow = run.FindWindowOfClass(lv::kTrayWindowClass, false);
    ASSERT_NE(trayWindow, nullptr);
    {
        SCOPED_TRACE("the shell the program started with");
        ExpectChoicesInForce(*shell, trayWindow);
    }

    shell->Kill();
    shell = StartShell();
    ASSERT_TRUE(shell->Ready());
    {
        SCOPED_TRACE("the shell restarted");
        ExpectChoicesInForce(*shell, trayWindow);
    }

    // Minimized, the window has no taskbar button; the tray icon brings it back.
    PostMessageW(main, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    EXPECT_TRUE(Within([&] { return !IsWindowVisible(main); }));
    for (UINT message : {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP})
        PostMessageW(trayWindow, lv::kTrayCallbackMessage, lv::kTrayIconId, message);
    EXPECT_TRUE(Within([&] { return IsWindowVisible(main) && !IsIconic(main); }));
    CloseAndWait(run, main);
}

INSTANTIATE_TEST_SUITE_P(Versions, ShellRestartProgram,
                         testing::Values(RestartCase{"WindowsXP", L"winxp", false, false, true},
                                         RestartCase{"Windows7", L"win7", false, true, true},
                                         RestartCase{"Windows10", L"win10", true, false, false}),
                         [](const testing::TestParamInfo<RestartCase>& info) { return info.param.name; });

} // namespace
