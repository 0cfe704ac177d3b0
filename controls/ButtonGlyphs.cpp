/*
 * Draws the four answer-button pictures with GDI lines on a button-face background and keeps them
 * in static storage. The first request draws the whole set, with the system colour of that moment;
 * later requests only look up a handle.
 */
#include "controls/ButtonGlyphs.h"

#include "base/Handles.h"
#include "controls/Bitmaps.h"

namespace lv {

namespace {

constexpr int kSize = 16;

UniqueBitmap DrawGlyph(ButtonGlyph glyph) {
    UniqueBitmap bitmap = CreateCanvasBitmap(kSize, kSize);
    BitmapCanvas canvas(bitmap.get());
    if (!canvas)
        return bitmap;
    HDC dc = canvas.Dc();
    RECT all{0, 0, kSize, kSize};
    FillRect(dc, &all, GetSysColorBrush(COLOR_BTNFACE));
    COLORREF colour = RGB(0, 128, 0);
    if (glyph == ButtonGlyph::No)
        colour = RGB(192, 0, 0);
    else if (glyph == ButtonGlyph::Cancel)
        colour = RGB(160, 40, 40);
    UniquePen pen(CreatePen(PS_SOLID, 2, colour));
    SelectInDc use(dc, pen.get());
    SelectInDc hollow(dc, GetStockObject(NULL_BRUSH));
    switch (glyph) {
    case ButtonGlyph::Yes:
    case ButtonGlyph::Ok: // a tick
        MoveToEx(dc, 3, 8, nullptr);
        LineTo(dc, 6, 12);
        LineTo(dc, 13, 3);
        break;
    case ButtonGlyph::No: // a cross
        MoveToEx(dc, 3, 3, nullptr);
        LineTo(dc, 13, 13);
        MoveToEx(dc, 13, 3, nullptr);
        LineTo(dc, 3, 13);
        break;
    case ButtonGlyph::Cancel: // a barred circle
        Ellipse(dc, 2, 2, 14, 14);
        MoveToEx(dc, 4, 12, nullptr);
        LineTo(dc, 12, 4);
        break;
    }
    // GDI may batch its calls; the flush completes the drawing before the bitmap is handed on.
    GdiFlush();
    return bitmap;
}

} // namespace

HBITMAP ButtonGlyphBitmap(ButtonGlyph glyph) {
    // The order must follow the enumerators of ButtonGlyph, since the value is the index: Cancel
    // is 2 and finds the third picture.
    static UniqueBitmap glyphs[] = {DrawGlyph(ButtonGlyph::Yes), DrawGlyph(ButtonGlyph::No),
                                    DrawGlyph(ButtonGlyph::Cancel), DrawGlyph(ButtonGlyph::Ok)};
    return glyphs[static_cast<int>(glyph)].get();
}

} // namespace lv
