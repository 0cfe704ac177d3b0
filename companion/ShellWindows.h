// The shell's windows the library acts on, looked up anew at every use, and messages
// to them that give up instead of hanging when the shell is gone or stuck.
#pragma once

#include "base/ShellDesktop.h"

#include <windows.h>

namespace lvcompanion {

// How long one message to the shell may take before the action is given up (the
// program's own limit, base/ShellDesktop.h).
constexpr UINT kShellTimeoutMs = lv::kShellMessageTimeoutMs;

// The desktop list view, under "Progman" or a "WorkerW" window (base/ShellDesktop.h).
// Null when the shell shows none.
HWND FindDesktopListView();

// The Start button: the "Button" child of a "Shell_TrayWnd" window. Every top-level
// "Shell_TrayWnd" is tried in turn and the first with such a child wins: plain Wine
// keeps a hidden taskbar window of that class without a Start button. The taskbar of
// the desktop list view's process is preferred. Without one, Windows Vista and 7 keep the
// button in a top-level "Button" window of its own, beside the taskbar of the same process:
// such a window is taken, again the shell's process first. Null when none.
HWND FindStartButton();

// SendMessageTimeout that fails at once on a hung window; false on failure or timeout.
bool SendToShell(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result = nullptr);

// Shows or hides a window of another thread without waiting on it, then waits (within
// the timeout) until its thread has handled the change.
void ShowShellWindow(HWND window, bool show);

} // namespace lvcompanion
