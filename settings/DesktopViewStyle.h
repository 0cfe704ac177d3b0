// How the settings pages change the desktop's list view: its window style (view and caption
// wrapping), its extended style (single click) and its arrangement. Each option changes
// only its own bits of the shared style, and nothing when they already say what it wants:
// another program's (or the shell's own) choices in the same style stay. The rules are
// pure; the actions find the desktop's list view anew each time, do nothing without one,
// and give up on a shell that does not answer within the time limit of every message to it.
#pragma once

#include <windows.h>
#include <commctrl.h>

namespace lv {

// The view bits (the two lowest bits of the style) set to small or large icons.
constexpr LONG_PTR WithIconView(LONG_PTR style, bool smallIcons) {
    return (style & ~LONG_PTR(LVS_TYPEMASK)) | (smallIcons ? LVS_SMALLICON : LVS_ICON);
}

// Captions wrapped (LVS_NOLABELWRAP clear) or kept on one line (set); the rest as it was.
constexpr LONG_PTR WithCaptionWrap(LONG_PTR style, bool wrap) {
    return wrap ? style & ~LONG_PTR(LVS_NOLABELWRAP) : style | LVS_NOLABELWRAP;
}

// The arrangement code of the "Method:" box's item: "Auto Arrange" (0), "Snap to Grid" (1).
constexpr WPARAM ArrangeCodeOf(int methodItem) {
    return methodItem == 1 ? LVA_SNAPTOGRID : LVA_DEFAULT;
}

void ShowDesktopIconsSmall(bool smallIcons);
// Single-click activation set or cleared: that one bit of the extended style.
void ActivateDesktopIconsWithOneClick(bool oneClick);
void ArrangeDesktopIcons(int methodItem);
void WrapDesktopIconCaptions(bool wrap);

} // namespace lv
