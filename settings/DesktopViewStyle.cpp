/*
 * Applies the settings pages' view choices to the desktop's list view. Icon size and caption
 * wrapping go through one read-and-rewrite of the window style, single click and arrangement go
 * out as list view messages.
 */
#include "settings/DesktopViewStyle.h"

#include "catalogue/DesktopListView.h"

namespace lv {

namespace {

// The style is written across processes; the list view takes the new view at once.
template <typename Rule> void RewriteDesktopStyle(Rule rule) {
    HWND listView = FindDesktopListView();
    if (!listView)
        return;
    // The rule gets the current style and returns the new one, so bits it does not touch survive.
    SetWindowLongPtrW(listView, GWL_STYLE, rule(GetWindowLongPtrW(listView, GWL_STYLE)));
}

} // namespace

void ShowDesktopIconsSmall(bool smallIcons) {
    RewriteDesktopStyle([&](LONG_PTR style) { return WithIconView(style, smallIcons); });
}

void ActivateDesktopIconsWithOneClick(bool oneClick) {
    if (HWND listView = FindDesktopListView())
        SendMessageW(listView, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, oneClick ? LVS_EX_ONECLICKACTIVATE : 0);
}

void ArrangeDesktopIcons(int methodItem) {
    if (HWND listView = FindDesktopListView())
        SendMessageW(listView, LVM_ARRANGE, ArrangeCodeOf(methodItem), 0);
}

void WrapDesktopIconCaptions(bool wrap) {
    // Either choice also brings back large icons, because WithCaptionWrap clears the view bits
    // first.
    RewriteDesktopStyle([&](LONG_PTR style) { return WithCaptionWrap(style, wrap); });
}

} // namespace lv
