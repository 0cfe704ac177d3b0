// Drawing in a test onto a surface whose pixels can be read back: a 32-bit top-down bitmap
// selected into a memory device context.
#pragma once

#include <windows.h>

#include <vector>

namespace lvtest {

class PixelSurface {
public:
    PixelSurface(int width, int height);
    PixelSurface(const PixelSurface&) = delete;
    PixelSurface& operator=(const PixelSurface&) = delete;
    ~PixelSurface();

    HDC Dc() const { return dc_; }
    void Fill(COLORREF colour);
    // Row by row from the top, 0x00RRGGBB with what drawing left in the top byte.
    std::vector<DWORD> Pixels() const;

private:
    int width_;
    int height_;
    HDC dc_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ oldBitmap_ = nullptr;
    void* bits_ = nullptr;
};

// What the icon leaves of a background when drawn on it at size x size.
std::vector<DWORD> DrawnOver(HICON icon, int size, COLORREF background);

} // namespace lvtest
