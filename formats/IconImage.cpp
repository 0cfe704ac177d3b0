#include "formats/IconImage.h"

#include "formats/Dib.h"

#include <algorithm>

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

// Where the parts of a DIB image stand, worked out from its header alone; `error` says
// what DecodeIconImage would report when the bytes given do not hold them.
struct DibImageLayout {
    ImageError error = ImageError::None;
    DibHeader header;
    int width = 0;
    int height = 0;
    std::uint64_t paletteOffset = 0;
    std::uint64_t bitsOffset = 0;
    std::uint64_t maskOffset = 0;
    std::uint64_t maskStride = 0;
    bool haveMask = false;
    std::uint64_t end = 0; // just past the mask: every byte the image needs
};

DibImageLayout LayOutDibImage(const ByteView& view, const IconImageInfo& info) {
    DibImageLayout layout;
    layout.header = *ReadDibHeader(view, 0);
    const DibHeader& header = layout.header;
    if (header.compression != kBiRgb && header.compression != kBiBitfields) {
        layout.error = ImageError::Unsupported;
        return layout;
    }
    layout.width = info.width;
    layout.height = info.height;
    const auto stride = DibStride(info.width, header.bitCount);
    if (!stride) {
        layout.error = ImageError::Unsupported;
        return layout;
    }
    const std::uint64_t h = static_cast<std::uint64_t>(info.height);
    layout.paletteOffset = header.BytesBeforePalette();
    layout.bitsOffset = layout.paletteOffset +
                        static_cast<std::uint64_t>(header.PaletteEntries()) * header.PaletteEntrySize();
    // The AND mask follows the colour bits, bottom row first, one bit per pixel.
    layout.maskOffset = layout.bitsOffset + *stride * h;
    layout.maskStride = *DibStride(info.width, 1);
    layout.end = layout.maskOffset + layout.maskStride * h;
    if (!DibBitsFit(header, view, layout.paletteOffset, layout.bitsOffset, info.width, info.height)) {
        const int b = header.bitCount;
        const bool known = b == 1 || b == 4 || b == 8 || b == 16 || b == 24 || b == 32;
        layout.error = known ? ImageError::Truncated : ImageError::Unsupported;
        return layout;
    }
    layout.haveMask = view.Has(layout.maskOffset, layout.maskStride * h);
    // 32-bit images may leave the mask out; any other needs it.
    if (!layout.haveMask && header.bitCount != 32)
        layout.error = ImageError::Truncated;
    return layout;
}

// A PNG stream of width x height holds no more than its rows of up to 8 bytes a pixel
// (16-bit RGBA) with a filter byte each, stored uncompressed, and the few bytes of its
// chunks around them; the allowance covers deflate's stored blocks and many IDAT chunks.
std::uint64_t PngReadBound(int width, int height) {
    const std::uint64_t rows =
        static_cast<std::uint64_t>(height) * (1 + 8ull * static_cast<std::uint64_t>(width));
    return 2 * rows + (64u << 10);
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

ImageError CheckIconImage(Bytes bytes) {
    const IconImageInfo info = PeekIconImage(bytes);
    if (info.error != ImageError::None)
        return info.error;
    return LayOutDibImage(ByteView(bytes), info).error;
}

std::uint64_t IconImageReadSize(Bytes head, std::uint64_t size) {
    const IconImageInfo info = PeekIconImage(head);
    std::uint64_t needed = head.size();
    if (info.error == ImageError::Png && info.width > 0 && info.height > 0 && info.width <= kMaxIconSide &&
        info.height <= kMaxIconSide)
        needed = PngReadBound(info.width, info.height);
    if (info.error == ImageError::None) {
        const std::uint64_t end = LayOutDibImage(ByteView(head), info).end;
        if (end > 0)
            needed = end;
    }
    return std::min(needed, size);
}

IconImageResult DecodeIconImage(Bytes bytes) {
    IconImageResult result;
    IconImageInfo info = PeekIconImage(bytes);
    if (info.error != ImageError::None) {
        result.error = info.error;
        return result;
    }
    ByteView view(bytes);
    const DibImageLayout layout = LayOutDibImage(view, info);
    if (layout.error != ImageError::None) {
        result.error = layout.error;
        return result;
    }
    const DibHeader& header = layout.header;
    const int w = info.width, h = info.height;
    Image& image = result.image;
    DecodeDibBits(header, view, layout.paletteOffset, layout.bitsOffset, w, h, false, image);
    const std::uint64_t maskOffset = layout.maskOffset, maskStride = layout.maskStride;
    const bool haveMask = layout.haveMask;
    const bool ownAlpha = header.bitCount == 32;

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
                std::uint8_t byte =
                    bytes[static_cast<std::size_t>(maskOffset + maskStride * (h - 1 - y)) + (x >> 3)];
                set = (byte >> (7 - (x & 7))) & 1;
            } else {
                // 32-bit images sometimes leave the mask out: derive it from the alpha,
                // or show the image opaque when it has no alpha either.
                set = anyAlpha && (image.pixels[i] >> 24) == 0;
            }
            image.mask[i] = set;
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
