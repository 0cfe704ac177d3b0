// The container windows of the main window: the two panels and the notebook's pages. They
// tile the background picture (plain face colour until a skin provides one) and pass
// their controls' notifications to the top-level window, which owns every handler.
#pragma once

#include <windows.h>

namespace lv {

inline constexpr wchar_t kPanelClass[] = L"TspSkinPanel";

void RegisterPanelClass(HINSTANCE instance);
// A child container; controlParent lets tab and arrow keys move into its children. The
// caption names it (it shows none).
HWND CreatePanel(HWND parent, int x, int y, int w, int h, bool visible, const wchar_t* caption = L"");
// The picture tiled over the panel's whole area; null for the plain face colour. The
// panel does not own it.
void SetPanelBackground(HWND panel, HBITMAP picture);

} // namespace lv
