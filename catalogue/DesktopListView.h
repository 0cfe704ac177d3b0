// The shell's desktop icon list (base/ShellDesktop.h says where it lives). Looked up anew by
// every action that needs it.
#pragma once

#include <windows.h>

namespace lv {

// Null when the shell shows none.
HWND FindDesktopListView();

// Number of desktop items; 0 when the list view is missing.
int DesktopItemCount();

} // namespace lv
