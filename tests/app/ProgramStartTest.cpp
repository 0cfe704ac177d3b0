// The real program under Wine, started the way a user or the autostart entry starts it,
// and watched from outside: its windows, its settings store and the calls it makes to the
// companion library (a recording stand-in beside it).
#include "ProgramFixture.h"
#include "base/FileSystem.h"
#include "controls/AskUserDialog.h"
#include "catalogue/IconPage.h"
#include "editing/PageFlags.h"

#include <commctrl.h>

#include <thread>

namespace {

using lvtest::GetRegString;
using lvtest::ProgramRun;
using lvtest::ProgramTest;
using namespace lvtest::program;

TEST_F(ProgramTest, FirstRunWritesHomeDirCreatesWorkDirectoryAndSavesEveryDefault) {
    Install();
    RunToEnd(L"/x /s");

    // The application-data folder does not exist on a first run: it is made, and is the
    // home directory (a program in Program Files cannot write its own folder).
    const std::wstring home = AppDataFolder() + L"\\Oakhollow\\lumivista";
    EXPECT_EQ(GetRegString(HKEY_CURRENT_USER, kSection, L"HomeDir"), home);
    EXPECT_TRUE(lv::IsDirectory(home));
    DWORD attributes = GetFileAttributesW((AppDataFolder() + L"\\Oakhollow\\Glyphsmith\\Temp").c_str());
    EXPECT_NE(attributes, INVALID_FILE_ATTRIBUTES);
    EXPECT_TRUE(attributes & FILE_ATTRIBUTE_DIRECTORY);
    EXPECT_EQ(GetRegString(HKEY_CURRENT_USER, L"Software\\Oakhollow\\Glyphsmith7", L"TempDir"), L"<absent>");

    struct Expected {
        const wchar_t* name;
        std::wstring value;
    };
    const Expected saved[] = {
        {L"IconDir", folder_.Path()}, {L"ImageDir", folder_.Path()},
        {L"FillBehindText", L"0"},    {L"Filltrans", L"0"},
        {L"RunMini", L"0"},           {L"TextColor", L"0"},
        {L"ChangeTextColor", L"0"},   {L"FillTextColor", L"0"},
        {L"interfaceskin", L""},      {L"RunSilent", L"1"},
        {L"RunExit", L"0"},           {L"RestoreDesktop", L"0"},
        {L"RestoreText", L"0"},       {L"SystemTray", L"0"},
        {L"UseSound", L"1"},          {L"StartCaption", L"Start"},
        {L"StartImage", L""},         {L"Startcolor", L"-2147483633"},
        {L"HideIcons", L"0"},         {L"LoadFaster", L"0"},
        {L"StartUse", L"0"},          {L"StartHide", L"0"},
        {L"StartTrans", L"0"},        {L"SmallIcons", L"0"},
        {L"OneClick", L"0"},          {L"StartTextTrans", L"0"},
        {L"CycleIcons", L"1"},        {L"AniSpeed", L"50"},
        {L"ShortCut", L"1"},          {L"WrapText", L"1"},
        {L"IconCount", L"1"},         {L"UseArrange", L"0"},
        {L"ArrangePos", L"1"},
    };
    for (const Expected& value : saved) {
        SCOPED_TRACE(value.name);
        EXPECT_EQ(GetRegString(HKEY_CURRENT_USER, kSection, value.name), value.value);
    }

    // The hook twice at start, the start-up calls of the window, the hook removed at close.
    std::string calls = CompanionCalls();
    EXPECT_EQ(calls.rfind("SetHookProc\nSetHookProc\n", 0), 0u) << calls;
    EXPECT_NE(calls.find("SetStartBtn\nLoadFirstAniIcons\n"), std::string::npos) << calls;
    EXPECT_GE(calls.size(), 15u);
    EXPECT_EQ(calls.substr(calls.size() - 15), "RemoveHookProc\n") << calls;
}

// Keeps its own ProgramRun instead of calling RunToEnd, because SawVisibleWindow has to be asked
// of the same object that did the waiting.
TEST_F(ProgramTest, RunThenExitSilentlyShowsNoWindowAndSaves) {
    Install();
    ProgramRun run(Exe(), L"/x /s");
    ASSERT_TRUE(run.Started());
    ASSERT_TRUE(run.WaitExit(kStartTimeout));
    EXPECT_FALSE(run.SawVisibleWindow());
    std::string calls = CompanionCalls();
    EXPECT_EQ(calls.find("+loading"), std::string::npos) << calls;
    EXPECT_EQ(GetRegString(HKEY_CURRENT_USER, kSection, L"RunSilent"), L"1");
}

TEST_F(ProgramTest, StoredRunSilentDecidesOverTheSwitch) {
    struct Case {
        const char* name;
        const wchar_t* stored; // nullptr: absent
        const wchar_t* arguments;
        bool loadingShown;
    };
    // Each case has /x so that the program ends by itself; only the stored value and the silent
    // switch vary. A stored value wins in both directions, and the switch counts only when nothing
    // is stored, in either letter case but only with a slash.
    const Case cases[] = {
        {"stored 0 beats /s", L"0", L"/x /s", true},      {"stored 1 without /s", L"1", L"/x", false},
        {"absent, /S", nullptr, L"/x /S", false},         {"absent, no switch", nullptr, L"/x", true},
        {"a dash is no switch", nullptr, L"/x -s", true},
    };
    Install();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A run saves RunSilent and adds to the log, so both are cleared before each case;
        // otherwise the "absent" cases would find the value left by the case before.
        RegDeleteTreeW(HKEY_CURRENT_USER, kStore);
        DeleteFileW((folder_ / L"companion-calls.log").c_str());
        if (c.stored)
            lvtest::SetRegString(HKEY_CURRENT_USER, kSection, L"RunSilent", c.stored);
        RunToEnd(c.arguments);
        std::string calls = CompanionCalls();
        EXPECT_EQ(calls.find("SetStartBtn +loading") != std::string::npos, c.loadingShown) << calls;
    }
}

