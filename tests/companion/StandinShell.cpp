#include "StandinShell.h"

#include "StandinProtocol.h"

#include <commctrl.h>

#include <atomic>
#include <cstddef>

namespace lvtest {

namespace {

// Goes into the event name together with the process id, so two shells started by the same test
// process never wait on the same event.
std::atomic<int> startCount{0};

// Nothing is escaped: an argument must hold no quotation mark and must not end in a backslash,
// which would escape the closing quote.
std::wstring Quote(const std::wstring& arg) {
    return L"\"" + arg + L"\"";
}

std::wstring StandinPath() {
    wchar_t path[MAX_PATH];
    DWORD n = GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring dir(path, n);
    // The + 1 keeps the backslash: C:\t\tests.exe gives C:\t\standin_shell.exe.
    return dir.substr(0, dir.find_last_of(L'\\') + 1) + L"standin_shell.exe";
}

struct Found {
    DWORD pid;
    HWND progman = nullptr;
    HWND tray = nullptr;
    HWND worker = nullptr;      // the "WorkerW" that holds the desktop's view
    HWND startButton = nullptr; // a top-level "Button"
};

// Called by EnumWindows for each top-level window. It returns TRUE throughout so the search goes
// on to the end; if a class occurs twice, the last window seen wins.
BOOL CALLBACK FindOwnWindows(HWND hwnd, LPARAM param) {
    auto* found = reinterpret_cast<Found*>(param);
    DWORD pid = 0;
    GetWindowThreadProcessId(hwnd, &pid);
    // The real shell has windows of the same classes, so the process id is what tells the two
    // apart.
    if (pid != found->pid)
        return TRUE;
    wchar_t name[64] = {};
    GetClassNameW(hwnd, name, 64);
    if (std::wstring(name) == L"Progman")
        found->progman = hwnd;
    else if (std::wstring(name) == L"Shell_TrayWnd")
        found->tray = hwnd;
    else if (std::wstring(name) == L"WorkerW" && FindWindowExW(hwnd, nullptr, L"SHELLDLL_DefView", nullptr))
        found->worker = hwnd;
    else if (std::wstring(name) == L"Button")
        found->startButton = hwnd;
    return TRUE;
}

// One allocation in the other process holds the request and both answers, and offsetof gives the
// address of each part there.
struct ItemBlock {
    LVITEMW item;
    POINT position;
    wchar_t text[260];
};

} // namespace

StandinShell::StandinShell(const std::vector<DesktopItem>& items, bool tray, bool inWorkerW,
                           bool startTopLevel)
    : StandinShell(items,
                   StandinDesktop{.tray = tray, .inWorkerW = inWorkerW, .startTopLevel = startTopLevel}) {}

StandinShell::StandinShell(const std::vector<DesktopItem>& items, const StandinDesktop& desktop) {
    const bool tray = desktop.tray;
    const bool inWorkerW = desktop.inWorkerW;
    const bool startTopLevel = desktop.startTopLevel;
    std::wstring eventName = L"LumivistaStandinReady-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
                             std::to_wstring(++startCount);
    HANDLE ready = CreateEventW(nullptr, TRUE, FALSE, eventName.c_str());
    std::wstring command = Quote(StandinPath()) + L" --ready " + eventName;
    for (const DesktopItem& item : items)
        command += L" --item " + Quote(item.label) + L" " + std::to_wstring(item.x) + L" " +
                   std::to_wstring(item.y) + L" " + Quote(item.icon);
    if (!tray)
        command += L" --no-tray";
    if (inWorkerW)
        command += L" --workerw";
    if (startTopLevel)
        command += L" --start-top-level";
    if (desktop.packed)
        command += L" --packed";
    if (desktop.generatedItems > 0)
        command += L" --items " + std::to_wstring(desktop.generatedItems);
    if (desktop.spacing.cx > 0 && desktop.spacing.cy > 0)
        command +=
            L" --spacing " + std::to_wstring(desktop.spacing.cx) + L" " + std::to_wstring(desktop.spacing.cy);
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &process_)) {
        CloseHandle(ready);
        return;
    }
    HANDLE waits[] = {ready, process_.hProcess};
    DWORD result = WaitForMultipleObjects(2, waits, FALSE, 30000);
    CloseHandle(ready);
    if (result != WAIT_OBJECT_0)
        return;
    Found found{process_.dwProcessId};
    EnumWindows(FindOwnWindows, LPARAM(&found));
    progman_ = found.progman;
    HWND host = inWorkerW ? found.worker : progman_;
    HWND view = host ? FindWindowExW(host, nullptr, L"SHELLDLL_DefView", nullptr) : nullptr;
    listView_ = view ? FindWindowExW(view, nullptr, L"SysListView32", nullptr) : nullptr;
    startButton_ = found.tray ? FindWindowExW(found.tray, nullptr, L"Button", nullptr) : nullptr;
    if (!startButton_)
        startButton_ = found.startButton;
}

StandinShell::~StandinShell() {
    // Must come before the handles are closed, because Close waits on the process handle.
    Close();
    if (process_.hProcess) {
        CloseHandle(process_.hProcess);
        CloseHandle(process_.hThread);
    }
}

void StandinShell::Close() {
    if (!process_.hProcess || WaitForSingleObject(process_.hProcess, 0) == WAIT_OBJECT_0)
        return;
    // Posted, not sent, so a hung window cannot block the caller. Without a Progman handle nothing
    // is posted, and the process is killed after the 10 second wait.
    if (progman_)
        PostMessageW(progman_, WM_CLOSE, 0, 0);
    if (WaitForSingleObject(process_.hProcess, 10000) != WAIT_OBJECT_0)
        Kill();
}

