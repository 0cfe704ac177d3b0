// A bitmap for drawing tests: filled with a known colour, read back pixel by pixel.
#pragma once

#include "controls/Bitmaps.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace lvtest {

// The default fill of DrawingCanvas: a pixel that no longer reads 0x00FF00FF has been painted
// over.
constexpr COLORREF kMagenta = RGB(255, 0, 255);
constexpr COLORREF kGrey = RGB(128, 128, 128);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kRed = RGB(255, 0, 0);

class DrawingCanvas {
public:
    DrawingCanvas(int width, int height, COLORREF fill = kMagenta)
        : bitmap_(lv::CreateCanvasBitmap(width, height)), canvas_(bitmap_.get()), width_(width),
          height_(height) {
        RECT all{0, 0, width, height};
        lv::UniqueBrush brush(CreateSolidBrush(fill));
        FillRect(canvas_.Dc(), &all, brush.get());
    }
    HDC Dc() const { return canvas_.Dc(); }
    HBITMAP Bitmap() const { return bitmap_.get(); }
    RECT Rect() const { return RECT{0, 0, width_, height_}; }
    COLORREF At(int x, int y) const {
        // GDI may still hold drawing calls in its batch; the flush completes them before the pixel
        // is read. A point outside the bitmap reads as CLR_INVALID.
        GdiFlush();
        return GetPixel(canvas_.Dc(), x, y);
    }
    int Width() const { return width_; }
    int Height() const { return height_; }

private:
    // Declared before canvas_, which is built on its handle: the bitmap is made first and
    // destroyed last.
    lv::UniqueBitmap bitmap_;
    lv::BitmapCanvas canvas_;
    int width_, height_;
};

// "RRGGBB" for failure messages.
inline std::string Hex(COLORREF c) {
    char text[16];
    // COLORREF keeps red in its low byte, so the raw number would print with red and blue swapped;
    // taken apart, kRed (0x000000FF) gives FF0000.
    snprintf(text, sizeof(text), "%02X%02X%02X", GetRValue(c), GetGValue(c), GetBValue(c));
    return text;
}

} // namespace lvtest
