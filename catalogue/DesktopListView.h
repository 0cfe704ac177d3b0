// The shell's desktop icon list: the top-level "Progman" window titled "Program Manager",
// its child "SHELLDLL_DefView" and that one's child "SysListView32". Looked up anew by every
// action that needs it.
#pragma once

#include <windows.h>

namespace lv {

// Null when any of the three windows is missing.
HWND FindDesktopListView();

// Number of desktop items; 0 when the list view is missing.
int DesktopItemCount();

} // namespace lv
