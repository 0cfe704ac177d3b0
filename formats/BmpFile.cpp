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
    auto bitsOffset = view.U32(10);
    auto header = bitsOffset ? ReadDibHeader(view, 14) : std::nullopt;
    if (!header || header->width <= 0 || header->height == 0 || header->height == INT32_MIN) {
        result.error = ImageError::BadHeader;
        return result;
    }
    const bool topDown = header->height < 0;
    const std::int64_t height = topDown ? -static_cast<std::int64_t>(header->height) : header->height;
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
        result.image = Image{};
        return result;
    }
    // A 32-bit bitmap whose fourth bytes are all 0 carries no alpha: show it opaque.
    if (bits == 32 && header->alphaMask == 0) {
        bool anyAlpha = false;
        for (std::uint32_t p : result.image.pixels)
            anyAlpha = anyAlpha || (p >> 24) != 0;
        if (!anyAlpha)
            for (std::uint32_t& p : result.image.pixels)
                p |= 0xFF000000u;
    }
    return result;
}

} // namespace lv::formats
