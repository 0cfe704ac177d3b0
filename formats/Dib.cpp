/*
 * Turns a device-independent bitmap into 32-bit pixels in three steps. ReadDibHeader copies the
 * header fields and any channel masks, PaletteEntries and BytesBeforePalette give the sizes from
 * which a caller can work out where the colour table and the bits begin, and DecodeDibBits expands
 * the rows. DecodeDibBits reads through raw pointers, so it first calls DibBitsFit, which proves
 * the palette and all rows lie inside the view. Width and row count are arguments, not taken from
 * the header, because an icon's header stores twice the image height.
 */
#include "formats/Dib.h"

#include <array>
#include <bit>

namespace lv::formats {

namespace {

// Widest row the readers accept; far beyond any icon or picture the program shows, and
// small enough that stride * rows cannot overflow 64 bits.
constexpr std::int64_t kMaxRowPixels = 1 << 20;

// One colour channel of a bit-field pixel, scaled to 0..255. For mask 0x03E0 the shift is 5 and
// max is 31, so a stored 31 gives 255 and a stored 16 gives 16 * 255 / 31 = 131.
struct Channel {
    std::uint32_t mask = 0;
    int shift = 0;
    std::uint32_t max = 0;

    explicit Channel(std::uint32_t m) : mask(m) {
        // A zero mask has no lowest set bit: countr_zero would return 32, and shifting a 32-bit
        // value by that much is undefined.
        if (mask == 0)
            return;
        shift = std::countr_zero(mask);
        max = mask >> shift;
        // Only contiguous masks describe a channel; anything else reads as absent.
        if ((max & (max + 1)) != 0)
            mask = max = 0;
    }
    std::uint8_t Get(std::uint32_t pixel, std::uint8_t absent) const {
        if (mask == 0)
            return absent;
        // 64 bits wide because v * 255 overflows 32 bits once a mask has more than 24 bits.
        std::uint64_t v = (pixel & mask) >> shift;
        return static_cast<std::uint8_t>(v * 255 / max);
    }
};

} // namespace

std::uint32_t DibHeader::PaletteEntries() const {
    std::uint32_t n = colorsUsed;
    // Zero means the full table for the depth, so 4 bits give 16 entries; above 8 bits it means no
    // table.
    if (n == 0 && bitCount <= 8)
        n = 1u << bitCount;
    // A lying count only moves the bits further along, where the bounds checks catch it.
    return n > 65536 ? 65536 : n;
}

// A 40-byte header is followed by three masks (40 + 12 = 52) or four (40 + 16 = 56). Larger
// headers hold their masks inside headerSize.
std::uint32_t DibHeader::BytesBeforePalette() const {
    if (headerSize == 40 && compression == kBiBitfields)
        return 52;
    if (headerSize == 40 && compression == kBiAlphaBitfields)
        return 56;
    return headerSize;
}

std::optional<DibHeader> ReadDibHeader(const ByteView& view, std::uint64_t offset) {
    DibHeader h;
    auto size = view.U32(offset);
    if (!size)
        return std::nullopt;
    h.headerSize = *size;
    if (h.headerSize == 12) {
        auto w = view.U16(offset + 4), ht = view.U16(offset + 6), planes = view.U16(offset + 8),
             bits = view.U16(offset + 10);
        // The last field read is the only one tested: if offset + 10 fits, the lower offsets fit
        // too. The sizes are unsigned 16-bit here, so a core header never yields a negative
        // height.
        if (!bits)
            return std::nullopt;
        h.width = *w;
        h.height = *ht;
        h.planes = *planes;
        h.bitCount = *bits;
        return h;
    }
    // Once headerSize bytes are known to be present, the fields below offset 40 can be
    // dereferenced without further tests.
    if (h.headerSize < 40 || h.headerSize > 1024 || !view.Has(offset, h.headerSize))
        return std::nullopt;
    h.width = *view.I32(offset + 4);
    h.height = *view.I32(offset + 8);
    h.planes = *view.U16(offset + 12);
    h.bitCount = *view.U16(offset + 14);
    h.compression = *view.U32(offset + 16);
    h.colorsUsed = *view.U32(offset + 32);
    // Masks start at byte 40 whether they belong to a larger header or follow a 40-byte one, so
    // the same reads serve both. In the second case they lie beyond the range checked above, hence
    // the tests on b and a.
    bool masksStored =
        h.headerSize >= 52 || h.compression == kBiBitfields || h.compression == kBiAlphaBitfields;
    if (masksStored) {
        auto r = view.U32(offset + 40), g = view.U32(offset + 44), b = view.U32(offset + 48);
        if (!b)
            return std::nullopt;
        h.redMask = *r;
        h.greenMask = *g;
        h.blueMask = *b;
        if (h.headerSize >= 56 || h.compression == kBiAlphaBitfields) {
            auto a = view.U32(offset + 52);
            if (!a)
                return std::nullopt;
            h.alphaMask = *a;
        }
    }
    return h;
}

std::optional<std::uint64_t> DibStride(std::int64_t width, int bitCount) {
    if (width <= 0 || width > kMaxRowPixels || bitCount <= 0 || bitCount > 32)
        return std::nullopt;
    // Rounds the row's bits up to whole 32-bit words: 3 pixels of 24 bits are 72 bits, (72 + 31) /
    // 32 = 3 words, 12 bytes.
    return static_cast<std::uint64_t>((width * bitCount + 31) / 32) * 4;
}

bool DibBitsFit(const DibHeader& header, const ByteView& view, std::uint64_t paletteOffset,
                std::uint64_t bitsOffset, int width, int rows) {
    const int bits = header.bitCount;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32)
        return false;
    // Bit fields are accepted only at 16 and 32 bits; any other compression value, run-length
    // included, is refused.
    bool fields = header.compression == kBiBitfields || header.compression == kBiAlphaBitfields;
    if (header.compression != kBiRgb && !(fields && (bits == 16 || bits == 32)))
        return false;
    auto stride = DibStride(width, bits);
    if (!stride || rows <= 0 || !view.Has(bitsOffset, *stride * static_cast<std::uint64_t>(rows)))
        return false;
    if (bits <= 8) {
        std::uint32_t entries = header.PaletteEntries();
        // Limited to 256 exactly as in DecodeDibBits; the two must agree, since the palette loop
        // there indexes the bytes unchecked.
        std::uint32_t used = entries < 256 ? entries : 256;
        if (!view.Has(paletteOffset, static_cast<std::uint64_t>(used) * header.PaletteEntrySize()))
            return false;
    }
    return true;
}

