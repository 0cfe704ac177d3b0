/*
 * Decodes a bitmap file into an image and writes a paletted image out as one. DecodeBmpFile checks
 * signature, header, dimensions and format in that order, so the error tells the first check that
 * failed, and only then has DecodeDibBits produce pixels. EncodePalettedBmpFile goes the other
 * way, appending each header field in file order through PutU16 and PutU32.
 */
#include "formats/BmpFile.h"

#include "formats/Dib.h"

namespace lv::formats {

DecodeResult DecodeBmpFile(Bytes bytes, std::uint64_t maxPixels) {
    DecodeResult result;
    ByteView view(bytes);
    if (!view.Matches(0, "BM", 2)) {
        result.error = ImageError::BadHeader;
        return result;
    }
    // Offset 10 of the file header says where the pixels start. A file too short to hold it skips
    // the header read and ends as BadHeader.
    auto bitsOffset = view.U32(10);
    auto header = bitsOffset ? ReadDibHeader(view, 14) : std::nullopt;
    if (!header || header->width <= 0 || header->height == 0 || header->height == INT32_MIN) {
        result.error = ImageError::BadHeader;
        return result;
    }
    const bool topDown = header->height < 0;
    // A negative height marks rows stored top first: -100 means 100 rows, topDown set.
    const std::int64_t height = topDown ? -static_cast<std::int64_t>(header->height) : header->height;
    // Both limits matter: 32768 x 32768 passes the side test, but its 2^30 pixels exceed the
    // default maxPixels of 64 x 2^20.
    if (header->width > kMaxPictureSide || height > kMaxPictureSide ||
        static_cast<std::uint64_t>(header->width) * static_cast<std::uint64_t>(height) > maxPixels) {
        result.error = ImageError::TooLarge;
        return result;
    }
    const int bits = header->bitCount;
    bool knownDepth = bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
    bool fields = header->compression == kBiBitfields || header->compression == kBiAlphaBitfields;
    if (!knownDepth || (header->compression != kBiRgb && !fields)) {
        result.error = ImageError::Unsupported;
        return result;
    }
    if (!DecodeDibBits(*header, view, 14 + header->BytesBeforePalette(), *bitsOffset, header->width,
                       static_cast<int>(height), topDown, result.image)) {
        result.error = ImageError::Truncated;
        // Drops whatever was decoded before the failure, so a Truncated result carries an empty
        // image.
        result.image = Image{};
        return result;
    }
    // A 32-bit bitmap whose fourth bytes are all 0 carries no alpha: show it opaque.
    if (bits == 32 && header->alphaMask == 0) {
        // A single pixel with a nonzero top byte is enough to keep every pixel's alpha as stored.
        bool anyAlpha = false;
        for (std::uint32_t p : result.image.pixels)
            anyAlpha = anyAlpha || (p >> 24) != 0;
        if (!anyAlpha)
            for (std::uint32_t& p : result.image.pixels)
                p |= 0xFF000000u;
    }
    return result;
}

namespace {

// Low byte first, as the format requires: 0x1234 is written as 34 12. Higher bits are discarded.
void PutU16(std::vector<std::uint8_t>& out, std::uint32_t value) {
    out.push_back(static_cast<std::uint8_t>(value));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void PutU32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    PutU16(out, value & 0xFFFF);
    PutU16(out, value >> 16);
}

} // namespace

// image.indices must hold at least width * height entries, rows top first and without padding.
std::vector<std::uint8_t> EncodePalettedBmpFile(const PalettedImage& image) {
    constexpr std::uint32_t kHeaders = 14 + 40, kPaletteBytes = 256 * 4;
    const std::uint32_t width = static_cast<std::uint32_t>(image.width);
    const std::uint32_t height = static_cast<std::uint32_t>(image.height);
    // Rows are padded to a multiple of 4 bytes: width 5 gives 8, width 8 stays 8.
    const std::uint32_t stride = (width + 3) & ~3u;
    const std::uint32_t bitsSize = stride * height;
    std::vector<std::uint8_t> out;
    out.reserve(kHeaders + kPaletteBytes + bitsSize);
    out.push_back('B');
    out.push_back('M');
    PutU32(out, kHeaders + kPaletteBytes + bitsSize);
    PutU32(out, 0);
    // The pixels start at 54 + 1024 = 1078, the length of everything written before them.
    PutU32(out, kHeaders + kPaletteBytes);
    PutU32(out, 40);
    PutU32(out, width);
    PutU32(out, height);
    PutU16(out, 1);
    PutU16(out, 8);
    PutU32(out, kBiRgb);
    PutU32(out, bitsSize);
    PutU32(out, 0); // no resolution given
    PutU32(out, 0);
    PutU32(out, 256);
    PutU32(out, 0);
    // Missing entries become black and those past 256 are ignored; the mask clears each entry's
    // fourth byte, which is reserved.
    for (std::size_t i = 0; i < 256; ++i)
        PutU32(out, i < image.palette.size() ? image.palette[i] & 0x00FFFFFFu : 0);
    // The positive height written above promises the bottom row first. Testing before decrementing
    // lets the unsigned counter reach row 0 and stop: height 3 visits 2, 1, 0.
    for (std::uint32_t row = height; row-- > 0;) {
        const std::uint8_t* indices = image.indices.data() + static_cast<std::size_t>(row) * width;
        out.insert(out.end(), indices, indices + width);
        out.insert(out.end(), stride - width, 0);
    }
    return out;
}

} // namespace lv::formats
