/*
 * Decodes one icon image, a bitmap whose colour rows are followed by a one-bit mask, into pixels
 * and a byte mask of equal length. PeekIconImage reads only the header and settles size, depth and
 * the first errors; DecodeIconImage goes on only if it reports none. The decoder then places the
 * colour table, colour bits and mask one after another, has DecodeDibBits fill the pixels, and
 * reconciles alpha with the mask.
 */
#include "formats/IconImage.h"

#include "formats/Dib.h"

namespace lv::formats {

namespace {

constexpr std::uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

bool IsPng(const ByteView& view) {
    return view.Matches(0, reinterpret_cast<const char*>(kPngSignature), sizeof kPngSignature);
}

// Big-endian, as PNG stores its numbers.
std::uint32_t BigEndian32(Bytes b, std::size_t at) {
    return (static_cast<std::uint32_t>(b[at]) << 24) | (b[at + 1] << 16) | (b[at + 2] << 8) | b[at + 3];
}

} // namespace

// A PNG is reported through the error field even when its header reads well, so width, height and
// bitCount may be filled in beside ImageError::Png. DecodeIconImage therefore stops at a PNG.
IconImageInfo PeekIconImage(Bytes bytes) {
    ByteView view(bytes);
    IconImageInfo info;
    if (IsPng(view)) {
        info.error = ImageError::Png;
        // The IHDR chunk follows the signature: length, "IHDR", width, height, depth, colour type.
        if (view.Has(8, 18) && view.Matches(12, "IHDR", 4)) {
            std::uint32_t w = BigEndian32(bytes, 16), h = BigEndian32(bytes, 20);
            // A side that does not fit an int becomes 0.
            info.width = w > 0x7FFFFFFF ? 0 : static_cast<int>(w);
            info.height = h > 0x7FFFFFFF ? 0 : static_cast<int>(h);
            int depth = bytes[24], type = bytes[25];
            // Colour type 6 has four channels, so a depth of 8 gives 32 bits; types not named here
            // count as one channel.
            int channels = type == 2 ? 3 : type == 4 ? 2 : type == 6 ? 4 : 1;
            info.bitCount = depth * channels;
        }
        return info;
    }
    auto header = ReadDibHeader(view, 0);
    // Refusing negative heights is what lets DecodeIconImage pass topDown as false.
    if (!header || header->width <= 0 || header->height <= 0 || header->bitCount == 0 ||
        header->bitCount > 32) {
        info.error = ImageError::BadHeader;
        return info;
    }
    info.width = header->width;
    // The stored height covers the colour and mask halves: 64 means 32 rows. A stored height of 1
    // halves to 0 and is refused below.
    info.height = header->height / 2;
    info.bitCount = header->bitCount;
    if (info.height <= 0)
        info.error = ImageError::BadHeader;
    else if (info.width > kMaxIconSide || info.height > kMaxIconSide)
        info.error = ImageError::TooLarge;
    return info;
}

IconImageResult DecodeIconImage(Bytes bytes) {
    IconImageResult result;
    IconImageInfo info = PeekIconImage(bytes);
    if (info.error != ImageError::None) {
        result.error = info.error;
        return result;
    }
    ByteView view(bytes);
    // PeekIconImage has already read this header successfully, so the result holds a value.
    DibHeader header = *ReadDibHeader(view, 0);
    if (header.compression != kBiRgb && header.compression != kBiBitfields) {
        result.error = ImageError::Unsupported;
        return result;
    }
    const int w = info.width, h = info.height;
    std::uint64_t paletteOffset = header.BytesBeforePalette();
    std::uint64_t bitsOffset =
        paletteOffset + static_cast<std::uint64_t>(header.PaletteEntries()) * header.PaletteEntrySize();
    auto stride = DibStride(w, header.bitCount);
    if (!stride) {
        result.error = ImageError::Unsupported;
        return result;
    }
    Image& image = result.image;
    if (!DecodeDibBits(header, view, paletteOffset, bitsOffset, w, h, false, image)) {
        bool known = header.bitCount == 1 || header.bitCount == 4 || header.bitCount == 8 ||
                     header.bitCount == 16 || header.bitCount == 24 || header.bitCount == 32;
        result.error = known ? ImageError::Truncated : ImageError::Unsupported;
        // Drops whatever was decoded so far, so a failed result carries no partial image.
        image = Image{};
        return result;
    }

    // The AND mask follows the colour bits, bottom row first, one bit per pixel.
    std::uint64_t maskOffset = bitsOffset + *stride * static_cast<std::uint64_t>(h);
    std::uint64_t maskStride = *DibStride(w, 1);
    bool haveMask = view.Has(maskOffset, maskStride * static_cast<std::uint64_t>(h));
    const bool ownAlpha = header.bitCount == 32;
    // Only a 32-bit image can do without a mask, because its alpha can stand in for one.
    if (!haveMask && !ownAlpha) {
        result.error = ImageError::Truncated;
        image = Image{};
        return result;
    }

    // One pixel with nonzero alpha is enough to treat the whole alpha channel as real; if all are
    // 0, the channel is taken as unused.
    bool anyAlpha = false;
    if (ownAlpha)
        for (std::uint32_t p : image.pixels)
            if (p >> 24) {
                anyAlpha = true;
                break;
            }

    image.mask.assign(image.pixels.size(), 0);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            std::size_t i = static_cast<std::size_t>(y) * w + x;
            std::uint8_t set;
            if (haveMask) {
                // The mask is stored bottom row first while y counts from the top, hence h - 1 -
                // y.
                std::uint8_t byte =
                    bytes[static_cast<std::size_t>(maskOffset + maskStride * (h - 1 - y)) + (x >> 3)];
                set = (byte >> (7 - (x & 7))) & 1;
            } else {
                // 32-bit images sometimes leave the mask out: derive it from the alpha,
                // or show the image opaque when it has no alpha either.
                set = anyAlpha && (image.pixels[i] >> 24) == 0;
            }
            image.mask[i] = set;
            // Real alpha is kept untouched and the mask is only recorded beside it. Otherwise the
            // mask supplies the alpha: 0 where set, 255 where clear, with the colour bits kept in
            // both cases.
            if (!ownAlpha || !anyAlpha) {
                std::uint32_t colour = image.pixels[i] & 0x00FFFFFF;
                image.pixels[i] = colour | (set ? 0u : 0xFF000000u);
            }
        }
    }
    return result;
}

// Depths 1 to 8 give the true count, such as 16 for 4 bits. Deeper ones give 257, just above the
// 256 of 8 bits, except 32, which returns 32 and so must be tested first.
int IconColourCount(int bitCount) {
    if (bitCount == 32)
        return 32;
    if (bitCount <= 0)
        return 1;
    if (bitCount > 8)
        return 257;
    return 1 << bitCount;
}

} // namespace lv::formats
