// ".bmp" files: the 14-byte file header ("BM", size, reserved, offset of the bits)
// followed by a device-independent bitmap. Uncompressed and bit-field bitmaps of 1, 4,
// 8, 16, 24 and 32 bits per pixel are read; run-length compressed ones are refused.
#pragma once

#include "formats/ByteView.h"
#include "formats/Image.h"

#include <vector>

namespace lv::formats {

// Largest width or height, and largest pixel count, of a picture the readers decode.
inline constexpr int kMaxPictureSide = 32768;
inline constexpr std::uint64_t kMaxPicturePixels = 64ull << 20;

// Refuses (TooLarge) pictures of more than maxPixels pixels before decoding any. What is
// held while decoding is the picture itself: kBmpBytesPerPixel bytes per pixel allowed.
inline constexpr std::uint64_t kBmpBytesPerPixel = 4;
DecodeResult DecodeBmpFile(Bytes file, std::uint64_t maxPixels = kMaxPicturePixels);

// The bytes of an 8-bit ".bmp" file (bottom row first, a 40-byte header, the palette
// padded to 256 entries) holding the image.
std::vector<std::uint8_t> EncodePalettedBmpFile(const PalettedImage& image);

} // namespace lv::formats