// A stand-in for a running instance: a window of the application class and title.
struct RunningInstanceStandIn {
    // Static, because a window procedure is a plain function without an object. The two parameters
    // start at 1 so that the zeros the test expects can only come from a received message.
    static inline int received = 0;
    static inline WPARAM wParam = 1;
    static inline LPARAM lParam = 1;
    static LRESULT CALLBACK Proc(HWND hwnd, UINT message, WPARAM wp, LPARAM lp) {
        if (message == WM_USER + 124) {
            ++received;
            wParam = wp;
            lParam = lp;
            return 0;
        }
        return DefWindowProcW(hwnd, message, wp, lp);
    }
    RunningInstanceStandIn() {
        WNDCLASSW wc{};
        wc.lpfnWndProc = Proc;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = L"TApplication";
        RegisterClassW(&wc);
        // The trailing space belongs to the title. Without WS_VISIBLE the popup is never seen, yet
        // having no parent it is still a top-level window that other processes can find.
        hwnd = CreateWindowExW(0, L"TApplication", L"Lumivista ", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                               GetModuleHandleW(nullptr), nullptr);
    }
    ~RunningInstanceStandIn() {
        // The window goes before its class, since a class cannot be unregistered while a window of
        // it exists. Unregistering also frees the name for BusyInstanceStandIn, which registers
        // the same one in this process.
        DestroyWindow(hwnd);
        UnregisterClassW(L"TApplication", GetModuleHandleW(nullptr));
    }
    HWND hwnd;
};

TEST_F(ProgramTest, SecondStartTellsTheRunningOneAndIgnoresSilentAndExit) {
    Install();
    RunningInstanceStandIn first;
    ASSERT_NE(first.hwnd, nullptr);
    ProgramRun run(Exe(), L"/x /s");
    HWND main = StartShown(run);
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(RunningInstanceStandIn::received, 1);
    EXPECT_EQ(RunningInstanceStandIn::wParam, 0u);
    EXPECT_EQ(RunningInstanceStandIn::lParam, 0);
    // A start that stays shows its main window at once, with or without /s.
    std::string calls = CompanionCalls();
    EXPECT_NE(calls.find("SetStartBtn\n"), std::string::npos) << calls;
    EXPECT_EQ(calls.find("+loading"), std::string::npos) << calls;
    EXPECT_FALSE(run.HasExited()) << "/x is ignored: the program keeps running";
    CloseAndWait(run, main);
}

// A running instance too busy to answer: its window's thread waits without taking
// messages until the test lets it go.
class BusyInstanceStandIn {
public:
    // The window is created on a thread of its own because messages sent to a window are handled
    // by the thread that created it. Blocking that thread makes the window unresponsive while the
    // test's thread goes on.
    BusyInstanceStandIn() {
        thread_ = std::thread([this] {
            WNDCLASSW wc{};
            wc.lpfnWndProc = DefWindowProcW;
            wc.hInstance = GetModuleHandleW(nullptr);
            wc.lpszClassName = L"TApplication";
            RegisterClassW(&wc);
            HWND hwnd = CreateWindowExW(0, L"TApplication", L"Lumivista ", WS_POPUP, 0, 0, 0, 0, nullptr,
                                        nullptr, GetModuleHandleW(nullptr), nullptr);
            // Written before ready_ is set and read only after the constructor has waited for it,
            // so the event orders the two threads and no lock is needed.
            created_ = hwnd != nullptr;
            SetEvent(ready_);
            // A plain wait takes no messages, so a message sent from another process stays
            // unanswered until release_ is set.
            WaitForSingleObject(release_, INFINITE);
            // Only the thread that created a window can destroy it, so the cleanup is here and not
            // in the destructor.
            DestroyWindow(hwnd);
            UnregisterClassW(L"TApplication", GetModuleHandleW(nullptr));
        });
        // The constructor returns only when the creation has been tried, so Created() is final and
        // the program cannot start before the window is there.
        WaitForSingleObject(ready_, INFINITE);
    }
    ~BusyInstanceStandIn() {
        // The order matters: the thread waits on release_ until it is set, so it has to be joined
        // before the handles are closed. A std::thread destroyed unjoined would end the whole test
        // process.
        SetEvent(release_);
        thread_.join();
        CloseHandle(ready_);
        CloseHandle(release_);
    }
    bool Created() const { return created_; }

private:
    // The member initializers run before the constructor body, so both events exist when the
    // thread starts to use them.
    HANDLE ready_ = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    HANDLE release_ = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    bool created_ = false;
    std::thread thread_;
};

