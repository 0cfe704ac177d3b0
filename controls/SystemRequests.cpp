#include "controls/SystemRequests.h"

#include "base/FileSystem.h"
#include "base/MessagePump.h"
#include "base/Handles.h"
#include "base/SystemLibrary.h"

#include <htmlhelp.h>

namespace lv {

namespace {

constexpr DWORD kShellStopWaitMs = 10000;
constexpr DWORD kShellComeBackWaitMs = 3000;

using HtmlHelpFn = HWND(WINAPI*)(HWND, LPCWSTR, UINT, DWORD_PTR);

// HTML Help lives in the system's "hhctrl.ocx", loaded on first use from the system
// folder only, and kept for the program's life: its help windows run inside it.
HtmlHelpFn HtmlHelpEntry() {
    static const HtmlHelpFn entry = SystemLibraryEntry<HtmlHelpFn>(L"hhctrl.ocx", "HtmlHelpW");
    return entry;
}

} // namespace

bool WindowsSystemRequests::RestartWindows(UINT flags, DWORD reason) {
    return ExitWindowsEx(flags, reason) != FALSE;
}

bool WindowsSystemRequests::RestartShell(const std::function<void()>& whileStopped) {
    // The shell is the process of the shell window (the desktop).
    DWORD shellProcess = 0;
    if (HWND desktop = GetShellWindow())
        GetWindowThreadProcessId(desktop, &shellProcess);
    UniqueKernelHandle shell(
        shellProcess ? OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE,
                                   shellProcess)
                     : nullptr);
    wchar_t program[MAX_PATH] = {};
    DWORD size = MAX_PATH;
    if (!shell || !QueryFullProcessImageNameW(shell.get(), 0, program, &size) ||
        !TerminateProcess(shell.get(), 1)) {
        whileStopped();
        return false;
    }
    // The shell has no documented request to end; ended, it lets go of its cache files.
    WaitForSingleObject(shell.get(), kShellStopWaitMs);
    whileStopped();
    // Windows starts the shell again by itself when it ends (unless told not to): start
    // it here only when no desktop came back by then.
    for (DWORD waited = 0; waited < kShellComeBackWaitMs && !GetShellWindow(); waited += 100)
        PauseWithMessages(100);
    if (GetShellWindow())
        return true;
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started{};
    if (!CreateProcessW(program, nullptr, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &started))
        return false;
    CloseHandle(started.hThread);
    CloseHandle(started.hProcess);
    return true;
}

void WindowsSystemRequests::ShowHelp(HWND caller, const HelpRequest& request) {
    HtmlHelpFn htmlHelp = HtmlHelpEntry();
    if (!htmlHelp)
        return;
    const std::optional<HtmlHelpCall> call = HtmlHelpCallFor(request);
    if (!call)
        return;
    DWORD_PTR data =
        call->keyword.empty() ? call->number : reinterpret_cast<DWORD_PTR>(call->keyword.c_str());
    // Closing every help window names no file.
    htmlHelp(caller, call->command == HH_CLOSE_ALL ? nullptr : helpFile_.c_str(), call->command, data);
}

} // namespace lv
