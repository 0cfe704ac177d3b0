/*
 * Builds a one-colour RGBA PNG in memory without a compression library. MakePngImage lays out the
 * raw rows, wraps them in a zlib stream of stored blocks closed by a checksum of those rows, and
 * hands header and stream to PutChunk. PutChunk frames each with its length and CRC, and PutBig32
 * writes the big-endian numbers throughout.
 */
#include "FormatBuilders.h"

#include <algorithm>

namespace lvtest {

namespace {

std::uint32_t Crc32(const std::uint8_t* data, std::size_t size) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        // Subtracting the low bit from 0 gives a mask of all ones or all zeros, so the polynomial
        // is applied only when the bit shifted out was 1.
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
    }
    return ~crc;
}

void PutBig32(ByteVector& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<std::uint8_t>(v >> shift));
}

void PutChunk(ByteVector& out, const char* type, const ByteVector& data) {
    PutBig32(out, static_cast<std::uint32_t>(data.size()));
    // Taken after the length is written, because a PNG chunk's CRC covers the type and data but
    // not the length.
    const std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    PutBig32(out, Crc32(out.data() + start, out.size() - start));
}

} // namespace

ByteVector MakePngImage(int width, int height, std::uint32_t rgba) {
    ByteVector header;
    PutBig32(header, static_cast<std::uint32_t>(width));
    PutBig32(header, static_cast<std::uint32_t>(height));
    // Bit depth 8 and colour type 6 (RGBA), then the default compression and filter methods and no
    // interlacing.
    for (int b : {8, 6, 0, 0, 0})
        header.push_back(static_cast<std::uint8_t>(b));
    // The rows (filter 0, then R, G, B, A), in stored deflate blocks of at most 65535 bytes.
    ByteVector raw;
    for (int y = 0; y < height; ++y) {
        raw.push_back(0);
        for (int x = 0; x < width; ++x)
            for (int shift = 24; shift >= 0; shift -= 8)
                raw.push_back(static_cast<std::uint8_t>(rgba >> shift));
    }
    ByteVector zlib = {0x78, 0x01};
    // The `at == 0` test lets an image without rows still get its one final block; the break below
    // then ends the loop, as `at` would stay 0.
    for (std::size_t at = 0; at < raw.size() || at == 0;) {
        const std::size_t n = std::min<std::size_t>(65535, raw.size() - at);
        zlib.push_back(at + n == raw.size() ? 1 : 0);
        zlib.push_back(static_cast<std::uint8_t>(n));
        zlib.push_back(static_cast<std::uint8_t>(n >> 8));
        // A stored block repeats its length as a one's complement: n = 5 gives 05 00 FA FF.
        zlib.push_back(static_cast<std::uint8_t>(~n));
        zlib.push_back(static_cast<std::uint8_t>(~n >> 8));
        zlib.insert(zlib.end(), raw.begin() + static_cast<std::ptrdiff_t>(at),
                    raw.begin() + static_cast<std::ptrdiff_t>(at + n));
        at += n;
        if (n == 0)
            break;
    }
    // Adler-32 of the uncompressed rows, which a zlib stream carries big-endian at its end.
    std::uint32_t a = 1, b = 0;
    for (std::uint8_t byte : raw) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    PutBig32(zlib, (b << 16) | a);
    ByteVector png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    PutChunk(png, "IHDR", header);
    PutChunk(png, "IDAT", zlib);
    PutChunk(png, "IEND", {});
    return png;
}

} // namespace lvtest
