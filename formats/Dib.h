// The device-independent bitmap layout shared by icon and cursor images and by ".bmp"
// files: the header, the colour table and the rows of colour bits.
#pragma once

#include "formats/ByteView.h"
#include "formats/Image.h"

#include <cstdint>
#include <optional>

namespace lv::formats {

inline constexpr std::uint32_t kBiRgb = 0;
inline constexpr std::uint32_t kBiBitfields = 3;
inline constexpr std::uint32_t kBiAlphaBitfields = 6;

struct DibHeader {
    std::uint32_t headerSize = 0; // 12 for the old core header, 40 or more otherwise
    std::int32_t width = 0;
    std::int32_t height = 0; // as stored: icons hold twice the image height here
    std::uint16_t planes = 0;
    std::uint16_t bitCount = 0;
    std::uint32_t compression = kBiRgb;
    std::uint32_t colorsUsed = 0;
    std::uint32_t redMask = 0, greenMask = 0, blueMask = 0, alphaMask = 0;

    bool IsCore() const { return headerSize == 12; }
    // Entries of the colour table that stand between the header and the bits.
    std::uint32_t PaletteEntries() const;
    std::uint32_t PaletteEntrySize() const { return IsCore() ? 3 : 4; }
    // Bytes of the header plus the bit masks that follow a 40-byte header.
    std::uint32_t BytesBeforePalette() const;
};

// Reads the header at offset. Nothing when it is truncated or its size field is not one
// of the known header sizes.
std::optional<DibHeader> ReadDibHeader(const ByteView& view, std::uint64_t offset);

// Bytes of one row of `width` pixels at `bitCount`, padded to four bytes; nothing when
// the width is unreasonable.
std::optional<std::uint64_t> DibStride(std::int64_t width, int bitCount);

// Whether DecodeDibBits can decode these bits: a known depth and compression, and the
// bits (and the colour table of 8 bits or fewer) inside the range.
bool DibBitsFit(const DibHeader& header, const ByteView& view, std::uint64_t paletteOffset,
                std::uint64_t bitsOffset, int width, int rows);

// Decodes `rows` rows of uncompressed (BI_RGB or bit-field) colour bits starting at
// bitsOffset, with the colour table at paletteOffset. Rows are stored bottom row first
// unless topDown. Fills image.pixels (alpha 255, except 32-bit sources, which keep their
// own alpha byte); false, as DibBitsFit says, when the bits do not fit in the range or
// the depth is unknown.
bool DecodeDibBits(const DibHeader& header, const ByteView& view, std::uint64_t paletteOffset,
                   std::uint64_t bitsOffset, int width, int rows, bool topDown, Image& image);

} // namespace lv::formats
