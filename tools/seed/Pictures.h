// Picture files of the sandbox's own drawing: icons and cursors in the Windows icon file
// layout, and uncompressed bitmaps. Pure byte building, no window code.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace lvseed {

using Bytes = std::vector<std::uint8_t>;

// The shapes the sandbox draws; each icon or cursor is one shape in one colour.
enum class Shape { Circle, Square, Diamond, Ring, Cross, Arrow, Folder, Page };

struct Rgb {
    std::uint8_t r, g, b;
};

// An icon file with 16x16 and 32x32 images of 32 bits per pixel with an AND mask.
Bytes MakeIconFile(Shape shape, Rgb colour);
// A cursor file (one 32x32 image) with its hot spot.
Bytes MakeCursorFile(Shape shape, Rgb colour, int hotX, int hotY);
// A 24-bit bitmap file of a diagonal gradient between two colours, with stripes.
Bytes MakeBitmapFile(int width, int height, Rgb from, Rgb to);

} // namespace lvseed