TEST_F(ProgramTest, SecondStartDoesNotWaitForABusyRunningInstance) {
    Install();
    BusyInstanceStandIn first;
    ASSERT_TRUE(first.Created());
    ProgramRun run(Exe(), L"");
    HWND main = StartShown(run);
    ASSERT_NE(main, nullptr) << "the start hung on the busy instance";
    CloseAndWait(run, main);
}

// The main window as soon as it takes input: its first page painted, the rest of its start
// (the settings load among it) still to come. Null when it never did.
HWND TakesInput(ProgramRun& run) {
    // Looked for before it shows: it is shown disabled and enabled once its page is painted.
    HWND main = run.WaitWindow(L"TMainForm", kStartTimeout, false);
    const DWORD start = GetTickCount();
    while (main && !(IsWindowVisible(main) && IsWindowEnabled(main)) &&
           GetTickCount() - start < kStartTimeout && !run.HasExited())
        Sleep(0);
    return main && IsWindowEnabled(main) ? main : nullptr;
}

TEST_F(ProgramTest, ACommandTheMomentTheWindowTakesInputMeetsTheSettingsLoaded) {
    Install();
    lvtest::SetRegString(HKEY_CURRENT_USER, kSection, L"AniSpeed", L"70");
    ProgramRun run(Exe(), L"/s");
    ASSERT_TRUE(run.Started());
    HWND main = TakesInput(run);
    ASSERT_NE(main, nullptr);
    // The page list's choice is the command: the stored speed is on the slider it shows.
    HWND slider = ControlOnPage(main, lv::DesktopAnimationPage, lv::ctl::spSkinSlider1);
    ASSERT_NE(slider, nullptr);
    EXPECT_EQ(SendMessageW(slider, TBM_GETPOS, 0, 0), 70);
    const std::string calls = CompanionCalls();
    EXPECT_NE(calls.find("ResetAniTimer 70\n"), std::string::npos) << calls;
    EXPECT_NE(calls.find("SetStartBtn\nLoadFirstAniIcons\n"), std::string::npos) << calls;
    CloseAndWait(run, main);
    EXPECT_EQ(GetRegString(HKEY_CURRENT_USER, kSection, L"AniSpeed"), L"70");
}

TEST_F(ProgramTest, TheStartFinishesByItselfOnceTheWindowTakesInput) {
    Install();
    ProgramRun run(Exe(), L"/s");
    ASSERT_TRUE(run.Started());
    HWND main = TakesInput(run);
    ASSERT_NE(main, nullptr);
    // Nothing asked of the window: the settings load and the companion library starts.
    std::string calls;
    for (int i = 0; i < 200 && calls.find("LoadFirstAniIcons\n") == std::string::npos; ++i) {
        lvtest::Pump(50);
        calls = CompanionCalls();
    }
    EXPECT_EQ(calls.rfind("SetHookProc\nSetHookProc\n", 0), 0u) << calls;
    EXPECT_NE(calls.find("SetStartBtn\nLoadFirstAniIcons\n"), std::string::npos) << calls;
    CloseAndWait(run, main);
}

