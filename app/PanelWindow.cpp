/*
 * Child windows that hold other controls, paint a plain or tiled background and hand their
 * children's messages to the top-level window, so that one window can handle the controls of every
 * panel. RegisterPanelClass has to run before CreatePanel. Each panel owns a PanelState, kept in
 * its user data from WM_NCCREATE to WM_NCDESTROY; SetPanelBackground changes the brush there and
 * the next erase paints with it.
 */
#include "app/PanelWindow.h"

#include "app/Handles.h"

namespace lv {

namespace {

struct PanelState {
    // A plain handle: the panel does not delete the bitmap.
    HBITMAP picture = nullptr;
    UniqueBrush brush;
};

PanelState* StateOf(HWND hwnd) {
    return reinterpret_cast<PanelState*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
}

LRESULT CALLBACK PanelProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_NCCREATE:
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(new PanelState));
        break;
    case WM_NCDESTROY:
        delete StateOf(hwnd);
        // Cleared so that a later StateOf gives null instead of a pointer to the deleted state.
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
        break;
    case WM_ERASEBKGND: {
        RECT rc;
        GetClientRect(hwnd, &rc);
        PanelState* state = StateOf(hwnd);
        HBRUSH brush = state && state->brush ? state->brush.get() : GetSysColorBrush(COLOR_BTNFACE);
        // A pattern brush starts its tiles at the window's own origin.
        SetBrushOrgEx(reinterpret_cast<HDC>(wParam), 0, 0, nullptr);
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
        // The root's result goes back unchanged, so a brush it returns for a WM_CTLCOLOR message
        // reaches the control. A panel that is itself the root takes the default handling, as
        // sending to itself would recurse without end.
        if (HWND top = GetAncestor(hwnd, GA_ROOT); top && top != hwnd)
            return SendMessageW(top, message, wParam, lParam);
        break;
    default:
        break;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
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

HWND CreatePanel(HWND parent, int x, int y, int w, int h, bool visible) {
    DWORD style = WS_CHILD | WS_CLIPSIBLINGS | (visible ? WS_VISIBLE : 0);
    // WS_EX_CONTROLPARENT lets dialog keyboard navigation, such as Tab, step into the panel's
    // children.
    return CreateWindowExW(WS_EX_CONTROLPARENT, kPanelClass, L"", style, x, y, w, h, parent, nullptr,
                           GetModuleHandleW(nullptr), nullptr);
}

void SetPanelBackground(HWND panel, HBITMAP picture) {
    PanelState* state = StateOf(panel);
    if (!state)
        return;
    state->picture = picture;
    // A null picture empties the brush, and painting returns to the button face colour.
    state->brush.reset(picture ? CreatePatternBrush(picture) : nullptr);
    InvalidateRect(panel, nullptr, TRUE);
}

} // namespace lv
