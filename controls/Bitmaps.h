// Small helpers for the device-independent bitmaps the controls draw into and the
// pictures of the skin: creation, size, pixel reads and writing a ".bmp" file.
#pragma once

#include "base/Handles.h"

#include <string>

namespace lv {

// A 32-bit top-down DIB section of the given size, filled with black; null on failure.
UniqueBitmap CreateCanvasBitmap(int width, int height);

// The size of a bitmap; 0 x 0 for null or anything that is not a bitmap.
SIZE BitmapSize(HBITMAP bitmap);

// A copy of the bitmap as a new DIB section (the caller owns it); null for null.
UniqueBitmap CopyBitmap(HBITMAP bitmap);

// One pixel of a bitmap as a COLORREF; CLR_INVALID outside it.
COLORREF BitmapPixel(HBITMAP bitmap, int x, int y);

// Writes the bitmap as a 24-bit ".bmp" file; false when the file cannot be written.
bool SaveBitmapFile(HBITMAP bitmap, const std::wstring& path);

// A memory DC compatible with the screen with a bitmap selected for its lifetime.
class BitmapCanvas {
public:
    explicit BitmapCanvas(HBITMAP bitmap);
    BitmapCanvas(const BitmapCanvas&) = delete;
    BitmapCanvas& operator=(const BitmapCanvas&) = delete;
    ~BitmapCanvas();
    HDC Dc() const { return dc_.get(); }
    explicit operator bool() const { return static_cast<bool>(dc_); }

private:
    MemoryDc dc_;
    HGDIOBJ old_ = nullptr;
};

} // namespace lv
