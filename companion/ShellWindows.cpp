#include "companion/ShellWindows.h"

#include "base/ShellDesktop.h"

namespace lvcompanion {

HWND FindDesktopListView() {
    return lv::FindShellDesktopListView();
}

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
    return first;
}

bool SendToShell(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    DWORD_PTR value = 0;
    if (!window || !SendMessageTimeoutW(window, message, wParam, lParam, SMTO_ABORTIFHUNG | SMTO_BLOCK,
                                        kShellTimeoutMs, &value))
        return false;
    if (result)
        *result = LRESULT(value);
    return true;
}

void ShowShellWindow(HWND window, bool show) {
    if (!window)
        return;
    // ShowWindow on another thread's window waits for that thread without a limit.
    ShowWindowAsync(window, show ? SW_SHOWNA : SW_HIDE);
    SendToShell(window, WM_NULL, 0, 0);
}

} // namespace lvcompanion
