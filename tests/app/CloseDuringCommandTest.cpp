// The window closed while a command of the real program waits with its messages handled
// (the pause of a theme Apply, of "Repair Icon Cache"): the program ends without calling the
// companion library again after it removed the hook, and nothing of it is left running in
// the shell. Driven from another process, once with the recording companion library and
// once with the real one against the stand-in shell.
#include "ProgramFixture.h"
#include "StandinProtocol.h"
#include "StandinShell.h"
#include "TestImages.h"

#include "companion/Agent.h"

#include <functional>
#include <set>

namespace {

using lvtest::ProgramRun;
using lvtest::ProgramTest;
using lvtest::StandinShell;
using namespace lvtest::program;

// How a command is started from outside; each ends in a pause of ten seconds.
struct Command {
    const char* name;
    std::function<void(HWND main)> start;
};

std::vector<Command> Commands() {
    return {
        {"theme Apply",
         [](HWND main) {
             HWND apply = lvtest::ControlById(main, lv::ctl::spSkinButton31);
             EXPECT_NE(apply, nullptr);
             PostMessageW(apply, BM_CLICK, 0, 0);
         }},
        {"Repair Icon Cache",
         [](HWND main) { PostMessageW(main, WM_COMMAND, lv::ctl::cmdRepairIconCache, 0); }},
    };
}

// Long enough for the command to reach its pause, well inside it.
constexpr DWORD kIntoThePause = 2500;

constexpr wchar_t kDesktopKey[] = L"Control Panel\\Desktop";

class CloseDuringCommandTest : public ProgramTest {
protected:
    // "Apply" on "Current Window Settings" writes the wallpaper values: put back afterwards.
    lvtest::SavedRegValue wallpaper_{HKEY_CURRENT_USER, kDesktopKey, L"Wallpaper"};
    lvtest::SavedRegValue tile_{HKEY_CURRENT_USER, kDesktopKey, L"TileWallpaper"};
    lvtest::SavedRegValue style_{HKEY_CURRENT_USER, kDesktopKey, L"WallpaperStyle"};

    // Starts the program, starts the command, waits and closes the window; the program must
    // end well before the command's pause would have, and cleanly. Returns the milliseconds
    // from the close to the end.
    // shown runs once the window takes input, before the command.
    DWORD CloseDuring(
        const Command& command, const std::function<void()>& shown = [] {}) {
        ProgramRun run(Exe(), L"/s");
        HWND main = StartShown(run);
        EXPECT_NE(main, nullptr);
        if (!main)
            return 0;
        shown();
        // The Themes page's controls are made when it is first shown.
        SelectPage(main, 11);
        lvtest::Pump(300);
        command.start(main);
        lvtest::Pump(kIntoThePause);
        EXPECT_TRUE(IsWindow(main));
        const DWORD closed = GetTickCount();
        PostMessageW(main, WM_CLOSE, 0, 0);
        DWORD code = 1;
        EXPECT_TRUE(run.WaitExit(kStartTimeout, &code));
        const DWORD took = GetTickCount() - closed;
        EXPECT_EQ(code, 0u) << "the program did not end cleanly";
        // The pause had more than seven seconds to go: the close did not wait for it.
        EXPECT_LT(took, 6000u);
        return took;
    }
};

TEST_F(CloseDuringCommandTest, NoCompanionCallAfterTheHookIsRemoved) {
    Install();
    for (const Command& command : Commands()) {
        SCOPED_TRACE(command.name);
        DeleteFileW((folder_ / L"companion-calls.log").c_str());
        CloseDuring(command);
        const std::string calls = CompanionCalls();
        const std::size_t removed = calls.rfind("RemoveHookProc\n");
        ASSERT_NE(removed, std::string::npos) << calls;
        EXPECT_EQ(calls.substr(removed), "RemoveHookProc\n") << "called after the hook was removed";
    }
}

// The desktop item's animation and the Start button's look, both of the program's doing,
// are gone from the shell when the program has ended, and so is the library's agent.
TEST_F(CloseDuringCommandTest, NothingOfTheProgramStaysInTheShell) {
    Install(false);
    ASSERT_TRUE(CopyFileW((lvtest::TestBinaryFolder() + L"\\LVStartBtn.dll").c_str(),
                          (folder_ / L"LVStartBtn.DLL").c_str(), FALSE));
    lvtest::AniSpec spec;
    spec.frames = {lvtest::SolidIcoFile(RGB(255, 0, 0)), lvtest::SolidIcoFile(RGB(0, 0, 255))};
    spec.rate = 2;
    lvtest::WriteBytes(folder_ / L"spin.ani", lvtest::BuildAniFile(spec));
    for (const Command& command : Commands()) {
        SCOPED_TRACE(command.name);
        lvtest::SetRegString(HKEY_CURRENT_USER, kSection, L"NumofAnis", L"1");
        lvtest::SetRegString(HKEY_CURRENT_USER, kSection, L"AniIconName1", folder_ / L"spin.ani");
        lvtest::SetRegString(HKEY_CURRENT_USER, kSection, L"DesktopIconIndex1", L"1");
        lvtest::SetRegString(HKEY_CURRENT_USER, kSection, L"StartUse", L"1");
        lvtest::SetRegString(HKEY_CURRENT_USER, kSection, L"StartCaption", L"Go!");
        StandinShell shell({{L"One", 20, 20, L"#00ff00"}, {L"Two", 20, 120, L"#00ff00"}});
        ASSERT_TRUE(shell.Ready());
        auto animating = [&shell] {
            std::set<COLORREF> seen;
            for (int i = 0; i < 60 && seen.size() < 2; ++i, lvtest::Pump(30)) {
                const COLORREF pixel = shell.Probe(standin::kItemIconPixel, 1);
                if (pixel == RGB(255, 0, 0) || pixel == RGB(0, 0, 255))
                    seen.insert(pixel);
            }
            return seen.size() == 2;
        };
        CloseDuring(command, [&] {
            EXPECT_TRUE(animating()) << "the program's animation never ran";
            EXPECT_EQ(shell.ButtonText(), L"Go!");
        });
        EXPECT_EQ(FindWindowExW(HWND_MESSAGE, nullptr, lvcompanion::kAgentClass, nullptr), nullptr)
            << "the library's agent stayed in the shell";
        EXPECT_FALSE(animating()) << "the desktop icon still animates";
        EXPECT_EQ(shell.Probe(standin::kItemIconPixel, 1), RGB(0, 255, 0));
        EXPECT_EQ(shell.ButtonText(), L"Start");
        EXPECT_TRUE(shell.Alive());
    }
}

} // namespace
