// Start-up of the program against bare programs, measured in one run, in the Wine prefix
// it runs in (bench/startup-bench.sh prepares one seeded like the sandbox, and one with
// 20,000 file types more). Each round, interleaved:
//   shown   - lumivista.exe started as a user starts it, until its main window is visible;
//             against bare_window.exe until its window (with a list) is visible;
//   ready   - the same starts, until the shown window is enabled and its thread answers a
//             message: the window has painted and takes input;
//   complete - the same start, until the program has also done what its start leaves for
//             after the window takes input (the settings load, the companion library): an
//             empty command, which waits for that, has been answered; against the bare
//             window's ready;
//   filled  - the same start, the "Default System Icons" page chosen in the page list once
//             the window answers, until the page's progress line says the page is
//             complete; against a bare walk of the registered icons (this program with
//             --walk, BareRegistryWalk.h) from start to exit;
//   /x      - lumivista.exe "/x" from start to exit; against bare_window.exe "/x", which
//             shows its window and exits.
// Times run from CreateProcess to what the watcher sees (a 2 ms poll for the window, 10 ms
// for the progress line). Prints the best of each over the rounds, the ratio of the bests and
// the median of the rounds' own ratios (each round runs the program beside its baseline).
//
// Usage: startup_bench.exe FOLDER [ROUNDS]   (FOLDER holds lumivista.exe, LVStartBtn.dll
// and bare_window.exe; the program keeps its files there)
#include "BareRegistryWalk.h"
#include "BenchTiming.h"
#include "base/ControlIds.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr DWORD kTimeout = 180000;
constexpr wchar_t kProgressStart[] = L"Looking for system icons";

// A visible top-level window of one process and class, looked for by EnumWindows.
struct WindowSearch {
    DWORD pid;
    const wchar_t* cls;
    HWND found;
};

BOOL CALLBACK MatchVisibleWindow(HWND hwnd, LPARAM param) {
    auto* search = reinterpret_cast<WindowSearch*>(param);
    DWORD pid = 0;
    GetWindowThreadProcessId(hwnd, &pid);
    wchar_t name[64] = {};
    GetClassNameW(hwnd, name, 64);
    if (pid == search->pid && wcscmp(name, search->cls) == 0 && IsWindowVisible(hwnd)) {
        search->found = hwnd;
        return FALSE;
    }
    return TRUE;
}

class Child {
public:
    Child(const std::wstring& exe, const std::wstring& arguments) {
        std::wstring command = L"\"" + exe + L"\" " + arguments;
        STARTUPINFOW si{};
        si.cb = sizeof si;
        clock_.Restart();
        if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi_))
            pi_ = {};
    }
    ~Child() {
        if (pi_.hProcess) {
            if (WaitForSingleObject(pi_.hProcess, 0) == WAIT_TIMEOUT)
                TerminateProcess(pi_.hProcess, 1);
            CloseHandle(pi_.hProcess);
            CloseHandle(pi_.hThread);
        }
    }
    bool Started() const { return pi_.hProcess != nullptr; }
    double Elapsed() const { return clock_.Elapsed(); }
    // Seconds from the start to the end of the process; negative on timeout.
    double WaitExit() {
        if (WaitForSingleObject(pi_.hProcess, kTimeout) != WAIT_OBJECT_0)
            return -1;
        return Elapsed();
    }
    HWND VisibleWindow(const wchar_t* cls) const {
        WindowSearch search{pi_.dwProcessId, cls, nullptr};
        EnumWindows(MatchVisibleWindow, reinterpret_cast<LPARAM>(&search));
        return search.found;
    }
    // Seconds until a visible window of the class appears; negative on timeout.
    double WaitShown(const wchar_t* cls, HWND* window) {
        while (Elapsed() * 1000 < kTimeout) {
            if (HWND hwnd = VisibleWindow(cls)) {
                double at = Elapsed();
                *window = hwnd;
                return at;
            }
            if (WaitForSingleObject(pi_.hProcess, 2) == WAIT_OBJECT_0)
                return -1;
        }
        return -1;
    }

