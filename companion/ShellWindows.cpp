#include "companion/ShellWindows.h"

#include "base/ShellDesktop.h"

namespace lvcompanion {

HWND FindDesktopListView() {
    return lv::FindShellDesktopListView();
}

namespace {

// The process shows a top-level "Shell_TrayWnd".
bool HasTaskbar(DWORD process) {
    for (HWND tray = FindWindowExW(nullptr, nullptr, L"Shell_TrayWnd", nullptr); tray;
         tray = FindWindowExW(nullptr, tray, L"Shell_TrayWnd", nullptr)) {
        DWORD owner = 0;
        GetWindowThreadProcessId(tray, &owner);
        if (owner == process)
            return true;
    }
    return false;
}

// Windows Vista and 7: a top-level "Button" window of a process that shows a taskbar.
HWND FindTopLevelStartButton(DWORD shellProcess) {
    HWND first = nullptr;
    for (HWND button = FindWindowExW(nullptr, nullptr, L"Button", nullptr); button;
         button = FindWindowExW(nullptr, button, L"Button", nullptr)) {
        DWORD process = 0;
        GetWindowThreadProcessId(button, &process);
        if (shellProcess && process == shellProcess && HasTaskbar(process))
            return button;
        if (!first && HasTaskbar(process))
            first = button;
    }
    return first;
}

} // namespace

HWND FindStartButton() {
    // With several candidates (Wine's virtual desktop draws a taskbar of its own), the
    // taskbar of the process that shows the desktop icons is the shell's.
    DWORD shellProcess = 0;
    if (HWND listView = FindDesktopListView())
        GetWindowThreadProcessId(listView, &shellProcess);
    HWND first = nullptr;
    for (HWND tray = FindWindowExW(nullptr, nullptr, L"Shell_TrayWnd", nullptr); tray;
         tray = FindWindowExW(nullptr, tray, L"Shell_TrayWnd", nullptr)) {
        HWND button = FindWindowExW(tray, nullptr, L"Button", nullptr);
        if (!button)
            continue;
        DWORD process = 0;
        GetWindowThreadProcessId(tray, &process);
        if (shellProcess && process == shellProcess)
            return button;
        if (!first)
            first = button;
    }
    return first ? first : FindTopLevelStartButton(shellProcess);
}

bool SendToShell(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    return lv::SendToShellWindow(window, message, wParam, lParam, result);
}

void ShowShellWindow(HWND window, bool show) {
    if (!window)
        return;
    // ShowWindow on another thread's window waits for that thread without a limit.
    ShowWindowAsync(window, show ? SW_SHOWNA : SW_HIDE);
    SendToShell(window, WM_NULL, 0, 0);
}

} // namespace lvcompanion
