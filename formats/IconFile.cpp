/*
 * Reads icon and cursor files into a directory of entries, builds one-image files, and picks the
 * image that best suits a given size. ReadIconFile copies only the directory; each entry's image
 * is a view into the caller's bytes, so those must outlive the IconFile and any later
 * DecodeIconFileImage call. Both builders start with PutOneImageDirectory and append the image
 * right behind it.
 */
#include "formats/IconFile.h"

namespace lv::formats {

namespace {
constexpr std::uint64_t kHeaderSize = 6;
constexpr std::uint64_t kEntrySize = 16;

void Put16(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}
void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

// The header and the one directory entry of a one-image file, its image at offset 22.
void PutOneImageDirectory(std::vector<std::uint8_t>& out, std::uint16_t type, int width, int height,
                          int colorCount, std::uint16_t planes, std::uint16_t bitCount,
                          std::uint32_t imageBytes) {
    Put16(out, 0);
    Put16(out, type);
    Put16(out, 1);
    // The entry has one byte per side, so 256 is written as 0, which ReadIconFile turns back into
    // 256.
    out.push_back(static_cast<std::uint8_t>(width >= 256 ? 0 : width));
    out.push_back(static_cast<std::uint8_t>(height >= 256 ? 0 : height));
    out.push_back(static_cast<std::uint8_t>(colorCount));
    out.push_back(0);
    Put16(out, planes);
    Put16(out, bitCount);
    Put32(out, imageBytes);
    // 6 bytes of header and 16 of directory entry put the image at 22.
    Put32(out, 22);
}
} // namespace

std::optional<IconFile> ReadIconFile(Bytes bytes) {
    ByteView view(bytes);
    auto reserved = view.U16(0), type = view.U16(2), count = view.U16(4);
    // The count is the last of the three words, so its presence covers the other two.
    if (!count || *reserved != 0 || (*type != kIconFileType && *type != kCursorFileType) || *count == 0)
        return std::nullopt;
    // Covers the whole directory at once, so the field reads in the loop can be dereferenced
    // unchecked.
    if (!view.Has(kHeaderSize, kEntrySize * *count))
        return std::nullopt;
    IconFile file;
    file.type = *type;
    file.entries.reserve(*count);
    for (std::uint64_t i = 0; i < *count; ++i) {
        std::uint64_t at = kHeaderSize + i * kEntrySize;
        IconDirEntry e;
        e.width = *view.U8(at) == 0 ? 256 : *view.U8(at);
        e.height = *view.U8(at + 1) == 0 ? 256 : *view.U8(at + 1);
        e.colorCount = *view.U8(at + 2);
        e.planes = *view.U16(at + 4);
        e.bitCount = *view.U16(at + 6);
        e.bytes = *view.U32(at + 8);
        e.offset = *view.U32(at + 12);
        // A size that runs past the end is cut: many writers round it up, and the image
        // decoder checks what it really needs.
        Bytes rest = view.From(e.offset);
        // With 150 bytes in the file, an entry at offset 100 claiming 80 is cut to 50. An offset
        // past the end makes rest empty, and the image with it.
        e.image = rest.first(rest.size() < e.bytes ? rest.size() : e.bytes);
        file.entries.push_back(e);
    }
    return file;
}

// An index out of range and an entry without bytes both report Truncated.
IconImageResult DecodeIconFileImage(const IconFile& file, std::size_t index) {
    if (index >= file.entries.size() || file.entries[index].image.empty())
        return {ImageError::Truncated, {}};
    return DecodeIconImage(file.entries[index].image);
}

std::vector<std::uint8_t> BuildSingleImageFile(std::uint16_t type, int width, int height, int colorCount,
                                               std::uint16_t planes, std::uint16_t bitCount, Bytes image) {
    std::vector<std::uint8_t> out;
    out.reserve(22 + image.size());
    PutOneImageDirectory(out, type, width, height, colorCount, planes, bitCount,
                         static_cast<std::uint32_t>(image.size()));
    out.insert(out.end(), image.begin(), image.end());
    return out;
}

std::vector<std::uint8_t> EncodeIconFile(const Image& image) {
    std::vector<std::uint8_t> out;
    const int w = image.width, h = image.height;
    // The pixel count must match the sides exactly, because the loops below index pixels by them.
    if (w <= 0 || h <= 0 || w > 256 || h > 256 || image.pixels.size() != static_cast<std::size_t>(w) * h)
        return out;
    const bool haveMask = image.mask.size() == image.pixels.size();
    // AND-mask rows are padded to whole 32-bit words; both halves are stored bottom row first.
    const std::size_t maskStride = ((static_cast<std::size_t>(w) + 31) / 32) * 4;
    const std::size_t colourBytes = image.pixels.size() * 4;
    const std::size_t maskBytes = maskStride * static_cast<std::size_t>(h);
    PutOneImageDirectory(out, kIconFileType, w, h, 0, 1, 32,
                         static_cast<std::uint32_t>(40 + colourBytes + maskBytes));
    // The fields from here to the four zero words make up the 40-byte header that the size in the
    // directory entry counts.
    Put32(out, 40);
    Put32(out, static_cast<std::uint32_t>(w));
    // PeekIconImage halves this height again when the file is read back.
    Put32(out, static_cast<std::uint32_t>(h * 2)); // the colour and the mask halves
    Put16(out, 1);
    Put16(out, 32);
    Put32(out, 0); // BI_RGB
    Put32(out, static_cast<std::uint32_t>(colourBytes + maskBytes));
    for (int i = 0; i < 4; ++i)
        Put32(out, 0);
    for (int y = h - 1; y >= 0; --y)
        for (int x = 0; x < w; ++x)
            Put32(out, image.pixels[static_cast<std::size_t>(y) * w + x]);
    for (int y = h - 1; y >= 0; --y) {
        // Starting from a zeroed row leaves the padding bits clear.
        std::vector<std::uint8_t> row(maskStride, 0);
        for (int x = 0; x < w; ++x) {
            const std::size_t i = static_cast<std::size_t>(y) * w + x;
            // A set bit marks a transparent pixel, highest bit first: x = 10 sets 0x20 in byte 1.
            // A mask of the wrong size counts as none, and alpha 0 decides instead.
            if (haveMask ? image.mask[i] != 0 : (image.pixels[i] >> 24) == 0)
                row[static_cast<std::size_t>(x) / 8] |= static_cast<std::uint8_t>(0x80u >> (x % 8));
        }
        out.insert(out.end(), row.begin(), row.end());
    }
    return out;
}

// For side 32, a 24 x 24 image is 8 + 8 = 16 away and a 48 x 48 one 32, so the smaller wins. At 16
// x 16 and 48 x 48, both 32 away, the greater bit count decides; if that is equal too, the earlier
// image stays.
std::optional<std::size_t> PickImageForSide(const std::vector<ImageChoice>& images, int side) {
    std::optional<std::size_t> best;
    auto distance = [side](const ImageChoice& c) {
        auto d = [side](int v) { return v > side ? v - side : side - v; };
        // Widened before adding, so that the sum of two large distances does not overflow int.
        return static_cast<long long>(d(c.width)) + d(c.height);
    };
    for (std::size_t i = 0; i < images.size(); ++i) {
        if (!best || distance(images[i]) < distance(images[*best]) ||
            (distance(images[i]) == distance(images[*best]) && images[i].bitCount > images[*best].bitCount))
            best = i;
    }
    return best;
}

} // namespace lv::formats
