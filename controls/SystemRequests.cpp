#include "controls/SystemRequests.h"

#include "base/Handles.h"
#include "base/MessagePump.h"
#include "base/PathText.h"
#include "base/SystemLibrary.h"
#include "controls/ShellRestart.h"

#include <htmlhelp.h>

namespace lv {

namespace {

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
    return RestartShellThroughRestartManager(whileStopped);
}

bool WindowsSystemRequests::RunSystemProgram(const std::wstring& fileName, const std::wstring& arguments,
                                             DWORD waitMs) {
    // From the system folder only, never by the search path.
    wchar_t folder[MAX_PATH] = {};
    const UINT length = GetSystemDirectoryW(folder, MAX_PATH);
    if (length == 0 || length >= MAX_PATH)
        return false;
    const std::wstring program = JoinPath(std::wstring(folder, length), fileName);
    std::wstring command = L"\"" + program + L"\" " + arguments;
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started{};
    if (!CreateProcessW(program.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &started))
        return false;
    CloseHandle(started.hThread);
    UniqueKernelHandle process(started.hProcess);
    const DWORD start = GetTickCount();
    for (;;) {
        const DWORD waited = GetTickCount() - start;
        if (waited >= waitMs)
            return false;
        HANDLE handle = process.get();
        const DWORD woke = MsgWaitForMultipleObjects(1, &handle, FALSE, waitMs - waited, QS_ALLINPUT);
        if (woke == WAIT_OBJECT_0)
            break;
        // A quit message ends the wait; the message loop gets it again.
        if (woke != WAIT_OBJECT_0 + 1 || !ProcessMessages())
            return false;
    }
    DWORD code = 1;
    return GetExitCodeProcess(process.get(), &code) && code == 0;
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