// The pictures the program draws from its own file: its icon, the Cursors page's pictures of
// the Windows default cursors, and the fifteen built-in cursors it carries beside them.
TEST(ProgramFile, CarriesItsBuiltInPicturesAndCursors) {
    // Looks at the file beside the tests without running it, so this test needs neither the
    // fixture nor an installed copy.
    const std::wstring exe = lvtest::TestBinaryFolder() + L"\\lumivista.exe";
    HMODULE program =
        LoadLibraryExW(exe.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    ASSERT_NE(program, nullptr);
    EXPECT_NE(FindResourceW(program, L"MAINICON", RT_GROUP_ICON), nullptr);
    for (int n = 1; n <= 15; ++n) {
        SCOPED_TRACE(n);
        const std::wstring cursor = L"CURSOR_" + std::to_wstring(n);
        const std::wstring picture = L"ZICON_" + std::to_wstring(n);
        EXPECT_NE(FindResourceW(program, cursor.c_str(), RT_GROUP_CURSOR), nullptr);
        EXPECT_NE(FindResourceW(program, picture.c_str(), RT_GROUP_ICON), nullptr);
        // Finding a resource proves only that the entry exists; loading it also proves that the
        // picture can be decoded. Size 0 with LR_DEFAULTSIZE takes the system's cursor size. The
        // handle is not a shared one, so it is destroyed below.
        HANDLE loaded = LoadImageW(program, cursor.c_str(), IMAGE_CURSOR, 0, 0, LR_DEFAULTSIZE);
        EXPECT_NE(loaded, nullptr) << "the cursor loads";
        if (loaded)
            DestroyCursor(static_cast<HCURSOR>(loaded));
    }
    FreeLibrary(program);
}

TEST_F(ProgramTest, PageSwitchChoosesTheFirstPage) {
    struct Case {
        const wchar_t* arguments;
        int page;
        const wchar_t* caption;
    };
    // The switch counts pages from 0 and the page field from 1: /p 11 opens page 12. /p 15 would
    // be page 16, past the last of the fifteen, and falls back to page 1. With /s in front of it,
    // /p has no effect.
    const Case cases[] = {
        {L"/p 11", 12, L"Controls"},
        {L"/P 14", 15, L"Start Button"},
        {L"/p 15", 1, L"Desktop Icons"},
        {L"/s /p 3", 1, L"Desktop Icons"},
    };
    Install();
    for (const Case& c : cases) {
        // Copies the wide text character by character into a narrow string, which works because
        // the arguments are plain ASCII.
        SCOPED_TRACE(testing::Message() << std::string(c.arguments, c.arguments + wcslen(c.arguments)));
        ProgramRun run(Exe(), c.arguments);
        HWND main = StartShown(run);
        ASSERT_NE(main, nullptr);
        HWND list = lvtest::ControlById(main, lv::ctl::spSkinListBox1);
        // List rows count from 0, so page 12 is row 11. The caption is checked as well, to show
        // that the notebook followed the list.
        EXPECT_EQ(SendMessageW(list, LB_GETCURSEL, 0, 0), c.page - 1);
        EXPECT_EQ(lvtest::WindowText(lvtest::ControlById(main, lv::ctl::spSkinNotebook1)), c.caption);
        CloseAndWait(run, main);
    }
}

TEST_F(ProgramTest, ClosingAsksOnlyWhenAPageHoldsChanges) {
    Install();
    for (bool changed : {true, false}) {
        SCOPED_TRACE(changed ? "a page holds changes" : "no changes");
        ProgramRun run(Exe(), L"");
        HWND main = StartShown(run);
        ASSERT_NE(main, nullptr);
        if (changed) {
            SelectPage(main, 12);
            HWND largeIcons = ControlOnPage(main, lv::kDesktopControlsPage, lv::ctl::CheckBox17);
            ASSERT_NE(largeIcons, nullptr);
            SendMessageW(largeIcons, BM_CLICK, 0, 0);
        }
        PostMessageW(main, WM_CLOSE, 0, 0);
        HWND question = run.WaitWindow(L"TAskUserDialog", changed ? kStartTimeout : 3000, true);
        if (!changed) {
            EXPECT_EQ(question, nullptr) << "no question without changes";
        } else {
            ASSERT_NE(question, nullptr);
            EXPECT_EQ(lvtest::DialogMessage(question),
                      L"Some of your Desktop icons have been modified.\rDo you want to save the changes?");
            PostMessageW(question, WM_COMMAND, IDNO, 0);
        }
        DWORD code = 1;
        EXPECT_TRUE(run.WaitExit(kStartTimeout, &code));
        EXPECT_EQ(code, 0u);
        // Settings are saved either way.
        EXPECT_EQ(GetRegString(HKEY_CURRENT_USER, kSection, L"StartCaption"), L"Start");
        RegDeleteTreeW(HKEY_CURRENT_USER, kStore);
    }
}

TEST_F(ProgramTest, IconCacheSizeIsLeftAsWindowsHasItUnlessTheUserChoosesOne) {
    struct Case {
        const wchar_t* stored;
        const wchar_t* after;
    };
    const Case cases[] = {
        {L"3000", L"3000"},   // not a size of the box (it shows 1024), and not chosen
        {L"0x800", L"0x800"}, // 2048 left alone: the text stays as it was
        {L"8192", L"8192"},
    };
    Install();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.stored, c.stored + wcslen(c.stored)));
        lvtest::SetRegString(HKEY_LOCAL_MACHINE, kExplorerKey, L"Max Cached Icons", c.stored);
        RunToEnd(L"/x /s");
        EXPECT_EQ(GetRegString(HKEY_LOCAL_MACHINE, kExplorerKey, L"Max Cached Icons"), c.after);
    }
}

