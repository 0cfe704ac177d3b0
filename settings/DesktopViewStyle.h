// How the settings pages change the desktop's list view: its window style (view and caption
// wrapping), its extended style (single click) and its arrangement. The rules are pure; the
// actions find the desktop's list view anew each time and do nothing without one.
#pragma once

#include <windows.h>
#include <commctrl.h>

namespace lv {

// The view bits (the two lowest bits of the style) set to small or large icons.
constexpr LONG_PTR WithIconView(LONG_PTR style, bool smallIcons) {
    return (style & ~LONG_PTR(LVS_TYPEMASK)) | (smallIcons ? LVS_SMALLICON : LVS_ICON);
}

// Large icons, with captions wrapped or kept on one line.
constexpr LONG_PTR WithCaptionWrap(LONG_PTR style, bool wrap) {
    LONG_PTR large = WithIconView(style, false) & ~LONG_PTR(LVS_NOLABELWRAP);
    return wrap ? large : large | LVS_NOLABELWRAP;
}

// The arrangement code of the "Method:" box's item: "Auto Arrange" (0), "Snap to Grid" (1).
constexpr WPARAM ArrangeCodeOf(int methodItem) {
    return methodItem == 1 ? LVA_SNAPTOGRID : LVA_DEFAULT;
}

void ShowDesktopIconsSmall(bool smallIcons);
// The whole extended style is replaced: single-click activation or nothing at all.
void ActivateDesktopIconsWithOneClick(bool oneClick);
void ArrangeDesktopIcons(int methodItem);
void WrapDesktopIconCaptions(bool wrap);

} // namespace lv
