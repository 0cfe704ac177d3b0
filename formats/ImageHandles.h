// Turns decoded images into the handles the picture dialog and the companion library
// draw with. Part of the Windows layer.
#pragma once

#include "base/Handles.h"
#include "formats/Image.h"

#include <cstdint>
#include <string>
#include <vector>

namespace lv::formats {

// The header of a 32-bit top-down DIB of that size: the layout of Image's pixels.
BITMAPINFO TopDown32BitInfo(int width, int height);

// A 32-bit top-down DIB section holding the image's pixels, alpha included.
UniqueBitmap ImageToBitmap(const Image& image);

// An icon (or, with isCursor, a cursor with that hotspot) drawn from the image: its
// colour bitmap carries the pixels with their alpha, its mask the image's AND mask (or,
// for a plain picture, the pixels whose alpha is 0).
UniqueIcon ImageToIcon(const Image& image, bool isCursor = false, int hotspotX = 0, int hotspotY = 0);

// The picture an icon handle shows, read back through its bitmaps: pixels with alpha
// (opaque where the mask is clear, for icons without an alpha channel) and the mask.
// Empty when the icon cannot be read or is larger than maxSide.
Image ImageFromIcon(HICON icon, int maxSide = 256);

} // namespace lv::formats
