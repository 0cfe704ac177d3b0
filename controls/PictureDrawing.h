// Putting a bitmap into a rectangle the ways the image control offers: at the corner,
// centred, stretched, tiled, through a transparent colour, or cut to its opaque pixels.
#pragma once

#include "base/Handles.h"

namespace lv {

struct PicturePlacement {
    bool stretch = false;
    bool center = false;
    bool tile = false;
    bool transparent = false; // the bottom-left pixel's colour is not drawn
};

// Draws picture into area (clipped to it) as placement says.
void DrawPicture(HDC dc, const RECT& area, HBITMAP picture, const PicturePlacement& placement);

// Copies the pixels of source whose colour is not transparent onto dc at x, y, scaled to
// width x height.
void DrawMasked(HDC dc, int x, int y, int width, int height, HBITMAP source, COLORREF transparent);

// The region of every pixel of picture whose colour differs from its top-left pixel,
// in the picture's coordinates; null for no picture.
UniqueRegion OpaqueRegion(HBITMAP picture);

} // namespace lv
