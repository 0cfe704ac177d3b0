/*
 * Wraps DrawShape in a control that keeps a style, repaints when it changes and reports clicks to
 * its parent. Draw chooses between the given colour mapper and a default one for dithering.
 */
#include "controls/CAShape.h"

namespace lv {

HWND TCAShape::Create(HWND parent, int id, const RECT& rect, const ShapeStyle& style) {
    return ControlWindow::Create(std::unique_ptr<ControlWindow>(new TCAShape(style)), kClassName, parent, id,
                                 rect, WS_VISIBLE | WS_CLIPSIBLINGS);
}

void TCAShape::SetStyle(const ShapeStyle& style) {
    style_ = style;
    Invalidate();
}

void TCAShape::SetColor(COLORREF colour) {
    style_.color = colour;
    Invalidate();
}

void TCAShape::Draw(HDC dc, const RECT& client, const ColourMapper& mapper) {
    ShapeStyle style = style_;
    if (style.dither)
        DrawShape(dc, client, style, ColourMapper{}); // the device dithers unmapped colours itself
    else
        DrawShape(dc, client, style, mapper);
}

LRESULT TCAShape::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    // The release alone counts as the click; no press is tracked and no capture taken.
    if (message == WM_LBUTTONUP) {
        NotifyClicked(Handle());
        return 0;
    }
    return ControlWindow::HandleMessage(message, wParam, lParam);
}

} // namespace lv
