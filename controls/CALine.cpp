/*
 * Draws one straight line along an edge or a diagonal of a rectangle, in a mapped pen colour.
 * DrawCALine does the work from its arguments alone; the control adds a stored style and repaints
 * when that changes.
 */
#include "controls/CALine.h"

#include "base/Handles.h"

namespace lv {

void DrawCALine(HDC dc, const RECT& c, const LineStyle& style, const ColourMapper& mapper) {
    if (style.penWidth <= 0 || c.right <= c.left || c.bottom <= c.top)
        return;
    // Declared before its selection, so the pen is destroyed after it.
    UniquePen pen(CreatePen(style.penStyle, style.penWidth, mapper.Map(style.penColor)));
    SelectInDc use(dc, pen.get());
    POINT from{}, to{};
    switch (style.lineAlign) {
    case LineAlign::caLeft:
        from = {c.left, c.top}, to = {c.left, c.bottom};
        break;
    case LineAlign::caTop:
        from = {c.left, c.top}, to = {c.right, c.top};
        break;
    case LineAlign::caRight:
        // Right and bottom lie just outside the rectangle, so the last column is right - 1. The
        // lower end may stay at bottom, as LineTo leaves out its end point.
        from = {c.right - 1, c.top}, to = {c.right - 1, c.bottom};
        break;
    case LineAlign::caBottom:
        from = {c.left, c.bottom - 1}, to = {c.right, c.bottom - 1};
        break;
    case LineAlign::caTopBottom:
        from = {c.left, c.top}, to = {c.right - 1, c.bottom - 1};
        break;
    case LineAlign::caBottomTop:
        from = {c.left, c.bottom - 1}, to = {c.right - 1, c.top};
        break;
    }
    MoveToEx(dc, from.x, from.y, nullptr);
    LineTo(dc, to.x, to.y);
    // LineTo stops short of its end point; the diagonals end on the corner.
    if (style.lineAlign == LineAlign::caTopBottom || style.lineAlign == LineAlign::caBottomTop)
        LineTo(dc, to.x + 1, to.y + (style.lineAlign == LineAlign::caTopBottom ? 1 : -1));
}

HWND TCALine::Create(HWND parent, int id, const RECT& rect, const LineStyle& style) {
    return ControlWindow::Create(std::unique_ptr<ControlWindow>(new TCALine(style)), kClassName, parent, id,
                                 rect, WS_VISIBLE | WS_CLIPSIBLINGS);
}

void TCALine::SetStyle(const LineStyle& style) {
    style_ = style;
    Invalidate();
}

void TCALine::Draw(HDC dc, const RECT& client, const ColourMapper& mapper) {
    DrawCALine(dc, client, style_, mapper);
}

} // namespace lv
