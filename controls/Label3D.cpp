/*
 * Draws text as three shifted copies and lets the label act as a push button. Paint reads the
 * window's text and passes it with the style to DrawLabel3D. While a button is held down it draws
 * with a lowered copy of the style, so the stored style doesn't change. The mouse messages keep
 * two flags: tracking_ for a press in progress and shownDown_ for the look at the moment.
 */
#include "controls/Label3D.h"

#include "base/Handles.h"

namespace lv {

Label3DStyle WithLabelStyle(Label3DStyle style, LabelStyle labelStyle) {
    // The offset turns only on a real change: raised with -1 becomes lowered with 1, and asking
    // for lowered again leaves 1. A label that is already lowered therefore looks the same while
    // pressed.
    if (style.labelStyle != labelStyle) {
        style.labelStyle = labelStyle;
        style.offset = -style.offset;
    }
    return style;
}

void DrawLabel3D(HDC dc, const RECT& client, const std::wstring& text, HFONT font,
                 const Label3DStyle& style) {
    if (text.empty())
        return;
    SelectInDc useFont(dc, font ? static_cast<HGDIOBJ>(font) : GetStockObject(DEFAULT_GUI_FONT));
    const int mode = SetBkMode(dc, TRANSPARENT);
    const COLORREF saved = GetTextColor(dc);
    const UINT format = DT_LEFT | DT_TOP | DT_NOPREFIX | DT_NOCLIP;
    auto copy = [&](int shift, COLORREF colour) {
        RECT area = client;
        OffsetRect(&area, shift, shift);
        SetTextColor(dc, colour);
        DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &area, format);
    };
    // The light copy at -Offset, the dark one at +Offset. Lowering turns the offset round,
    // which is what moves light and dark to the other sides; swapping the colours as well
    // would undo it and leave lowered looking raised.
    copy(-style.offset, style.color);
    copy(style.offset, RGB(0, 0, 0));
    copy(0, style.fontColor);
    SetTextColor(dc, saved);
    SetBkMode(dc, mode);
}

HWND TLabel3D::Create(HWND parent, int id, const RECT& rect, const Label3DStyle& style) {
    return ControlWindow::Create(std::unique_ptr<ControlWindow>(new TLabel3D(style)), kClassName, parent, id,
                                 rect, WS_VISIBLE | WS_CLIPSIBLINGS);
}

void TLabel3D::SetLabelStyle(LabelStyle style) {
    style_ = WithLabelStyle(style_, style);
    Invalidate();
}

void TLabel3D::Paint(HDC dc, const RECT& client) {
    const int length = GetWindowTextLengthW(Handle());
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    // The reported length can be larger than the real one, so the buffer is cut to the count
    // actually copied, which also drops the terminator.
    text.resize(static_cast<size_t>(GetWindowTextW(Handle(), text.data(), length + 1)));
    DrawLabel3D(dc, client, text, font_, shownDown_ ? WithLabelStyle(style_, LabelStyle::lsLowered) : style_);
}

bool TLabel3D::Inside(LPARAM lParam) const {
    RECT client;
    GetClientRect(Handle(), &client);
    // With the mouse captured, positions left of or above the label arrive as negative numbers.
    // Without the casts to short, -1 would be read as 65535.
    const POINT point{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
    return PtInRect(&client, point) != FALSE;
}

LRESULT TLabel3D::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_SETTEXT: {
        const LRESULT result = DefWindowProcW(Handle(), message, wParam, lParam);
        Invalidate();
        return result;
    }
    case WM_SETFONT:
        font_ = reinterpret_cast<HFONT>(wParam);
        if (LOWORD(lParam))
            Invalidate();
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(font_);
    case WM_LBUTTONDOWN:
        if (style_.asButton) {
            tracking_ = shownDown_ = true;
            // Capture keeps the moves and the release coming when the mouse leaves the label, so
            // the press can be followed to its end.
            SetCapture(Handle());
            Invalidate();
        }
        return 0;
    case WM_MOUSEMOVE:
        // Repaints only when the mouse crosses the edge: dragging out raises the text, and
        // dragging back in lowers it again.
        if (tracking_ && shownDown_ != Inside(lParam)) {
            shownDown_ = !shownDown_;
            Invalidate();
        }
        return 0;
    case WM_LBUTTONUP:
        if (tracking_) {
            const bool click = Inside(lParam);
            // The flags are cleared before ReleaseCapture because that call sends
            // WM_CAPTURECHANGED, which would otherwise treat the press as cancelled. The click is
            // notified last, with the capture already released.
            tracking_ = shownDown_ = false;
            ReleaseCapture();
            Invalidate();
            if (click)
                NotifyClicked(Handle());
        }
        return 0;
    // Capture was taken away during a press: the button comes up without a click.
    case WM_CAPTURECHANGED:
        if (tracking_) {
            tracking_ = shownDown_ = false;
            Invalidate();
        }
        return 0;
    default:
        return ControlWindow::HandleMessage(message, wParam, lParam);
    }
}

} // namespace lv
