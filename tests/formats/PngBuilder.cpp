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

// Writes a deflate stream, least significant bit first; Huffman codes go most
// significant bit first, as the format puts them.
class BitWriter {
public:
    explicit BitWriter(ByteVector& out) : out_(out) {}
    void Bits(std::uint32_t value, int count) {
        buffer_ |= value << filled_;
        filled_ += count;
        while (filled_ >= 8) {
            out_.push_back(static_cast<std::uint8_t>(buffer_));
            buffer_ >>= 8;
            filled_ -= 8;
        }
    }
    void Code(std::uint32_t code, int length) {
        std::uint32_t reversed = 0;
        for (int i = 0; i < length; ++i)
            reversed = (reversed << 1) | ((code >> i) & 1);
        Bits(reversed, length);
    }
    void Flush() {
        if (filled_ > 0)
            out_.push_back(static_cast<std::uint8_t>(buffer_));
        buffer_ = 0;
        filled_ = 0;
    }

private:
    ByteVector& out_;
    std::uint32_t buffer_ = 0;
    int filled_ = 0;
};

// The fixed Huffman codes of deflate.
void Literal(BitWriter& w, std::uint32_t value) {
    if (value < 144)
        w.Code(0x30 + value, 8);
    else
        w.Code(0x190 + value - 144, 9);
}

void LengthSymbol(BitWriter& w, std::uint32_t symbol) {
    if (symbol < 280)
        w.Code(symbol - 256, 7);
    else
        w.Code(0xC0 + symbol - 280, 8);
}

// A copy of `length` (3 to 258) bytes from one byte back.
void RepeatLastByte(BitWriter& w, int length) {
    static constexpr int kBase[] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                    31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
    static constexpr int kExtra[] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                     2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
    int code = 28;
    while (kBase[code] > length)
        --code;
    LengthSymbol(w, static_cast<std::uint32_t>(257 + code));
    if (kExtra[code] > 0)
        w.Bits(static_cast<std::uint32_t>(length - kBase[code]), kExtra[code]);
    w.Code(0, 5); // distance 1
}

ByteVector PngFile(int width, int height, const ByteVector& zlib) {
    ByteVector header;
    PutBig32(header, static_cast<std::uint32_t>(width));
    PutBig32(header, static_cast<std::uint32_t>(height));
    for (int b : {8, 6, 0, 0, 0})
        header.push_back(static_cast<std::uint8_t>(b));
    ByteVector png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    PutChunk(png, "IHDR", header);
    PutChunk(png, "IDAT", zlib);
    PutChunk(png, "IEND", {});
    return png;
}

std::uint32_t Adler32(const ByteVector& raw) {
    std::uint32_t a = 1, b = 0;
    for (std::uint8_t byte : raw) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    return (b << 16) | a;
}

} // namespace

ByteVector MakeCompressedPngImage(int width, int height, std::uint32_t rgba) {
    ByteVector raw; // what the stream inflates to, for its checksum
    ByteVector zlib = {0x78, 0x01};
    BitWriter w(zlib);
    w.Bits(1, 1); // the last block
    w.Bits(1, 2); // fixed codes
    for (int y = 0; y < height; ++y) {
        // Filter 1: each byte less the byte a pixel to its left. The first pixel stays;
        // the rest of a row of one colour is zeros.
        raw.push_back(1);
        Literal(w, 1);
        for (int shift = 24; shift >= 0; shift -= 8) {
            raw.push_back(static_cast<std::uint8_t>(rgba >> shift));
            Literal(w, (rgba >> shift) & 0xFF);
        }
        int zeros = (width - 1) * 4;
        raw.insert(raw.end(), static_cast<std::size_t>(zeros), 0);
        if (zeros > 0) {
            Literal(w, 0);
            --zeros;
        }
        while (zeros >= 3) {
            // A run never leaves 1 or 2 bytes a copy cannot take.
            int length = std::min(zeros, 258);
            if (zeros - length > 0 && zeros - length < 3)
                length -= 3;
            RepeatLastByte(w, length);
            zeros -= length;
        }
        for (; zeros > 0; --zeros)
            Literal(w, 0);
    }
    w.Code(0, 7); // end of block
    w.Flush();
    PutBig32(zlib, Adler32(raw));
    return PngFile(width, height, zlib);
}

ByteVector MakePngImage(int width, int height, std::uint32_t rgba) {
    // The rows (filter 0, then R, G, B, A), in stored deflate blocks of at most 65535 bytes.
    ByteVector raw;
    for (int y = 0; y < height; ++y) {
        raw.push_back(0);
        for (int x = 0; x < width; ++x)
            for (int shift = 24; shift >= 0; shift -= 8)
                raw.push_back(static_cast<std::uint8_t>(rgba >> shift));
    }
    ByteVector zlib = {0x78, 0x01};
    for (std::size_t at = 0; at < raw.size() || at == 0;) {
        const std::size_t n = std::min<std::size_t>(65535, raw.size() - at);
        zlib.push_back(at + n == raw.size() ? 1 : 0);
        zlib.push_back(static_cast<std::uint8_t>(n));
        zlib.push_back(static_cast<std::uint8_t>(n >> 8));
        zlib.push_back(static_cast<std::uint8_t>(~n));
        zlib.push_back(static_cast<std::uint8_t>(~n >> 8));
        zlib.insert(zlib.end(), raw.begin() + static_cast<std::ptrdiff_t>(at),
                    raw.begin() + static_cast<std::ptrdiff_t>(at + n));
        at += n;
        if (n == 0)
            break;
    }
    PutBig32(zlib, Adler32(raw));
    return PngFile(width, height, zlib);
}

TestImage MakeSolidPngIconImage(int width, int height, std::uint32_t rgb) {
    TestImage t;
    t.width = width;
    t.height = height;
    t.bitCount = 32;
    t.bytes = MakeCompressedPngImage(width, height, (rgb << 8) | 0xFF);
    t.expected.width = width;
    t.expected.height = height;
    t.expected.bitCount = 32;
    t.expected.pixels.assign(static_cast<std::size_t>(width) * height, 0xFF000000u | rgb);
    t.expected.mask.assign(t.expected.pixels.size(), 0);
    return t;
}

} // namespace lvtest
