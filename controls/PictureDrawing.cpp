/*
 * Draws a bitmap into a rectangle by placement options and derives a region from a bitmap's
 * pixels. DrawPicture clips to the area, chooses the position and size, and copies each piece
 * either directly or through DrawMasked. DrawMasked builds a mask and a blackened copy of the
 * source and combines them with the target in two steps. OpaqueRegion works on its own and takes
 * its key colour from the top-left pixel, while DrawPicture takes it from the bottom-left.
 */
#include "controls/PictureDrawing.h"

#include "controls/Bitmaps.h"

#include <vector>

namespace lv {

void DrawMasked(HDC dc, int x, int y, int width, int height, HBITMAP source, COLORREF transparent) {
    const SIZE size = BitmapSize(source);
    if (size.cx <= 0 || size.cy <= 0 || width <= 0 || height <= 0)
        return;
    BitmapCanvas colour(source);
    // One bit per pixel, which is what makes the colour comparison below work.
    UniqueBitmap maskBitmap(CreateBitmap(size.cx, size.cy, 1, 1, nullptr));
    BitmapCanvas mask(maskBitmap.get());
    UniqueBitmap cutBitmap = CreateCanvasBitmap(size.cx, size.cy);
    BitmapCanvas cut(cutBitmap.get());
    if (!colour || !mask || !cut)
        return;
    // Mask: 1 where the source shows the transparent colour.
    const COLORREF oldBack = SetBkColor(colour.Dc(), transparent);
    // In a copy from colour to monochrome, GDI writes 1 where the pixel equals the source DC's
    // background colour and 0 elsewhere.
    BitBlt(mask.Dc(), 0, 0, size.cx, size.cy, colour.Dc(), 0, 0, SRCCOPY);
    SetBkColor(colour.Dc(), oldBack);
    // The source with its transparent pixels turned black.
    BitBlt(cut.Dc(), 0, 0, size.cx, size.cy, colour.Dc(), 0, 0, SRCCOPY);
    // In a copy from monochrome to colour, 1 takes the background colour and 0 the text colour.
    // Transparent pixels are thus ANDed with black and opaque ones with white, which keeps them.
    SetBkColor(cut.Dc(), RGB(0, 0, 0));
    SetTextColor(cut.Dc(), RGB(255, 255, 255));
    BitBlt(cut.Dc(), 0, 0, size.cx, size.cy, mask.Dc(), 0, 0, SRCAND);
    // Clear the opaque pixels of the target, then lay the cut-out over them.
    const COLORREF back = SetBkColor(dc, RGB(255, 255, 255));
    // With black for 0 and white for 1, the AND below blackens the target under opaque pixels and
    // leaves the rest alone.
    const COLORREF text = SetTextColor(dc, RGB(0, 0, 0));
    // Scaling drops pixels without blending them, so the mask and the cut-out lose the same ones
    // and no mixed edge colours arise.
    const int mode = SetStretchBltMode(dc, COLORONCOLOR);
    StretchBlt(dc, x, y, width, height, mask.Dc(), 0, 0, size.cx, size.cy, SRCAND);
    // An opaque red pixel finds black here, and black OR red is red. A transparent one is black in
    // the cut-out, so the target shows through.
    StretchBlt(dc, x, y, width, height, cut.Dc(), 0, 0, size.cx, size.cy, SRCPAINT);
    SetStretchBltMode(dc, mode);
    SetTextColor(dc, text);
    SetBkColor(dc, back);
}

void DrawPicture(HDC dc, const RECT& area, HBITMAP picture, const PicturePlacement& placement) {
    const SIZE size = BitmapSize(picture);
    const int areaWidth = area.right - area.left;
    const int areaHeight = area.bottom - area.top;
    if (size.cx <= 0 || size.cy <= 0 || areaWidth <= 0 || areaHeight <= 0)
        return;
    // RestoreDC at the end undoes the clip, so the caller's own clipping survives.
    const int saved = SaveDC(dc);
    IntersectClipRect(dc, area.left, area.top, area.right, area.bottom);
    const COLORREF key = BitmapPixel(picture, 0, size.cy - 1);
    // A bitmap is selected into one DC at a time: the masked path selects it itself.
    BitmapCanvas source(placement.transparent ? nullptr : picture);
    auto put = [&](int x, int y, int w, int h) {
        if (placement.transparent)
            DrawMasked(dc, x, y, w, h, picture, key);
        else if (w == size.cx && h == size.cy)
            BitBlt(dc, x, y, w, h, source.Dc(), 0, 0, SRCCOPY);
        else {
            const int mode = SetStretchBltMode(dc, COLORONCOLOR);
            StretchBlt(dc, x, y, w, h, source.Dc(), 0, 0, size.cx, size.cy, SRCCOPY);
            SetStretchBltMode(dc, mode);
        }
    };
    if (source || placement.transparent) {
        // Stretch wins over tile, and tile over centre. Centring a picture 140 wide in an area 100
        // wide gives an offset of -20, and the clip cuts 20 pixels off either side.
        if (placement.stretch)
            put(area.left, area.top, areaWidth, areaHeight);
        else if (placement.tile)
            for (int y = area.top; y < area.bottom; y += size.cy)
                for (int x = area.left; x < area.right; x += size.cx)
                    put(x, y, size.cx, size.cy);
        else if (placement.center)
            put(area.left + (areaWidth - size.cx) / 2, area.top + (areaHeight - size.cy) / 2, size.cx,
                size.cy);
        else
            put(area.left, area.top, size.cx, size.cy);
    }
    RestoreDC(dc, saved);
}

UniqueRegion OpaqueRegion(HBITMAP picture) {
    const SIZE size = BitmapSize(picture);
    if (size.cx <= 0 || size.cy <= 0)
        return UniqueRegion{};
    // Read the pixels once as 32-bit values rather than pixel by pixel.
    std::vector<DWORD> pixels(static_cast<size_t>(size.cx) * static_cast<size_t>(size.cy));
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = size.cx;
    // A negative height asks for rows from the top down, so pixels[0] is the top-left pixel and
    // row y matches the region's y.
    info.bmiHeader.biHeight = -size.cy;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    {
        WindowDc screen(nullptr);
        if (GetDIBits(screen.get(), picture, 0, static_cast<UINT>(size.cy), pixels.data(), &info,
                      DIB_RGB_COLORS) == 0)
            return UniqueRegion{};
    }
    // The fourth byte of a 32-bit pixel carries no colour, so it is masked out of each comparison.
    const DWORD key = pixels[0] & 0x00FFFFFF;
    // CombineRgn needs an existing region as its target. A picture of a single colour returns this
    // one still empty, which is not the null of a failed read.
    UniqueRegion region(CreateRectRgn(0, 0, 0, 0));
    for (int y = 0; y < size.cy; ++y) {
        const DWORD* row = &pixels[static_cast<size_t>(y) * static_cast<size_t>(size.cx)];
        // Has no step of its own: both branches advance x. Joining neighbours into runs saves
        // regions: in a row key, key, A, B, key the run is 2 to 4, with the right edge exclusive.
        for (int x = 0; x < size.cx;) {
            if ((row[x] & 0x00FFFFFF) == key) {
                ++x;
                continue;
            }
            const int start = x;
            while (x < size.cx && (row[x] & 0x00FFFFFF) != key)
                ++x;
            UniqueRegion run(CreateRectRgn(start, y, x, y + 1));
            CombineRgn(region.get(), region.get(), run.get(), RGN_OR);
        }
    }
    return region;
}

} // namespace lv