void StandinShell::Kill() {
    if (!process_.hProcess)
        return;
    TerminateProcess(process_.hProcess, 1);
    // TerminateProcess only starts the ending; the wait lets callers rely on the process being
    // gone.
    WaitForSingleObject(process_.hProcess, 10000);
}

COLORREF StandinShell::Probe(WPARAM kind, LPARAM lParam) const {
    DWORD_PTR result = CLR_INVALID;
    if (!SendMessageTimeoutW(progman_, standin::ProbeMessage(), kind, lParam, SMTO_BLOCK, 10000, &result))
        return CLR_INVALID;
    return COLORREF(result);
}

LRESULT StandinShell::Ask(WPARAM kind, LPARAM lParam, UINT timeoutMs) const {
    DWORD_PTR result = 0;
    if (!SendMessageTimeoutW(progman_, standin::ProbeMessage(), kind, lParam, SMTO_BLOCK, timeoutMs, &result))
        return -1;
    return LRESULT(result);
}

bool StandinShell::Alive() const {
    // A wait of zero milliseconds just polls: WAIT_TIMEOUT means the handle is not signalled, so
    // the process still runs.
    return process_.hProcess && WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT;
}

// List-view messages carry raw pointers that Windows does not translate between processes, so the
// buffer has to live in the target. Each item is a round trip: write the request, send two
// messages, read the block back. The icon field comes back empty.
std::vector<DesktopItem> StandinShell::Items() const {
    std::vector<DesktopItem> items;
    HANDLE process =
        OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, process_.dwProcessId);
    if (!process)
        return items;
    auto* remote = static_cast<char*>(
        VirtualAllocEx(process, nullptr, sizeof(ItemBlock), MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE));
    int count = int(SendMessageW(listView_, LVM_GETITEMCOUNT, 0, 0));
    for (int i = 0; remote && i < count; ++i) {
        ItemBlock block{};
        block.item.mask = LVIF_TEXT;
        block.item.iItem = i;
        // An address in the other process, never to be dereferenced here.
        block.item.pszText = reinterpret_cast<wchar_t*>(remote + offsetof(ItemBlock, text));
        block.item.cchTextMax = 260;
        SIZE_T done = 0;
        WriteProcessMemory(process, remote, &block, sizeof(block), &done);
        SendMessageW(listView_, LVM_GETITEMTEXTW, WPARAM(i), LPARAM(remote));
        SendMessageW(listView_, LVM_GETITEMPOSITION, WPARAM(i),
                     LPARAM(remote + offsetof(ItemBlock, position)));
        ReadProcessMemory(process, remote, &block, sizeof(block), &done);
        items.push_back({block.text, int(block.position.x), int(block.position.y), L""});
    }
    if (remote)
        VirtualFreeEx(process, remote, 0, MEM_RELEASE);
    CloseHandle(process);
    return items;
}

void StandinShell::MoveItem(int index, int x, int y) const {
    // The position travels inside LPARAM as two signed 16-bit halves, so no remote memory is
    // needed; -5 becomes 0xFFFB. Coordinates must fit in -32768 to 32767.
    SendMessageW(listView_, LVM_SETITEMPOSITION, WPARAM(index), MAKELPARAM(WORD(short(x)), WORD(short(y))));
}

SIZE StandinShell::Spacing() const {
    DWORD_PTR spacing = 0;
    SendMessageTimeoutW(listView_, LVM_GETITEMSPACING, FALSE, 0, SMTO_BLOCK, 10000, &spacing);
    return {LONG(LOWORD(spacing)), LONG(HIWORD(spacing))};
}

void StandinShell::Repack() const {
    Ask(standin::kRepack, 0);
}

int StandinShell::AddItem(const std::wstring& label) const {
    const ATOM atom = GlobalAddAtomW(label.c_str());
    const LRESULT index = atom ? Ask(standin::kAddItem, LPARAM(atom)) : -1;
    if (atom)
        GlobalDeleteAtom(atom);
    return int(index);
}

bool StandinShell::RemoveItem(int index) const {
    return Ask(standin::kRemoveItem, LPARAM(index)) == 1;
}

LRESULT StandinShell::PositionReads() const {
    return Ask(standin::kPositionReads, 0);
}

std::wstring StandinShell::ButtonText() const {
    wchar_t text[256] = {};
    DWORD_PTR length = 0;
    // Windows copies WM_GETTEXT buffers across processes itself, so a local array is enough here.
    // On a timeout the zeroed array gives an empty string.
    SendMessageTimeoutW(startButton_, WM_GETTEXT, 256, LPARAM(text), SMTO_BLOCK, 10000, &length);
    return text;
}

HeldMessage::HeldMessage(const StandinShell& shell, UINT message) {
    // Made here first, so that they exist before the stand-in looks for them.
    held_ = CreateEventW(nullptr, TRUE, FALSE, standin::HeldEventName(shell.Pid()).c_str());
    goOn_ = CreateEventW(nullptr, TRUE, FALSE, standin::GoOnEventName(shell.Pid()).c_str());
    if (held_)
        ResetEvent(held_);
    if (goOn_)
        ResetEvent(goOn_);
    shell.Ask(standin::kHoldMessage, LPARAM(message));
}

HeldMessage::~HeldMessage() {
    GoOn();
    if (held_)
        CloseHandle(held_);
    if (goOn_)
        CloseHandle(goOn_);
}

bool HeldMessage::WaitHeld(DWORD ms) const {
    return held_ && WaitForSingleObject(held_, ms) == WAIT_OBJECT_0;
}

void HeldMessage::GoOn() const {
    if (goOn_)
        SetEvent(goOn_);
}

} // namespace lvtest
