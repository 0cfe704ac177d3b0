// A decoded picture: 32-bit pixels, top row first, each pixel laid out in memory as
// blue, green, red, alpha (the layout of a 32-bit top-down DIB section).
#pragma once

#include <cstdint>
#include <vector>

namespace lv::formats {

struct Image {
    int width = 0;
    int height = 0;
    // Bits per pixel of the source the image was decoded from (1, 4, 8, 16, 24 or 32).
    int bitCount = 0;
    // width * height pixels: B | G << 8 | R << 16 | A << 24.
    std::vector<std::uint32_t> pixels;
    // Icons and cursors only: width * height entries, 1 where the AND mask is set (the
    // pixel is transparent, or inverts the screen when its colour is not black).
    // Empty for plain pictures.
    std::vector<std::uint8_t> mask;

    std::uint32_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

enum class ImageError {
    None,
    Truncated,   // the bits or the mask run past the end of the bytes
    BadHeader,   // unknown header size, zero or negative size, planes or depth out of range
    TooLarge,    // wider or taller than the reader accepts
    Unsupported, // compressed bits or a depth the format does not know
    Png,         // a PNG-compressed icon image: recognised, not decoded
    Damaged,     // the decoder of a compressed picture gave up on its data
};

const char* ImageErrorText(ImageError error);

struct DecodeResult {
    ImageError error = ImageError::None;
    Image image; // valid when error is None
};

// A picture of at most 256 colours: one palette index per pixel, top row first.
struct PalettedImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> palette; // Bgra entries, at most 256
    std::vector<std::uint8_t> indices;  // width * height
};

struct PalettedResult {
    ImageError error = ImageError::None;
    PalettedImage image; // valid when error is None
};

constexpr std::uint32_t Bgra(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a = 255) {
    return static_cast<std::uint32_t>(b) | (static_cast<std::uint32_t>(g) << 8) |
           (static_cast<std::uint32_t>(r) << 16) | (static_cast<std::uint32_t>(a) << 24);
}

} // namespace lv::formats