// The stand-in shell of the tests, for as long as the object lives: a taskbar for the
// options that need one.
class TaskbarForTest {
public:
    TaskbarForTest() {
        // Quoted so that a path with spaces stays one argument. CreateProcessW may write into its
        // command line, so it gets a buffer of its own and not a literal.
        std::wstring command = L"\"" + lvtest::BesideTestExe(L"standin_shell.exe") + L"\"";
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                            &process_))
            return;
        CloseHandle(process_.hThread);
        // Looks up to 200 times, 50 ms apart, about 10 seconds in all. On failure the constructor
        // just returns, so a test has to check ready() before it relies on the taskbar.
        for (int i = 0; i < 200 && !ready(); ++i)
            Sleep(50);
    }
    TaskbarForTest(const TaskbarForTest&) = delete;
    TaskbarForTest& operator=(const TaskbarForTest&) = delete;
    ~TaskbarForTest() {
        // Null when the process could not be created, since process_ starts zeroed.
        if (process_.hProcess) {
            TerminateProcess(process_.hProcess, 0);
            WaitForSingleObject(process_.hProcess, 5000);
            CloseHandle(process_.hProcess);
        }
    }
    bool ready() const { return FindWindowW(L"Progman", L"Program Manager") != nullptr; }

private:
    PROCESS_INFORMATION process_{};
};

TEST_F(ProgramTest, AutostartEntryFollowsTrayAndRunThenExit) {
    TaskbarForTest taskbar;
    ASSERT_TRUE(taskbar.ready()) << "the stand-in shell did not start";
    ASSERT_NE(FindWindowW(L"Shell_TrayWnd", nullptr), nullptr);
    struct Case {
        const char* name;
        const wchar_t* systemTray;
        const wchar_t* runExit;
        std::wstring expected;
    };
    const std::wstring quoted = L"\"" + Exe() + L"\"";
    const Case cases[] = {
        {"tray", L"1", L"0", quoted},
        {"tray and run then exit", L"1", L"1", quoted + L" /x"},
        {"no tray: value deleted", L"0", L"1", L"<absent>"},
    };
    Install();
    // A start that only loads and saves leaves the entry as it is, whatever it holds:
    // only a change of either option writes it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        lvtest::SetRegString(HKEY_LOCAL_MACHINE, kRunKey, L"Lumivist", L"left from before");
        lvtest::SetRegString(HKEY_CURRENT_USER, kSection, L"SystemTray", c.systemTray);
        lvtest::SetRegString(HKEY_CURRENT_USER, kSection, L"RunExit", c.runExit);
        RunToEnd(L"/x /s");
        EXPECT_EQ(GetRegString(HKEY_LOCAL_MACHINE, kRunKey, L"Lumivist"), L"left from before");
    }
    // The options changed in a run: the entry follows them.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        lvtest::SetRegString(HKEY_LOCAL_MACHINE, kRunKey, L"Lumivist", L"left from before");
        const bool tray = c.systemTray[0] == L'1';
        // "Run then Exit" checked also checks the tray box: chosen only with the tray.
        const bool runExit = tray && c.runExit[0] == L'1';
        // Stored the other way round, then set as the case says through the page and menu.
        lvtest::SetRegString(HKEY_CURRENT_USER, kSection, L"SystemTray", tray ? L"0" : L"1");
        lvtest::SetRegString(HKEY_CURRENT_USER, kSection, L"RunExit", L"0");
        ProgramRun run(Exe(), L"/s");
        HWND main = StartShown(run);
        ASSERT_NE(main, nullptr);
        HWND trayBox = ControlOnPage(main, 14, lv::ctl::CheckBox10);
        SendMessageW(trayBox, BM_CLICK, 0, 0);
        if (runExit)
            SendMessageW(main, WM_COMMAND, lv::ctl::cmdRunThenExit, 0);
        CloseAndWait(run, main);
        EXPECT_EQ(GetRegString(HKEY_LOCAL_MACHINE, kRunKey, L"Lumivist"), c.expected);
    }
}

