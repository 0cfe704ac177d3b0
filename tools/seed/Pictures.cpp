/*
 * Builds icon, cursor and bitmap files as byte vectors, appending fields lowest byte first. Icons
 * and cursors share one path: Inside decides whether a shape covers a pixel, IconImage turns that
 * into colour rows and a mask, and IconDirectory puts the header and the image offsets in front.
 * Bitmaps are written directly, row by row from the bottom, and their file size is patched in once
 * all bytes are there.
 */
#include "Pictures.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace lvseed {

namespace {

void Put16(Bytes& out, unsigned v) {
    out.push_back(static_cast<std::uint8_t>(v & 0xFF));
    out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
}
void Put32(Bytes& out, std::uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}
// Overwrites four bytes that out must already hold; nothing is appended or checked here.
void Patch32(Bytes& out, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out[at + i] = static_cast<std::uint8_t>((v >> (8 * i)) & 0xFF);
}

// Whether pixel (x, y), y from the top, of a size x size picture belongs to the shape.
bool Inside(Shape shape, int x, int y, int size) {
    // For an even size the centre falls between pixels: size 32 gives c = 15.5, r = 13.44 and a
    // margin m of 4.
    double c = (size - 1) / 2.0;
    double dx = x - c, dy = y - c, r = size * 0.42;
    double d = std::sqrt(dx * dx + dy * dy);
    int m = size / 8;
    switch (shape) {
    case Shape::Circle:
        return d <= r;
    case Shape::Square:
        return x >= m && x < size - m && y >= m && y < size - m;
    case Shape::Diamond:
        return std::abs(dx) + std::abs(dy) <= r;
    case Shape::Ring:
        return d <= r && d >= r * 0.55;
    case Shape::Cross:
        return std::abs(dx) <= size / 10.0 || std::abs(dy) <= size / 10.0;
    case Shape::Arrow: // the classic pointer: a triangle from the top-left corner
        // At size 32 row 20 would reach x = 20 by the first test, but x + 10 < 25.6 stops it at
        // 15.
        return x <= y && x + y / 2 < size * 0.8 && y < size * 0.8;
    case Shape::Folder:
        // Body, then the tab above it: at size 32 rows 10 to 27, and rows 7 to 9 for x 4 to 15.
        return (y >= size * 0.3 && y < size - m && x >= m && x < size - m) ||
               (y >= size * 0.2 && y < size * 0.3 && x >= m && x < size / 2);
    case Shape::Page:
        // The negated part cuts the folded corner: at size 32 row 4 loses x from 20 on, row 9 only
        // x = 25.
        return x >= size / 5 && x < size - size / 5 && y >= m && y < size - m &&
               !(x > size * 0.6 && y < size * 0.3 && (x - size * 0.6) > y - m);
    }
    return false;
}

// One image in the icon file layout: header, colour pixels bottom-up, AND mask bottom-up.
Bytes IconImage(Shape shape, Rgb colour, int size) {
    Bytes out;
    // Mask rows are one bit per pixel, padded to 32 bits, so sizes 16 and 32 both take 4 bytes a
    // row.
    const int maskStride = ((size + 31) / 32) * 4;
    Put32(out, 40);
    Put32(out, static_cast<std::uint32_t>(size));
    Put32(out, static_cast<std::uint32_t>(size * 2)); // colour and mask together
    Put16(out, 1);
    Put16(out, 32);
    Put32(out, 0); // BI_RGB
    Put32(out, static_cast<std::uint32_t>(size * size * 4 + maskStride * size));
    Put32(out, 0);
    Put32(out, 0);
    Put32(out, 0);
    Put32(out, 0);
    for (int row = size - 1; row >= 0; --row) {
        for (int x = 0; x < size; ++x) {
            bool in = Inside(shape, x, row, size);
            // A lighter rim towards the top-left gives the shapes some depth.
            int light = in ? (size - x - row) * 40 / size : 0;
            auto shade = [&](std::uint8_t c) { return static_cast<std::uint8_t>(std::min(255, c + light)); };
            out.push_back(in ? shade(colour.b) : 0);
            out.push_back(in ? shade(colour.g) : 0);
            out.push_back(in ? shade(colour.r) : 0);
            out.push_back(in ? 255 : 0);
        }
    }
    for (int row = size - 1; row >= 0; --row) {
        Bytes line(static_cast<std::size_t>(maskStride), 0);
        // A set bit means transparent, and the leftmost pixel takes the highest bit: x = 10 sets
        // 0x20 in line[1]. Using Inside again keeps the mask in step with the alpha bytes above.
        for (int x = 0; x < size; ++x)
            if (!Inside(shape, x, row, size))
                line[x / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
        out.insert(out.end(), line.begin(), line.end());
    }
    return out;
}

struct Entry {
    int size;
    // The layout has one pair of 16-bit fields here: planes and bits per pixel for an icon, the
    // hot spot for a cursor.
    int planesOrHotX, bitsOrHotY;
    Bytes image;
};

Bytes IconDirectory(int type, const std::vector<Entry>& entries) {
    Bytes out;
    Put16(out, 0);
    Put16(out, static_cast<unsigned>(type));
    Put16(out, static_cast<unsigned>(entries.size()));
    // Images follow the 6-byte header and the 16-byte records. With two images the first starts at
    // 38; a 32x32 one takes 40 + 4096 + 128 = 4264 bytes, so the second starts at 4302.
    std::size_t offset = 6 + 16 * entries.size();
    for (const Entry& e : entries) {
        out.push_back(static_cast<std::uint8_t>(e.size));
        out.push_back(static_cast<std::uint8_t>(e.size));
        out.push_back(0); // no palette
        out.push_back(0);
        Put16(out, static_cast<unsigned>(e.planesOrHotX));
        Put16(out, static_cast<unsigned>(e.bitsOrHotY));
        Put32(out, static_cast<std::uint32_t>(e.image.size()));
        Put32(out, static_cast<std::uint32_t>(offset));
        offset += e.image.size();
    }
    for (const Entry& e : entries)
        out.insert(out.end(), e.image.begin(), e.image.end());
    return out;
}

} // namespace

Bytes MakeIconFile(Shape shape, Rgb colour) {
    return IconDirectory(
        1, {{32, 1, 32, IconImage(shape, colour, 32)}, {16, 1, 32, IconImage(shape, colour, 16)}});
}

Bytes MakeCursorFile(Shape shape, Rgb colour, int hotX, int hotY) {
    return IconDirectory(2, {{32, hotX, hotY, IconImage(shape, colour, 32)}});
}

Bytes MakeBitmapFile(int width, int height, Rgb from, Rgb to) {
    // Rows are padded to a multiple of four bytes: width 38 needs 114 and takes 116.
    const int stride = (width * 3 + 3) & ~3;
    const std::uint32_t pixels = static_cast<std::uint32_t>(stride * height);
    Bytes out;
    out.push_back('B');
    out.push_back('M');
    Put32(out, 0); // file size, patched below
    Put32(out, 0);
    // The pixels start after the 14-byte file header and the 40-byte info header; MakeJpegFile
    // counts on this 54 and on the bottom-up rows.
    Put32(out, 54);
    Put32(out, 40);
    Put32(out, static_cast<std::uint32_t>(width));
    Put32(out, static_cast<std::uint32_t>(height));
    Put16(out, 1);
    Put16(out, 24);
    Put32(out, 0);
    Put32(out, pixels);
    Put32(out, 2835); // 72 dots per inch
    Put32(out, 2835);
    Put32(out, 0);
    Put32(out, 0);
    for (int row = height - 1; row >= 0; --row) {
        for (int x = 0; x < width; ++x) {
            // Runs from 0 at the top left to just under 255: in a 320x240 picture the last pixel
            // gets 558 * 255 / 560 = 254.
            int t = (x + row) * 255 / (width + height);
            bool stripe = ((x + 2 * row) / 24) % 5 == 0;
            auto mix = [&](std::uint8_t a, std::uint8_t b) {
                int v = a + (b - a) * t / 255 + (stripe ? 24 : 0);
                return static_cast<std::uint8_t>(v > 255 ? 255 : v);
            };
            out.push_back(mix(from.b, to.b));
            out.push_back(mix(from.g, to.g));
            out.push_back(mix(from.r, to.r));
        }
        for (int pad = width * 3; pad < stride; ++pad)
            out.push_back(0);
    }
    Patch32(out, 2, static_cast<std::uint32_t>(out.size()));
    return out;
}

} // namespace lvseed
