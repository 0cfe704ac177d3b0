/*
 * Implements a container window that tiles a picture over itself and relays its controls' messages
 * to the top-level window. Each panel's state is allocated at WM_NCCREATE, kept in GWLP_USERDATA
 * and freed at WM_NCDESTROY. SetPanelBackground changes that state and invalidates the panel, and
 * the next WM_ERASEBKGND paints from it.
 */
#include "controls/PanelWindow.h"

#include "base/Handles.h"
#include "controls/ProcedureBoundary.h"

namespace lv {

namespace {

// The picture is borrowed and its size is read again at each erase, so the caller must keep it
// alive while it is set; the brush is owned here.
struct PanelState {
    HBITMAP picture = nullptr;
    UniqueBrush brush;
};

PanelState* StateOf(HWND hwnd) {
    return reinterpret_cast<PanelState*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
}

LRESULT PanelMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_NCCREATE:
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(new PanelState));
        break;
    case WM_NCDESTROY:
        delete StateOf(hwnd);
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
        break;
    case WM_ERASEBKGND: {
        RECT rc;
        GetClientRect(hwnd, &rc);
        PanelState* state = StateOf(hwnd);
        HBRUSH brush = state && state->brush ? state->brush.get() : GetSysColorBrush(COLOR_BTNFACE);
        // Tiles are anchored at the top window's client corner, so they line up across
        // every panel of the window.
        POINT corner{0, 0};
        if (HWND top = GetAncestor(hwnd, GA_ROOT); top && top != hwnd)
            MapWindowPoints(hwnd, top, &corner, 1);
        BITMAP tile{};
        if (state && state->picture && GetObjectW(state->picture, sizeof tile, &tile) && tile.bmWidth > 0 &&
            tile.bmHeight > 0) {
            // Finds where the first tile edge falls inside the panel. C++ remainders keep the sign
            // of the dividend, so the width is added to get a result from 0 to width - 1. With the
            // panel at x = 100 and 64-pixel tiles, -100 % 64 is -36 and x becomes 28, which is 128
            // in the top window, a multiple of 64.
            int x = ((-corner.x) % tile.bmWidth + tile.bmWidth) % tile.bmWidth;
            int y = ((-corner.y) % tile.bmHeight + tile.bmHeight) % tile.bmHeight;
            SetBrushOrgEx(reinterpret_cast<HDC>(wParam), x, y, nullptr);
        }
        FillRect(reinterpret_cast<HDC>(wParam), &rc, brush);
        return 1;
    }
    case WM_COMMAND:
    case WM_NOTIFY:
    case WM_HSCROLL:
    case WM_VSCROLL:
    case WM_DRAWITEM:
    case WM_MEASUREITEM:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
        // The top window's result is passed back because the sender uses it, for example as the
        // brush for a WM_CTLCOLOR message.
        if (HWND top = GetAncestor(hwnd, GA_ROOT); top && top != hwnd)
            return SendMessageW(top, message, wParam, lParam);
        break;
    default:
        break;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

LRESULT CALLBACK PanelProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return ProcedureBoundary(L"panel", WhenCaught::Log, LRESULT{0},
                             [&] { return PanelMessage(hwnd, message, wParam, lParam); });
}

} // namespace

void RegisterPanelClass(HINSTANCE instance) {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.style = CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = PanelProc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.lpszClassName = kPanelClass;
    RegisterClassExW(&wc);
}

HWND CreatePanel(HWND parent, int x, int y, int w, int h, bool visible, const wchar_t* caption) {
    DWORD style = WS_CHILD | WS_CLIPSIBLINGS | (visible ? WS_VISIBLE : 0);
    return CreateWindowExW(WS_EX_CONTROLPARENT, kPanelClass, caption, style, x, y, w, h, parent, nullptr,
                           GetModuleHandleW(nullptr), nullptr);
}

void SetPanelBackground(HWND panel, HBITMAP picture) {
    PanelState* state = StateOf(panel);
    if (!state)
        return;
    state->picture = picture;
    // A null picture empties the brush, and erasing then falls back to the button face colour.
    state->brush.reset(picture ? CreatePatternBrush(picture) : nullptr);
    InvalidateRect(panel, nullptr, TRUE);
}

} // namespace lv