TEST_F(ProgramTest, ShellIconSizeSetsUseLargeIcons) {
    struct Case {
        const wchar_t* stored;
        bool checked;
    };
    const Case cases[] = {{L"48", true}, {L"32", false}, {L"big", false}};
    Install();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.stored, c.stored + wcslen(c.stored)));
        lvtest::SetRegString(HKEY_CURRENT_USER, kMetricsKey, L"Shell Icon Size", c.stored);
        ProgramRun run(Exe(), L"/s");
        HWND main = StartShown(run);
        ASSERT_NE(main, nullptr);
        HWND largeIcons = ControlOnPage(main, lv::kDesktopControlsPage, lv::ctl::CheckBox17);
        EXPECT_EQ(SendMessageW(largeIcons, BM_GETCHECK, 0, 0) == BST_CHECKED, c.checked);
        // Set by the load, so no question at closing: creation clears the marks. The question
        // is looked for while the program runs (it would wait for an answer).
        PostMessageW(main, WM_CLOSE, 0, 0);
        HWND question = run.WaitWindow(L"TAskUserDialog", 3000, true);
        EXPECT_EQ(question, nullptr) << "a question at closing";
        if (question)
            PostMessageW(lvtest::ControlById(question, lv::TAskUserDialog::kNoId), BM_CLICK, 0, 0);
        DWORD code = 1;
        EXPECT_TRUE(run.WaitExit(kStartTimeout, &code));
        EXPECT_EQ(code, 0u);
    }
}

TEST_F(ProgramTest, ValuesOfTheWrongTypeCountAsAbsent) {
    Install();
    lvtest::SetRegDWord(HKEY_CURRENT_USER, kSection, L"AniSpeed", 70);
    lvtest::SetRegDWord(HKEY_CURRENT_USER, kSection, L"StartCaption", 5);
    lvtest::SetRegDWord(HKEY_CURRENT_USER, kSection, L"Wraptext", 0);
    lvtest::SetRegDWord(HKEY_CURRENT_USER, kSection, L"HomeDir", 1);
    lvtest::SetRegDWord(HKEY_CURRENT_USER, kSection, L"RunSilent", 0);
    RunToEnd(L"/x /s");
    EXPECT_EQ(GetRegString(HKEY_CURRENT_USER, kSection, L"AniSpeed"), L"50");
    EXPECT_EQ(GetRegString(HKEY_CURRENT_USER, kSection, L"StartCaption"), L"Start");
    EXPECT_EQ(GetRegString(HKEY_CURRENT_USER, kSection, L"WrapText"), L"1");
    EXPECT_EQ(GetRegString(HKEY_CURRENT_USER, kSection, L"HomeDir"),
              AppDataFolder() + L"\\Oakhollow\\lumivista");
    EXPECT_EQ(GetRegString(HKEY_CURRENT_USER, kSection, L"RunSilent"), L"1");
}

TEST_F(ProgramTest, WithoutTheCompanionLibraryTellsOnceAndRuns) {
    Install(false);
    ProgramRun run(Exe(), L"/s");
    // The alert is answered before the main window is waited for, as the start goes on only after
    // it.
    HWND alert = run.WaitWindow(L"TAlertDialog", kStartTimeout, true);
    ASSERT_NE(alert, nullptr);
    EXPECT_NE(lvtest::DialogMessage(alert).find(L"LVStartBtn.DLL"), std::wstring::npos);
    PostMessageW(alert, WM_COMMAND, IDOK, 0);
    HWND main = StartShown(run);
    ASSERT_NE(main, nullptr);
    // Leaves time for a second alert to turn up before looking for one.
    lvtest::Pump(1500);
    EXPECT_EQ(run.FindWindowOfClass(L"TAlertDialog", true), nullptr) << "told once only";
    CloseAndWait(run, main);
}