bool DecodeDibBits(const DibHeader& header, const ByteView& view, std::uint64_t paletteOffset,
                   std::uint64_t bitsOffset, int width, int rows, bool topDown, Image& image) {
    // On failure image is left untouched, as nothing is written to it before this check.
    if (!DibBitsFit(header, view, paletteOffset, bitsOffset, width, rows))
        return false;
    const int bits = header.bitCount;
    const bool fields = header.compression == kBiBitfields || header.compression == kBiAlphaBitfields;
    const std::uint64_t stride = *DibStride(width, bits);

    std::array<std::uint32_t, 256> palette;
    // A table may be shorter than the depth allows; indices past its end then show black instead
    // of reading unset values.
    palette.fill(Bgra(0, 0, 0));
    if (bits <= 8) {
        std::uint32_t entries = header.PaletteEntries();
        std::uint32_t used = entries < 256 ? entries : 256;
        std::uint32_t entrySize = header.PaletteEntrySize();
        Bytes p = view.All();
        for (std::uint32_t i = 0; i < used; ++i) {
            std::size_t at = static_cast<std::size_t>(paletteOffset + i * entrySize);
            // Entries are stored blue, green, red; a fourth byte, when present, is skipped by
            // entrySize and not used as alpha.
            palette[i] = Bgra(p[at + 2], p[at + 1], p[at]);
        }
    }

    // Masks of 16-bit pixels without bit fields: five bits per colour. The zero alpha mask makes
    // Get return its fallback, 255.
    Channel red(0x7C00), green(0x03E0), blue(0x001F), alpha(0);
    if (fields) {
        red = Channel(header.redMask);
        green = Channel(header.greenMask);
        blue = Channel(header.blueMask);
        alpha = Channel(header.alphaMask);
    }

    image.width = width;
    image.height = rows;
    image.bitCount = bits;
    image.pixels.assign(static_cast<std::size_t>(width) * rows, 0);
    const std::uint8_t* base = view.All().data() + bitsOffset;
    for (int y = 0; y < rows; ++y) {
        // Output runs top row first. With 3 rows stored bottom-up, y = 0 reads stored row 2.
        const std::uint8_t* row = base + stride * static_cast<std::uint64_t>(topDown ? y : rows - 1 - y);
        std::uint32_t* out = image.pixels.data() + static_cast<std::size_t>(y) * width;
        for (int x = 0; x < width; ++x) {
            switch (bits) {
            case 1:
                // The leftmost pixel is the highest bit: x = 10 reads byte 1, shifted right by 5.
                out[x] = palette[(row[x >> 3] >> (7 - (x & 7))) & 1];
                break;
            case 4:
                // An even x takes the high half of the byte, an odd x the low half.
                out[x] = palette[(row[x >> 1] >> ((x & 1) ? 0 : 4)) & 0x0F];
                break;
            case 8:
                out[x] = palette[row[x]];
                break;
            case 16: {
                std::uint32_t v = row[2 * x] | (row[2 * x + 1] << 8);
                out[x] = Bgra(red.Get(v, 0), green.Get(v, 0), blue.Get(v, 0), alpha.Get(v, 255));
                break;
            }
            case 24:
                out[x] = Bgra(row[3 * x + 2], row[3 * x + 1], row[3 * x]);
                break;
            case 32: {
                const std::uint8_t* p = row + 4 * x;
                std::uint32_t v =
                    p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
                // Without bit fields the stored word already has the output layout, so its fourth
                // byte is kept as alpha, even when zero.
                out[x] = fields ? Bgra(red.Get(v, 0), green.Get(v, 0), blue.Get(v, 0), alpha.Get(v, 255)) : v;
                break;
            }
            }
        }
    }
    return true;
}

} // namespace lv::formats