private:
    PROCESS_INFORMATION pi_{};
    lvbench::Stopwatch clock_;
};

// A child window with a control identifier, looked for by EnumChildWindows.
struct ChildSearch {
    int id;
    HWND found;
};

BOOL CALLBACK MatchChildId(HWND hwnd, LPARAM param) {
    auto* search = reinterpret_cast<ChildSearch*>(param);
    if (GetDlgCtrlID(hwnd) != search->id)
        return TRUE;
    search->found = hwnd;
    return FALSE;
}

HWND ChildById(HWND parent, int id) {
    ChildSearch search{id, nullptr};
    EnumChildWindows(parent, MatchChildId, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// The text the system keeps for a window of another process: read without a message, so
// the watching costs the program's thread nothing.
std::wstring TextOf(HWND hwnd) {
    wchar_t text[256] = {};
    GetWindowTextW(hwnd, text, 256);
    return text;
}

// Seconds until the window takes input: enabled (the program holds input off while it
// loads) and its thread answering a message sent to it; negative on timeout.
double WaitReady(Child& child, HWND window) {
    while (!IsWindowEnabled(window)) {
        if (child.Elapsed() * 1000 > kTimeout)
            return -1;
        Sleep(1);
    }
    DWORD_PTR answer = 0;
    if (!SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, kTimeout, &answer))
        return -1;
    return child.Elapsed();
}

// Seconds until the rest of the start is done: a command waits for it; negative on timeout.
double WaitStartComplete(Child& child, HWND window) {
    DWORD_PTR answer = 0;
    if (!SendMessageTimeoutW(window, WM_COMMAND, 0, 0, SMTO_NORMAL, kTimeout, &answer))
        return -1;
    return child.Elapsed();
}

// Chooses a page in the page list as a click there does.
void ChoosePage(HWND main, int page) {
    HWND list = ChildById(main, lv::ctl::spSkinListBox1);
    SendMessageW(list, LB_SETCURSEL, static_cast<WPARAM>(page - 1), 0);
    PostMessageW(main, WM_COMMAND, MAKEWPARAM(lv::ctl::spSkinListBox1, LBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(list));
}

// The page is complete when its progress line holds the final count; a program without the
// line fills the page before its window shows.
double WaitFilled(Child& child, HWND main, double shown) {
    constexpr int kSystemIconsPage = 8;
    ChoosePage(main, kSystemIconsPage);
    HWND progress = nullptr;
    while (!progress && child.Elapsed() * 1000 < kTimeout) {
        progress = ChildById(main, lv::ctl::SystemIconsProgress);
        if (!progress)
            Sleep(2);
    }
    if (!progress)
        return shown;
    while (child.Elapsed() * 1000 < kTimeout) {
        std::wstring text = TextOf(progress);
        if (!text.empty() && text.rfind(kProgressStart, 0) != 0)
            return child.Elapsed();
        Sleep(10);
    }
    return -1;
}

// One figure over the rounds, round by round, so that it can be paired with its baseline
// of the same round.
struct Samples {
    std::vector<double> values; // negative: the round timed out
    void Add(double v) { values.push_back(v); }
    // The fastest round, as BenchTiming's Best: the slower ones mostly measure the
    // machine's other work.
    double Best() const {
        double best = -1;
        for (double v : values)
            if (v >= 0 && (best < 0 || v < best))
                best = v;
        return best;
    }
};

double Median(std::vector<double> values) {
    if (values.empty())
        return -1;
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// The median of the rounds' own ratios: each round runs the program and its baseline side by
// side, so a ratio holds while the machine's speed drifts between rounds.
double MedianRatio(const Samples& mine, const Samples& bare) {
    std::vector<double> ratios;
    for (std::size_t i = 0; i < mine.values.size() && i < bare.values.size(); ++i)
        if (mine.values[i] >= 0 && bare.values[i] > 0)
            ratios.push_back(mine.values[i] / bare.values[i]);
    return Median(ratios);
}

void CloseAndWait(Child& child, HWND main) {
    PostMessageW(main, WM_CLOSE, 0, 0);
    child.WaitExit();
}

std::wstring SelfPath() {
    wchar_t self[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    return self;
}

struct Round {
    double bareShown = -1, bareReady = -1, shown = -1, ready = -1, complete = -1, filled = -1, walk = -1,
           bareExit = -1, exitStart = -1;
};

Round RunRound(const std::wstring& folder) {
    Round r;
    const std::wstring program = folder + L"\\lumivista.exe";
    const std::wstring bare = folder + L"\\bare_window.exe";
    {
        Child child(bare, L"");
        HWND window = nullptr;
        r.bareShown = child.WaitShown(L"LumivistaBareWindow", &window);
        if (window) {
            r.bareReady = WaitReady(child, window);
            CloseAndWait(child, window);
        }
    }
    {
        Child child(program, L"");
        HWND main = nullptr;
        r.shown = child.WaitShown(L"TMainForm", &main);
        if (main) {
            r.ready = WaitReady(child, main);
            r.complete = WaitStartComplete(child, main);
            r.filled = WaitFilled(child, main, r.shown);
            CloseAndWait(child, main);
        }
    }
    {
        Child child(SelfPath(), L"--walk");
        r.walk = child.WaitExit();
    }
    {
        Child child(bare, L"/x");
        r.bareExit = child.WaitExit();
    }
    {
        Child child(program, L"/x");
        r.exitStart = child.WaitExit();
    }
    return r;
}

void Print(const char* what, const Samples& mine, const Samples& bare, const char* bareWhat) {
    const double m = mine.Best(), b = bare.Best();
    std::printf("  %-32s %6.3f s   %-26s %6.3f s   ratio of the best %.2f, median ratio %.2f\n", what, m,
                bareWhat, b, b > 0 ? m / b : 0.0, MedianRatio(mine, bare));
}

} // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc == 2 && std::wstring(argv[1]) == L"--walk") {
        lvbench::BareRegistryWalk();
        return 0;
    }
    if (argc < 2) {
        std::printf("usage: startup_bench.exe FOLDER [ROUNDS]\n");
        return 2;
    }
    const std::wstring folder = argv[1];
    const int rounds = argc > 2 ? _wtoi(argv[2]) : 5;
    // The first round is the program's first run there (it records its defaults) and pays
    // for what the seeding left to be saved; it is shown but not counted.
    Round first = RunRound(folder);
    std::printf("  first run: shown %.3f s, page filled %.3f s, /x %.3f s\n", first.shown, first.filled,
                first.exitStart);
    Samples bareShown, bareReady, shown, ready, complete, filled, walk, bareExit, exitStart;
    for (int i = 0; i < rounds; ++i) {
        Round r = RunRound(folder);
        bareShown.Add(r.bareShown);
        bareReady.Add(r.bareReady);
        shown.Add(r.shown);
        ready.Add(r.ready);
        complete.Add(r.complete);
        filled.Add(r.filled);
        walk.Add(r.walk);
        bareExit.Add(r.bareExit);
        exitStart.Add(r.exitStart);
    }
    std::printf("  best of %d rounds, and the median of the rounds' ratios:\n", rounds);
    Print("main window shown", shown, bareShown, "bare window shown");
    Print("main window ready for input", ready, bareReady, "bare window ready");
    Print("main window's start complete", complete, bareReady, "bare window ready");
    Print("\"Default System Icons\" filled", filled, walk, "bare registry walk");
    Print("\"/x\" start to exit", exitStart, bareExit, "bare window start to exit");
    std::fflush(stdout);
    return 0;
}
