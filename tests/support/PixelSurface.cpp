/*
 * Draws through GDI into a bitmap whose memory the process can read directly, then copies that
 * memory out as one DWORD per pixel. DrawnOver goes through the whole sequence for an icon: make a
 * square surface, fill it, draw, read back.
 */
#include "support/PixelSurface.h"

namespace lvtest {

PixelSurface::PixelSurface(int width, int height) : width_(width), height_(height) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    // A negative height makes row 0 the top row.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    dc_ = CreateCompatibleDC(nullptr);
    bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits_, nullptr, 0);
    oldBitmap_ = SelectObject(dc_, bitmap_);
}

PixelSurface::~PixelSurface() {
    // A bitmap cannot be deleted while selected, so the old one goes back in first.
    SelectObject(dc_, oldBitmap_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
}

void PixelSurface::Fill(COLORREF colour) {
    HBRUSH brush = CreateSolidBrush(colour);
    RECT all{0, 0, width_, height_};
    FillRect(dc_, &all, brush);
    DeleteObject(brush);
}

std::vector<DWORD> PixelSurface::Pixels() const {
    // GDI may batch drawing calls; the flush completes them before the memory is read.
    GdiFlush();
    if (!bits_)
        return {};
    const auto* pixels = static_cast<const DWORD*>(bits_);
    // Rows of 32-bit pixels have no padding, so 16 x 16 is 256 DWORDs in a row.
    return std::vector<DWORD>(pixels,
                              pixels + static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_));
}

std::vector<DWORD> DrawnOver(HICON icon, int size, COLORREF background) {
    PixelSurface surface(size, size);
    surface.Fill(background);
    DrawIconEx(surface.Dc(), 0, 0, icon, size, size, 0, nullptr, DI_NORMAL);
    return surface.Pixels();
}

} // namespace lvtest
