// One image of an icon or cursor: a DIB whose header holds twice the image height,
// followed by its colour table, its colour (XOR) bits and its 1-bit AND mask. Newer
// icons may hold a PNG stream instead, which is recognised but not decoded.
#pragma once

#include "formats/ByteView.h"
#include "formats/Image.h"

#include <cstdint>

namespace lv::formats {

// Largest width or height of an icon image the readers decode.
inline constexpr int kMaxIconSide = 1024;

// What the image's own header says, without decoding it.
struct IconImageInfo {
    ImageError error = ImageError::None; // None, Png, BadHeader or TooLarge
    int width = 0;
    int height = 0; // the image height (half the DIB height)
    int bitCount = 0;
};

IconImageInfo PeekIconImage(Bytes bytes);

using IconImageResult = DecodeResult;

// What DecodeIconImage would report for the bytes (Png for a PNG image), found from the
// header and the number of bytes alone, without decoding a pixel.
ImageError CheckIconImage(Bytes bytes);

// Images are read in two steps where they stand in a larger file: first this many bytes
// (fewer when the image is smaller), which hold any header; then what IconImageReadSize
// says the image needs.
inline constexpr std::size_t kIconImageHeadBytes = 16u << 10;

// The bytes to read of an image of `size` bytes, whose first bytes are `head`, to decode
// it: a DIB image's header, colour table, bits and mask; for a PNG image, at most what a
// stream of the size in its header can hold. Never more than `size`; the head's size when
// the header cannot be read (the decode fails on the head as on the whole).
std::uint64_t IconImageReadSize(Bytes head, std::uint64_t size);

// Decodes the image. Pixels whose AND mask bit is set get alpha 0; 32-bit images keep
// their own alpha unless every alpha byte is 0 (images drawn for the AND mask only),
// in which case the mask gives the alpha.
IconImageResult DecodeIconImage(Bytes bytes);

// 2 to the power of the bit count, the way the picture dialog reports colours: 32 for
// 32-bit images and 257 for any count above 256.
int IconColourCount(int bitCount);

} // namespace lv::formats
