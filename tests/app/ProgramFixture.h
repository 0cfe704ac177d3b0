// The real program in a folder of its own, on a machine where it never ran: the fixture of
// the tests that start lumivista.exe and watch it from outside.
#pragma once

#include "ProgramDriver.h"
#include "base/ControlIds.h"
#include "support/ChildProcess.h"
#include "support/ScratchFolder.h"
#include "support/ScratchRegistry.h"

#include <gtest/gtest.h>
#include <shlobj.h>

namespace lvtest {

namespace program {

inline constexpr wchar_t kStore[] = L"Software\\Oakhollow";
inline constexpr wchar_t kSection[] = L"Software\\Oakhollow\\Lumivista";
inline constexpr wchar_t kExplorerKey[] = L"software\\microsoft\\windows\\currentversion\\explorer";
inline constexpr wchar_t kExplorerNTKey[] = L"software\\microsoft\\windows NT\\currentversion\\explorer";
inline constexpr wchar_t kRunKey[] = L"software\\microsoft\\windows\\currentversion\\Run";
inline constexpr wchar_t kMetricsKey[] = L"Control Panel\\Desktop\\WindowMetrics";
inline constexpr DWORD kStartTimeout = 60000;

inline std::wstring AppDataFolder() {
    wchar_t path[MAX_PATH] = {};
    SHGetFolderPathW(nullptr, CSIDL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, path);
    return path;
}

} // namespace program

class ProgramTest : public testing::Test {
protected:
    void SetUp() override {
        // A machine where the program never ran: no store, no folders of its own.
        RegDeleteTreeW(HKEY_CURRENT_USER, program::kStore);
        lvtest::RemoveTree(program::AppDataFolder() + L"\\Oakhollow");
    }
    void TearDown() override {
        RegDeleteTreeW(HKEY_CURRENT_USER, program::kStore);
        lvtest::RemoveTree(program::AppDataFolder() + L"\\Oakhollow");
    }
    void Install(bool withCompanion = true) { lvtest::InstallProgram(folder_.Path(), withCompanion); }
    std::wstring Exe() const { return folder_ / L"lumivista.exe"; }
    std::string CompanionCalls() const { return lvtest::ReadTextFile(folder_ / L"companion-calls.log"); }
    // Starts the program and waits for its visible main window to take input and to finish
    // its start: the window takes input once its first page is painted and loads its
    // settings while idle, and a command meets them loaded (it finishes the start first).
    // An empty command is the sign that the start is complete.
    HWND StartShown(ProgramRun& run) {
        EXPECT_TRUE(run.Started());
        HWND main = run.WaitWindow(L"TMainForm", program::kStartTimeout, true);
        EXPECT_NE(main, nullptr) << "main window never shown";
        for (DWORD waited = 0; main && !IsWindowEnabled(main) && waited < program::kStartTimeout;
             waited += 10)
            lvtest::Pump(10);
        EXPECT_TRUE(main && IsWindowEnabled(main)) << "main window never took input";
        DWORD_PTR answer = 0;
        EXPECT_TRUE(main &&
                    SendMessageTimeoutW(main, WM_COMMAND, 0, 0, SMTO_NORMAL, program::kStartTimeout, &answer))
            << "the start never finished";
        return main;
    }
    // Closes the program through its window and waits for it to end.
    void CloseAndWait(ProgramRun& run, HWND main) {
        PostMessageW(main, WM_CLOSE, 0, 0);
        DWORD code = 1;
        EXPECT_TRUE(run.WaitExit(program::kStartTimeout, &code));
        EXPECT_EQ(code, 0u);
    }
    void RunToEnd(const std::wstring& arguments) {
        ProgramRun run(Exe(), arguments);
        ASSERT_TRUE(run.Started());
        DWORD code = 1;
        ASSERT_TRUE(run.WaitExit(program::kStartTimeout, &code)) << "the program did not end by itself";
        EXPECT_EQ(code, 0u);
    }
    static void SelectPage(HWND main, int page) { lvtest::ChoosePage(main, page); }
    // A control of a page as the user finds it, the page chosen first: a page's controls
    // are made when it is first shown.
    static HWND ControlOnPage(HWND main, int page, int id) {
        SelectPage(main, page);
        return lvtest::ControlById(main, id);
    }

    lvtest::ScratchFolder folder_;
    // Machine-wide values the program writes; put back after each test.
    lvtest::SavedRegValue cacheSize_{HKEY_LOCAL_MACHINE, program::kExplorerKey, L"Max Cached Icons"};
    lvtest::SavedRegValue cacheSizeNT_{HKEY_LOCAL_MACHINE, program::kExplorerNTKey, L"Max Cached Icons"};
    lvtest::SavedRegValue autostart_{HKEY_LOCAL_MACHINE, program::kRunKey, L"Lumivist"};
    lvtest::SavedRegValue iconSize_{HKEY_CURRENT_USER, program::kMetricsKey, L"Shell Icon Size"};
};

} // namespace lvtest
