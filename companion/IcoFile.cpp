/*
 * Reads the image directory of an icon or cursor file and builds a one-image 32-bit icon file in
 * memory. Both directions go through small helpers that handle numbers byte by byte, low byte
 * first, so neither the alignment of the data nor the machine's byte order matters. The reader
 * checks each length before it uses the bytes behind it. The writer works out all sizes first,
 * because the directory entry states them ahead of the image.
 */
#include "companion/IcoFile.h"

namespace lvcompanion {

namespace {

unsigned ReadU16(const std::uint8_t* p) {
    return unsigned(p[0]) | unsigned(p[1]) << 8;
}
std::uint32_t ReadU32(const std::uint8_t* p) {
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
           std::uint32_t(p[3]) << 24;
}
void PutU16(std::vector<std::uint8_t>& out, unsigned v) {
    out.push_back(std::uint8_t(v));
    out.push_back(std::uint8_t(v >> 8));
}
void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(std::uint8_t(v >> shift));
}

constexpr std::size_t kDirectoryHeader = 6;
constexpr std::size_t kDirectoryEntry = 16;
constexpr std::size_t kInfoHeader = 40;

} // namespace

std::optional<std::vector<IcoImage>> ReadIcoDirectory(const std::uint8_t* data, std::size_t size) {
    if (!data || size < kDirectoryHeader || ReadU16(data) != 0)
        return std::nullopt;
    unsigned type = ReadU16(data + 2);
    if (type != 1 && type != 2)
        return std::nullopt;
    unsigned count = ReadU16(data + 4);
    // The whole table must be present: two entries need 6 + 2 * 16 = 38 bytes. The count comes
    // from 16 bits, so the product cannot overflow.
    if (size < kDirectoryHeader + count * kDirectoryEntry)
        return std::nullopt;
    std::vector<IcoImage> images;
    for (unsigned i = 0; i < count; ++i) {
        const std::uint8_t* entry = data + kDirectoryHeader + i * kDirectoryEntry;
        IcoImage image;
        image.width = entry[0] ? entry[0] : 256;
        image.height = entry[1] ? entry[1] : 256;
        image.size = ReadU32(entry + 8);
        image.offset = ReadU32(entry + 12);
        // The offset is tested first so that size - offset cannot wrap; adding offset and size
        // instead could overflow in a 32-bit build. A bad entry is only skipped, so the result may
        // be shorter than the count, or empty.
        if (image.size == 0 || image.offset > size || image.size > size - image.offset)
            continue;
        images.push_back(image);
    }
    return images;
}

std::vector<std::uint8_t> BuildIcoFile(int width, int height, const std::vector<std::uint32_t>& pixels,
                                       const std::vector<bool>& transparent) {
    std::vector<std::uint8_t> out;
    if (width <= 0 || height <= 0 || width > 256 || height > 256)
        return out;
    std::size_t count = std::size_t(width) * std::size_t(height);
    if (pixels.size() != count || transparent.size() != count)
        return out;
    // AND-mask rows are padded to whole 32-bit words.
    std::size_t maskStride = ((std::size_t(width) + 31) / 32) * 4;
    std::size_t colorBytes = count * 4;
    std::size_t maskBytes = maskStride * std::size_t(height);
    // For 32 x 32 pixels this is 40 + 4096 + 128 = 4264. A width of 33 needs mask rows of 8 bytes.
    std::uint32_t imageSize = std::uint32_t(kInfoHeader + colorBytes + maskBytes);

    PutU16(out, 0);
    PutU16(out, 1); // icon
    PutU16(out, 1); // one image
    // 256 does not fit in a byte and is stored as 0, which ReadIcoDirectory turns back into 256.
    out.push_back(std::uint8_t(width == 256 ? 0 : width));
    out.push_back(std::uint8_t(height == 256 ? 0 : height));
    out.push_back(0); // colour count: none for 32 bits
    out.push_back(0);
    PutU16(out, 1);  // planes
    PutU16(out, 32); // bits per pixel
    PutU32(out, imageSize);
    PutU32(out, std::uint32_t(kDirectoryHeader + kDirectoryEntry));

    // The image: a bottom-up DIB whose height counts the colour and the mask halves.
    PutU32(out, kInfoHeader);
    PutU32(out, std::uint32_t(width));
    PutU32(out, std::uint32_t(height * 2));
    PutU16(out, 1);
    PutU16(out, 32);
    PutU32(out, 0); // BI_RGB
    PutU32(out, std::uint32_t(colorBytes + maskBytes));
    for (int i = 0; i < 4; ++i)
        PutU32(out, 0);
    // The pixels come top row first, so the rows are walked backwards. Low byte first turns
    // 0xAARRGGBB into the byte order blue, green, red, alpha.
    for (int y = height - 1; y >= 0; --y)
        for (int x = 0; x < width; ++x)
            PutU32(out, pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)]);
    for (int y = height - 1; y >= 0; --y) {
        // Starting from zeros leaves the padding bits clear. The leftmost pixel is the highest
        // bit: x = 10 sets 0x20 in byte 1.
        std::vector<std::uint8_t> row(maskStride, 0);
        for (int x = 0; x < width; ++x)
            if (transparent[std::size_t(y) * std::size_t(width) + std::size_t(x)])
                row[std::size_t(x) / 8] |= std::uint8_t(0x80u >> (x % 8));
        out.insert(out.end(), row.begin(), row.end());
    }
    return out;
}

} // namespace lvcompanion
