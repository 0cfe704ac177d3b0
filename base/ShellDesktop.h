// Where the shell keeps its desktop icon list: the "SHELLDLL_DefView" child of the top-level
// "Progman" window titled "Program Manager", or, from Windows 7's wallpaper slideshows and
// Windows 8 on, the same child moved into a top-level "WorkerW" window. The program and the
// companion library both look it up here, anew at every use.
#pragma once

#include <windows.h>

namespace lv {

// The "SysListView32" of the first such window that has one; null when none does.
HWND FindShellDesktopListView();

// How long one message to a window of the shell may take before the action is given up:
// a hung shell must never hang the program.
inline constexpr UINT kShellMessageTimeoutMs = 2000;
// SendMessageTimeout that gives up at once on a hung window; false on failure or timeout.
bool SendToShellWindow(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result = nullptr);

} // namespace lv
