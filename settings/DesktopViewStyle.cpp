#include "settings/DesktopViewStyle.h"

#include "base/ShellDesktop.h"
#include "catalogue/DesktopListView.h"

namespace lv {

namespace {

// The style is read from the window manager (no message); it is written only when the rule
// changes it, and only to a shell that answers: setting another process's window style
// sends that window messages of its own, which would wait on a hung shell without a limit.
template <typename Rule> void RewriteDesktopStyle(Rule rule) {
    HWND listView = FindDesktopListView();
    if (!listView)
        return;
    const LONG_PTR style = GetWindowLongPtrW(listView, GWL_STYLE);
    const LONG_PTR wanted = rule(style);
    if (wanted == style || !SendToShellWindow(listView, WM_NULL, 0, 0))
        return;
    SetWindowLongPtrW(listView, GWL_STYLE, wanted);
}

} // namespace

void ShowDesktopIconsSmall(bool smallIcons) {
    RewriteDesktopStyle([&](LONG_PTR style) { return WithIconView(style, smallIcons); });
}

void ActivateDesktopIconsWithOneClick(bool oneClick) {
    HWND listView = FindDesktopListView();
    LRESULT extended = 0;
    if (!SendToShellWindow(listView, LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0, &extended))
        return;
    if (((extended & LVS_EX_ONECLICKACTIVATE) != 0) == oneClick)
        return;
    // The mask names the one bit this option owns.
    SendToShellWindow(listView, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_ONECLICKACTIVATE,
                      oneClick ? LVS_EX_ONECLICKACTIVATE : 0);
}

void ArrangeDesktopIcons(int methodItem) {
    SendToShellWindow(FindDesktopListView(), LVM_ARRANGE, ArrangeCodeOf(methodItem), 0);
}

void WrapDesktopIconCaptions(bool wrap) {
    // Either choice also brings back large icons, because WithCaptionWrap clears the view bits
    // first.
    RewriteDesktopStyle([&](LONG_PTR style) { return WithCaptionWrap(style, wrap); });
}

} // namespace lv
