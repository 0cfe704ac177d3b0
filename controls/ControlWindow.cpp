/*
 * Registers a window class per control name and ties a C++ object to each window through a window
 * property. Create hands the object to CreateWindowExW, Dispatch attaches it at WM_NCCREATE and
 * deletes it at WM_NCDESTROY, and between the two each message finds its object through
 * FromHandle. Painting is kept in Dispatch, which sends WM_PAINT and WM_PRINTCLIENT alike through
 * PaintBuffered to the control's Paint; other messages reach the virtual HandleMessage.
 */
#include "controls/ControlWindow.h"

#include "base/Handles.h"
#include "controls/ProcedureBoundary.h"

#include <set>
#include <string>

namespace lv {

namespace {

// Marks our objects apart from anything else a window's user data might hold.
constexpr wchar_t kObjectProperty[] = L"LumivistaControl";

} // namespace

ControlWindow* ControlWindow::FromHandle(HWND hwnd) {
    if (!hwnd)
        return nullptr;
    return static_cast<ControlWindow*>(GetPropW(hwnd, kObjectProperty));
}

// Only marks the control and its children as needing paint; the drawing waits for the next
// WM_PAINT. Before the window exists this does nothing, so setters may call it at any time.
void ControlWindow::Invalidate() const {
    if (hwnd_)
        RedrawWindow(hwnd_, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
}

HWND ControlWindow::Create(std::unique_ptr<ControlWindow> self, const wchar_t* className, HWND parent, int id,
                           const RECT& rect, DWORD style, DWORD exStyle) {
    static std::set<std::wstring> registered;
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    if (!registered.count(className)) {
        WNDCLASSEXW wc{};
        wc.cbSize = sizeof(wc);
        wc.style = CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS;
        wc.lpfnWndProc = WindowProc;
        wc.hInstance = instance;
        wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        wc.lpszClassName = className;
        // A class that already exists under this name counts as registered, so its existing window
        // procedure stays in use.
        if (!RegisterClassExW(&wc) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS)
            return nullptr;
        registered.insert(className);
    }
    // The window owns the object from WM_NCCREATE on; if creation fails before that, the
    // object is still ours to free.
    ControlWindow* object = self.release();
    HWND hwnd = CreateWindowExW(exStyle, className, L"", style | WS_CHILD, rect.left, rect.top,
                                rect.right - rect.left, rect.bottom - rect.top, parent,
                                reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance, object);
    if (!hwnd && object->hwnd_ == nullptr)
        delete object;
    return hwnd;
}

LRESULT ControlWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcW(hwnd_, message, wParam, lParam);
}

void ControlWindow::PaintBuffered(HDC target, const RECT& client) {
    const int width = client.right - client.left;
    const int height = client.bottom - client.top;
    if (width <= 0 || height <= 0)
        return;
    MemoryDc buffer(CreateCompatibleDC(target));
    UniqueBitmap surface(CreateCompatibleBitmap(target, width, height));
    // Without a buffer the control is drawn straight to the target in the same order, parent
    // first, so it may flicker but still shows.
    if (!buffer || !surface) {
        if (SeeThrough())
            PaintParentBackground(hwnd_, target);
        Paint(target, client);
        return;
    }
    {
        SelectInDc use(buffer.get(), surface.get());
        // The new bitmap has no defined content, so a control that is not SeeThrough must cover
        // its whole client area in Paint.
        if (SeeThrough())
            PaintParentBackground(hwnd_, buffer.get());
        Paint(buffer.get(), client);
        BitBlt(target, 0, 0, width, height, buffer.get(), 0, 0, SRCCOPY);
    }
}

LRESULT CALLBACK ControlWindow::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return ProcedureBoundary(L"control", WhenCaught::Log, LRESULT{0},
                             [&] { return Dispatch(hwnd, message, wParam, lParam); });
}

LRESULT ControlWindow::Dispatch(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* object = static_cast<ControlWindow*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        // Set before any message reaches HandleMessage, whose default passes hwnd_ to
        // DefWindowProcW.
        object->hwnd_ = hwnd;
        SetPropW(hwnd, kObjectProperty, object);
    }
    ControlWindow* self = FromHandle(hwnd);
    // Some messages, such as WM_GETMINMAXINFO, can arrive before WM_NCCREATE, when no object is
    // attached yet.
    if (!self)
        return DefWindowProcW(hwnd, message, wParam, lParam);

    switch (message) {
    case WM_ERASEBKGND:
        return 1; // everything is painted in WM_PAINT, over the parent's picture
    case WM_PAINT: {
        PaintDc paint(hwnd);
        RECT client;
        GetClientRect(hwnd, &client);
        self->PaintBuffered(paint.get(), client);
        return 0;
    }
    case WM_PRINTCLIENT: {
        RECT client;
        GetClientRect(hwnd, &client);
        self->PaintBuffered(reinterpret_cast<HDC>(wParam), client);
        return 0;
    }
    case WM_NCDESTROY: {
        // The property goes first, so that FromHandle no longer finds an object about to be
        // deleted. HandleMessage still needs the object, so the delete comes last and nothing may
        // touch self after it.
        RemovePropW(hwnd, kObjectProperty);
        const LRESULT result = self->HandleMessage(message, wParam, lParam);
        delete self;
        return result;
    }
    default:
        return self->HandleMessage(message, wParam, lParam);
    }
}

void PaintParentBackground(HWND child, HDC dc) {
    HWND parent = GetParent(child);
    RECT client;
    GetClientRect(child, &client);
    // Filled before the parent is asked, so button face remains wherever the parent draws nothing.
    FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
    if (!parent)
        return;
    POINT corner{0, 0};
    MapWindowPoints(child, parent, &corner, 1);
    // Shifts the origin so that the parent's drawing lines up with the child. For a child at (80,
    // 16) in its parent the origin moves by (-80, -16), and the parent's point (80, 16) falls on
    // the child's (0, 0). The old origin must be put back, as the caller goes on drawing in the
    // same DC.
    POINT old;
    OffsetViewportOrgEx(dc, -corner.x, -corner.y, &old);
    SendMessageW(parent, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
    SetViewportOrgEx(dc, old.x, old.y, nullptr);
}

void NotifyClicked(HWND control) {
    const int id = GetDlgCtrlID(control);
    // SendMessageW returns only after the parent has handled the click, and that handler may have
    // destroyed the control.
    SendMessageW(GetParent(control), WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                 reinterpret_cast<LPARAM>(control));
}

} // namespace lv