// A file where a folder would go, removed with the object (the fixture removes folders).
class FileInTheWay {
public:
    explicit FileInTheWay(std::wstring path) : path_(std::move(path)) {
        HANDLE file = CreateFileW(path_.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        EXPECT_NE(file, INVALID_HANDLE_VALUE);
        CloseHandle(file);
    }
    FileInTheWay(const FileInTheWay&) = delete;
    FileInTheWay& operator=(const FileInTheWay&) = delete;
    ~FileInTheWay() { DeleteFileW(path_.c_str()); }

private:
    std::wstring path_;
};

// A file stands where the program's folder in the application data would go: the program
// keeps its work files in its own folder and says so in its alert, at the first start only.
TEST_F(ProgramTest, AHomeFolderThatCannotBeMadeIsToldOnceAndTheProgramFolderTaken) {
    Install();
    FileInTheWay inTheWay(AppDataFolder() + L"\\Oakhollow");
    {
        ProgramRun run(Exe(), L"/s");
        HWND alert = run.WaitWindow(L"TAlertDialog", kStartTimeout, true);
        ASSERT_NE(alert, nullptr);
        const std::wstring message = lvtest::DialogMessage(alert);
        EXPECT_NE(message.find(AppDataFolder() + L"\\Oakhollow\\lumivista"), std::wstring::npos) << message;
        EXPECT_NE(message.find(folder_.Path() + L"\\ instead"), std::wstring::npos) << message;
        PostMessageW(alert, WM_COMMAND, IDOK, 0);
        HWND main = StartShown(run);
        ASSERT_NE(main, nullptr);
        lvtest::Pump(1000);
        EXPECT_EQ(run.FindWindowOfClass(L"TAlertDialog", true), nullptr) << "told once only";
        CloseAndWait(run, main);
    }
    EXPECT_EQ(GetRegString(HKEY_CURRENT_USER, kSection, L"HomeDir"), folder_.Path() + L"\\");
    // The next start finds its folder and has nothing to tell.
    ProgramRun run(Exe(), L"/s");
    HWND main = StartShown(run);
    ASSERT_NE(main, nullptr);
    lvtest::Pump(1000);
    EXPECT_EQ(run.FindWindowOfClass(L"TAlertDialog", true), nullptr);
    CloseAndWait(run, main);
}

TEST_F(ProgramTest, ScreenshotsOfEveryPage) {
    Install();
    ProgramRun run(Exe(), L"/s");
    HWND main = StartShown(run);
    ASSERT_NE(main, nullptr);
    std::wstring folder = lvtest::ScreenshotFolder();
    for (int page = 1; page <= 15; ++page) {
        SCOPED_TRACE(page);
        SelectPage(main, page);
        // The picture is taken from the screen, so the new page needs time to paint first.
        lvtest::Pump(300);
        wchar_t name[32];
        swprintf(name, 32, L"\\page-%02d.bmp", page);
        EXPECT_TRUE(lvtest::SaveWindowPicture(main, folder + name));
    }
    CloseAndWait(run, main);
}

TEST_F(ProgramTest, RunSilentAndRunThenExitFollowTheMenuAndAreSaved) {
    Install();
    ProgramRun run(Exe(), L"");
    HWND main = StartShown(run);
    ASSERT_NE(main, nullptr);
    SendMessageW(main, WM_COMMAND, lv::ctl::cmdRunSilent, 0);
    SendMessageW(main, WM_COMMAND, lv::ctl::cmdRunThenExit, 0);
    // Checking "Run then Exit" also puts the program on the tray.
    EXPECT_EQ(SendMessageW(ControlOnPage(main, lv::kInterfacePage, lv::ctl::CheckBox10), BM_GETCHECK, 0, 0),
              BST_CHECKED);
    CloseAndWait(run, main);
    EXPECT_EQ(GetRegString(HKEY_CURRENT_USER, kSection, L"RunSilent"), L"1");
    EXPECT_EQ(GetRegString(HKEY_CURRENT_USER, kSection, L"RunExit"), L"1");
    EXPECT_EQ(GetRegString(HKEY_CURRENT_USER, kSection, L"SystemTray"), L"1");
    EXPECT_EQ(GetRegString(HKEY_LOCAL_MACHINE, kRunKey, L"Lumivist"), L"\"" + Exe() + L"\" /x");
}

TEST_F(ProgramTest, TrayPageEntryRestoresTheWindowOnThatPage) {
    Install();
    ProgramRun run(Exe(), L"/s");
    HWND main = StartShown(run);
    ASSERT_NE(main, nullptr);
    // Minimized first, so that the restore by the command can be told from a window that was open
    // all along.
    ShowWindow(main, SW_MINIMIZE);
    lvtest::Pump(200);
    ASSERT_TRUE(IsIconic(main));
    // The offset is the page number counted from 1, so 5 means page 5, which is row 4 of the list.
    SendMessageW(main, WM_COMMAND, lv::ctl::cmdTrayPageFirst + 5, 0);
    EXPECT_FALSE(IsIconic(main));
    EXPECT_EQ(SendMessageW(lvtest::ControlById(main, lv::ctl::spSkinListBox1), LB_GETCURSEL, 0, 0), 4);
    EXPECT_EQ(lvtest::WindowText(lvtest::ControlById(main, lv::ctl::spSkinNotebook1)), L"Miscellaneous");
    CloseAndWait(run, main);
}

TEST_F(ProgramTest, TimerKeepsIconsHiddenAndColoursInForce) {
    Install();
    // Stored before the start, because the settings are read as the program loads.
    lvtest::SetRegString(HKEY_CURRENT_USER, kSection, L"HideIcons", L"1");
    lvtest::SetRegString(HKEY_CURRENT_USER, kSection, L"TextColor", L"255");
    ProgramRun run(Exe(), L"/s");
    HWND main = StartShown(run);
    ASSERT_NE(main, nullptr);
    // Gives the timer time to fire; the log is then read while the program still runs, so nothing
    // done at closing can account for the calls.
    lvtest::Pump(2500);
    std::string calls = CompanionCalls();
    // The stand-in reports the icons visible and the colours black on black.
    EXPECT_NE(calls.find("CheckDesktop\nHideDesktop\n"), std::string::npos) << calls;
    EXPECT_NE(calls.find("GetIconTextColor\nSetIconTextColor 255 0\n"), std::string::npos) << calls;
    CloseAndWait(run, main);
}

TEST_F(ProgramTest, FasterLoadShowsTheNoticesOfTheSlowPages) {
    using lv::ctl::IconListOfPage;
    Install();
    lvtest::SetRegString(HKEY_CURRENT_USER, kSection, L"LoadFaster", L"1");
    ProgramRun run(Exe(), L"/s");
    HWND main = StartShown(run);
    ASSERT_NE(main, nullptr);
    struct Case {
        int page;
        int notice;
    };
    for (Case c : {Case{7, lv::ctl::AnimationNotice}, Case{8, lv::ctl::SystemIconsNotice}}) {
        SCOPED_TRACE(c.page);
        // IsWindowVisible is true only when all parents are visible too, so the page must be in
        // front before its controls are checked.
        SelectPage(main, c.page);
        EXPECT_TRUE(IsWindowVisible(lvtest::ControlById(main, c.notice)));
        EXPECT_FALSE(IsWindowVisible(lvtest::ControlById(main, IconListOfPage(c.page))));
        EXPECT_NE(
            lvtest::WindowText(lvtest::ControlById(main, c.notice)).find(L"select the \"Inteface\" page"),
            std::wstring::npos);
    }
    EXPECT_FALSE(IsWindowVisible(lvtest::ControlById(main, lv::ctl::spSkinSlider1)));
    // An ordinary page shows its icon list even with the faster load, so the option is limited to
    // the slow ones.
    SelectPage(main, 1);
    EXPECT_TRUE(IsWindowVisible(lvtest::ControlById(main, IconListOfPage(1))));
    // The box set by the load marked nothing: no question at closing.
    CloseAndWait(run, main);
}

TEST_F(ProgramTest, FirstPaintRestoresSavedPositionsAndMinimizes) {
    Install();
    lvtest::SetRegString(HKEY_CURRENT_USER, kSection, L"UseArrange", L"1");
    lvtest::SetRegString(HKEY_CURRENT_USER, kSection, L"ArrangePos", L"3");
    lvtest::SetRegString(HKEY_CURRENT_USER, kSection, L"RunMini", L"1");
    {
        ProgramRun run(Exe(), L"/s");
        HWND main = StartShown(run);
        ASSERT_NE(main, nullptr);
        // The first paint runs once the window is on the screen.
        std::string calls;
        // Waits up to about 10 seconds for both signs, as either may come first. The log is read
        // again on each turn, so the checks below see its latest state.
        for (int i = 0; i < 100 && !(IsIconic(main) && calls.find("restoreiconpos") != std::string::npos);
             ++i) {
            lvtest::Pump(100);
            calls = CompanionCalls();
        }
        EXPECT_TRUE(IsIconic(main));
        EXPECT_NE(calls.find("SaveIconPos 0\nrestoreiconpos 3\n"), std::string::npos) << calls;
        CloseAndWait(run, main);
    }
    // A run-then-exit start restores them at creation, without a window.
    DeleteFileW((folder_ / L"companion-calls.log").c_str());
    // The store is kept on purpose: this start reads the same UseArrange and ArrangePos. The block
    // above has ended the first run, so the program starts alone.
    RunToEnd(L"/x /s");
    std::string calls = CompanionCalls();
    EXPECT_NE(calls.find("SaveIconPos 0\nrestoreiconpos 3\n"), std::string::npos) << calls;
    EXPECT_LT(calls.find("restoreiconpos 3"), calls.find("RemoveHookProc")) << calls;
}

TEST_F(ProgramTest, AltXClosesTheWindowFromTheKeyboard) {
    Install();
    ProgramRun run(Exe(), L"/s");
    HWND main = StartShown(run);
    ASSERT_NE(main, nullptr);
    SetForegroundWindow(main);
    lvtest::Pump(300);
    // Windows may refuse to change the foreground window, and SendInput types into whichever
    // window is in front, so the test is skipped rather than sending Alt+X elsewhere.
    if (GetForegroundWindow() != main)
        GTEST_SKIP() << "the program's window cannot be brought to the front here";
    INPUT keys[4] = {};
    for (INPUT& key : keys)
        key.type = INPUT_KEYBOARD;
    // Alt down, X down, X up, Alt up: the zeroed flags mean "down". Sent in one call so that no
    // other input comes between, and Alt is released last so that it is held throughout X and not
    // left pressed.
    keys[0].ki.wVk = VK_MENU;
    keys[1].ki.wVk = 'X';
    keys[2].ki.wVk = 'X';
    keys[2].ki.dwFlags = KEYEVENTF_KEYUP;
    keys[3].ki.wVk = VK_MENU;
    keys[3].ki.dwFlags = KEYEVENTF_KEYUP;
    SendInput(4, keys, sizeof(INPUT));
    DWORD code = 1;
    EXPECT_TRUE(run.WaitExit(20000, &code)) << "Alt+X did not close the window";
    EXPECT_EQ(code, 0u);
}

} // namespace
