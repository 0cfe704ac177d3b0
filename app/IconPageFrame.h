// The layout shared by every page with an item list (pages 1 to 10): the list at 12,10,
// the banner and the four buttons "Change Icon", "Extract Icon", "Restore Default" and
// "&Undo" (hidden on the two browsing pages).
#pragma once

#include "controls/ControlSet.h"

namespace lv {

void CreateIconPageFrame(ControlSet& controls, HWND page, int number, ControlKind listKind, HFONT font);

} // namespace lv
