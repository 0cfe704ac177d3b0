/*
 * Builds icon, cursor, bitmap, skin and executable files in memory, so that tests know what a
 * reader must find in them. The icon image makers give raw image bytes together with the pixels
 * expected from decoding them; the file makers wrap such bytes in directories and headers. An icon
 * library or program takes three steps: images get ids, a group names those ids, and both go as
 * resources into the executable writer. Fields that point forward are computed from sizes
 * beforehand or written as zero and patched later. Arguments are not checked.
 */
#include "FormatBuilders.h"

#include "formats/ResourceTypes.h"

#include <algorithm>

namespace lvtest {

using lv::formats::Bgra;

namespace {

// Bytes in one row, rounded up to a multiple of 4 as DIB rows must be. Five pixels of 24 bits are
// 120 bits: (120 + 31) / 32 = 4 words, so 16 bytes, the last one padding.
std::uint32_t Stride(int width, int bits) {
    return static_cast<std::uint32_t>(((width * bits + 31) / 32) * 4);
}

// A colour for palette entry i that differs from its neighbours in every channel.
void PaletteColour(int i, std::uint8_t& r, std::uint8_t& g, std::uint8_t& b) {
    // The cast keeps the low 8 bits: entry 7 has red 7 * 37 + 11 = 270, stored as 14. The
    // multipliers are odd, so no two of 256 entries share a value in any channel, and a wrong
    // index shows up as a wrong colour.
    r = static_cast<std::uint8_t>(i * 37 + 11);
    g = static_cast<std::uint8_t>(i * 91 + 5);
    b = static_cast<std::uint8_t>(i * 53 + 200);
}

} // namespace

// Writes header, colour table, colour rows and mask in the order they have in the format, and
// fills the expected image from the same formulas in the same loop. bitCount must be 1, 4, 8, 24
// or 32, the depths packed below, and seed must not be negative, or the palette index could be
// too.
TestImage MakeIconImage(int width, int height, int bitCount, int seed, bool withAlpha) {
    TestImage t;
    t.width = width;
    t.height = height;
    t.bitCount = bitCount;
    const int colours = bitCount <= 8 ? 1 << bitCount : 0;
    ByteWriter w;
    w.U32(40);
    w.U32(static_cast<std::uint32_t>(width));
    // The height counts the colour rows and the mask rows together, so a 32-pixel icon says 64.
    w.U32(static_cast<std::uint32_t>(height * 2));
    w.U16(1);
    w.U16(static_cast<std::uint32_t>(bitCount));
    // Six zero fields end the 40-byte header. A zero colour count means a full table, which is
    // what the loop below writes: 16 entries for 4 bits.
    w.U32(0);
    w.U32(0);
    w.U32(0);
    w.U32(0);
    w.U32(0);
    w.U32(0);
    for (int i = 0; i < colours; ++i) {
        std::uint8_t r, g, b;
        PaletteColour(i, r, g, b);
        w.U8(b);
        w.U8(g);
        w.U8(r);
        w.U8(0);
    }
    auto& img = t.expected;
    img.width = width;
    img.height = height;
    img.bitCount = bitCount;
    img.pixels.assign(static_cast<std::size_t>(width) * height, 0);
    img.mask.assign(img.pixels.size(), 0);
    auto maskAt = [&](int x, int y) { return ((x * 7 + y * 3 + seed) % 5) == 0; };
    auto alphaAt = [&](int x, int y) { return static_cast<std::uint8_t>((x * 17 + y * 29 + seed) % 4 * 85); };

    const std::uint32_t stride = Stride(width, bitCount);
    ByteVector bits(static_cast<std::size_t>(stride) * height, 0);
    for (int y = 0; y < height; ++y) {
        // DIB rows run from the bottom up: picture row 0 goes last in the buffer.
        std::uint8_t* row = bits.data() + static_cast<std::size_t>(stride) * (height - 1 - y);
        for (int x = 0; x < width; ++x) {
            std::uint32_t colour = 0;
            std::uint8_t alpha = 255;
            if (colours) {
                int index = (x + y * 3 + seed) % colours;
                std::uint8_t r, g, b;
                PaletteColour(index, r, g, b);
                colour = Bgra(r, g, b, 0);
                // The leftmost pixel takes the highest bits of its byte. At 1 bit, x = 3 shifts by
                // 4; at 4 bits, an even x takes the upper half. The |= relies on the buffer
                // starting at zero.
                if (bitCount == 1)
                    row[x >> 3] |= static_cast<std::uint8_t>(index << (7 - (x & 7)));
                else if (bitCount == 4)
                    row[x >> 1] |= static_cast<std::uint8_t>(index << ((x & 1) ? 0 : 4));
                else
                    row[x] = static_cast<std::uint8_t>(index);
            } else {
                std::uint8_t r = static_cast<std::uint8_t>(x * 8 + seed),
                             g = static_cast<std::uint8_t>(y * 8), b = static_cast<std::uint8_t>(x ^ y);
                colour = Bgra(r, g, b, 0);
                int bytes = bitCount / 8;
                row[x * bytes] = b;
                row[x * bytes + 1] = g;
                row[x * bytes + 2] = r;
                if (bitCount == 32) {
                    // Without its own alpha, a 32-bit image stores 0 in each alpha byte, and the
                    // expected alpha comes from the mask instead.
                    alpha = withAlpha ? alphaAt(x, y) : 0;
                    row[x * bytes + 3] = alpha;
                }
            }
            bool masked = maskAt(x, y);
            std::size_t i = static_cast<std::size_t>(y) * width + x;
            img.mask[i] = masked ? 1 : 0;
            // The pixels' own alpha wins over the mask. Otherwise the mask decides: a masked pixel
            // keeps its colour with alpha 0, the rest get 255.
            if (bitCount == 32 && withAlpha)
                img.pixels[i] = colour | (static_cast<std::uint32_t>(alpha) << 24);
            else
                img.pixels[i] = colour | (masked ? 0u : 0xFF000000u);
        }
    }
    w.Append(bits);
    const std::uint32_t maskStride = Stride(width, 1);
    ByteVector mask(static_cast<std::size_t>(maskStride) * height, 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (maskAt(x, y))
                mask[static_cast<std::size_t>(maskStride) * (height - 1 - y) + (x >> 3)] |=
                    static_cast<std::uint8_t>(0x80 >> (x & 7));
    w.Append(mask);
    t.bytes = std::move(w.bytes);
    return t;
}

TestImage MakeSolidIconImage(int width, int height, std::uint32_t rgb) {
    TestImage t;
    t.width = width;
    t.height = height;
    t.bitCount = 32;
    ByteWriter w;
    for (std::uint32_t v : {40u, static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height * 2)})
        w.U32(v);
    w.U16(1);
    w.U16(32);
    for (int i = 0; i < 6; ++i)
        w.U32(0);
    for (int i = 0; i < width * height; ++i)
        w.U32(0xFF000000u | rgb);
    // The new bytes are the mask, zero throughout: no pixel is masked.
    w.bytes.resize(w.bytes.size() + static_cast<std::size_t>(Stride(width, 1)) * height, 0);
    t.bytes = std::move(w.bytes);
    t.expected.width = width;
    t.expected.height = height;
    t.expected.bitCount = 32;
    t.expected.pixels.assign(static_cast<std::size_t>(width) * height, 0xFF000000u | rgb);
    t.expected.mask.assign(t.expected.pixels.size(), 0);
    return t;
}

ByteVector MakeIconFile(std::uint16_t type, const std::vector<TestImage>& images, int hotspotX,
                        int hotspotY) {
    ByteWriter w;
    w.U16(0);
    w.U16(type);
    w.U16(static_cast<std::uint32_t>(images.size()));
    // Images start after the 6-byte header and one 16-byte entry each: with two images, at 6 + 32
    // = 38. The offset then grows in the order in which the images are appended below.
    std::uint32_t offset = static_cast<std::uint32_t>(6 + 16 * images.size());
    for (const TestImage& t : images) {
        w.U8(t.width >= 256 ? 0 : static_cast<std::uint32_t>(t.width));
        w.U8(t.height >= 256 ? 0 : static_cast<std::uint32_t>(t.height));
        w.U8(t.bitCount <= 4 ? 1u << t.bitCount : 0);
        w.U8(0);
        // Cursors keep the hotspot in the two fields where icons have planes and bit depth.
        w.U16(type == 2 ? static_cast<std::uint32_t>(hotspotX) : 1);
        w.U16(type == 2 ? static_cast<std::uint32_t>(hotspotY) : static_cast<std::uint32_t>(t.bitCount));
        w.U32(static_cast<std::uint32_t>(t.bytes.size()));
        w.U32(offset);
        offset += static_cast<std::uint32_t>(t.bytes.size());
    }
    for (const TestImage& t : images)
        w.Append(t.bytes);
    return w.bytes;
}

namespace {

// id must have four characters. The size leaves out the padding byte that brings odd data to an
// even length: the title Test with its final zero is stored as size 5 followed by 6 bytes.
void Chunk(ByteWriter& w, const std::string& id, const ByteVector& data) {
    w.Text(id);
    w.U32(static_cast<std::uint32_t>(data.size()));
    w.Append(data);
    if (data.size() & 1)
        w.U8(0);
}

} // namespace

ByteVector MakeAniFile(const std::vector<ByteVector>& frames, const std::vector<std::uint32_t>& rates,
                       const std::vector<std::uint32_t>& sequence, const std::string& title) {
    ByteWriter body;
    body.Text("ACON");
    {
        ByteWriter info;
        info.Text("INFO");
        ByteVector name(title.begin(), title.end());
        name.push_back(0);
        Chunk(info, "INAM", name);
        Chunk(body, "LIST", info.bytes);
    }
    {
        ByteWriter h;
        std::uint32_t steps = static_cast<std::uint32_t>(sequence.empty() ? frames.size() : sequence.size());
        h.U32(36);
        h.U32(static_cast<std::uint32_t>(frames.size()));
        h.U32(steps);
        h.U32(0);
        h.U32(0);
        h.U32(0);
        h.U32(0);
        h.U32(10);
        // 1 says the frames are icon files; 2 is added only if a sequence chunk follows.
        h.U32(1 | (sequence.empty() ? 0 : 2));
        Chunk(body, "anih", h.bytes);
    }
    if (!rates.empty()) {
        ByteWriter r;
        for (auto v : rates)
            r.U32(v);
        Chunk(body, "rate", r.bytes);
    }
    if (!sequence.empty()) {
        ByteWriter s;
        for (auto v : sequence)
            s.U32(v);
        Chunk(body, "seq ", s.bytes);
    }
    {
        ByteWriter list;
        list.Text("fram");
        for (const ByteVector& f : frames)
            Chunk(list, "icon", f);
        Chunk(body, "LIST", list.bytes);
    }
    ByteWriter w;
    Chunk(w, "RIFF", body.bytes);
    return w.bytes;
}

ByteVector MakeCursorResource(const TestImage& image, int hotspotX, int hotspotY) {
    ByteWriter w;
    w.U16(static_cast<std::uint32_t>(hotspotX));
    w.U16(static_cast<std::uint32_t>(hotspotY));
    w.Append(image.bytes);
    return w.bytes;
}

// ids must be at least as long as images. An entry is 14 bytes and ends in the resource id, where
// an icon file's entry has an offset.
ByteVector MakeGroup(const std::vector<TestImage>& images, const std::vector<std::uint16_t>& ids,
                     bool cursor) {
    ByteWriter w;
    w.U16(0);
    w.U16(cursor ? 2 : 1);
    w.U16(static_cast<std::uint32_t>(images.size()));
    for (std::size_t i = 0; i < images.size(); ++i) {
        const TestImage& t = images[i];
        if (cursor) {
            w.U16(static_cast<std::uint32_t>(t.width));
            w.U16(static_cast<std::uint32_t>(t.height * 2));
        } else {
            w.U8(t.width >= 256 ? 0 : static_cast<std::uint32_t>(t.width));
            w.U8(t.height >= 256 ? 0 : static_cast<std::uint32_t>(t.height));
            w.U8(t.bitCount <= 4 ? 1u << t.bitCount : 0);
            w.U8(0);
        }
        w.U16(1);
        w.U16(static_cast<std::uint32_t>(t.bitCount));
        // A cursor resource is 4 bytes longer than its image, for the hotspot MakeCursorResource
        // puts in front.
        w.U32(static_cast<std::uint32_t>(t.bytes.size() + (cursor ? 4 : 0)));
        w.U16(ids[i]);
    }
    return w.bytes;
}

// Layout: a 64-byte DOS header, the 64-byte NE header, the resource table, the resident names,
// then the data. Table entries need data offsets that are known only at the end, so they are
// written as zero and patched.
ByteVector MakeNeFile(const std::vector<NeResourceSpec>& resources,
                      const std::vector<std::string>& residentNames, unsigned shift) {
    ByteWriter w;
    w.Text("MZ");
    w.PadTo(60);
    w.U32(64);
    const std::size_t ne = 64;
    w.Text("NE");
    w.PadTo(ne + 64);
    const std::size_t table = w.bytes.size();
    w.Put16(ne + 36, static_cast<std::uint32_t>(table - ne));

    std::vector<std::uint16_t> types;
    for (const auto& r : resources) {
        bool seen = false;
        for (auto t : types)
            seen = seen || t == r.type;
        if (!seen)
            types.push_back(r.type);
    }
    w.U16(shift);
    // Byte positions, not pointers, into the output, since the buffer may move as it grows. The
    // resources are not changed, so pointers to them stay valid.
    std::vector<std::pair<std::size_t, const NeResourceSpec*>> fixups;
    for (auto type : types) {
        std::uint32_t count = 0;
        for (const auto& r : resources)
            count += r.type == type;
        w.U16(0x8000u | type);
        w.U16(count);
        w.U32(0);
        for (const auto& r : resources) {
            if (r.type != type)
                continue;
            fixups.emplace_back(w.bytes.size(), &r);
            w.U16(0);
            w.U16(0);
            w.U16(0x30);
            w.U16(0x8000u | r.id);
            w.U32(0);
        }
    }
    w.U16(0);
    w.Put16(ne + 38, static_cast<std::uint32_t>(w.bytes.size() - ne));
    std::uint32_t ordinal = 0;
    for (const std::string& name : residentNames) {
        w.U8(static_cast<std::uint32_t>(name.size()));
        w.Text(name);
        w.U16(ordinal++);
    }
    w.U8(0);
    const std::size_t unit = std::size_t{1} << shift;
    for (auto& [at, r] : fixups) {
        w.PadTo((w.bytes.size() + unit - 1) / unit * unit);
        w.Put16(at, static_cast<std::uint32_t>(w.bytes.size() >> shift));
        // Offsets and lengths are in units of 1 << shift bytes, which is why the data is aligned
        // first. With shift 4, data at 208 gets offset 13, and 100 bytes get length 7, or 112
        // bytes, so the recorded length takes in some padding.
        w.Put16(at + 2, static_cast<std::uint32_t>((r->data.size() + unit - 1) >> shift));
        w.Append(r->data);
    }
    // The last length was rounded up as well, so the file must reach that far.
    w.PadTo((w.bytes.size() + unit - 1) / unit * unit);
    return w.bytes;
}

// Icon ids run on from 1 across the groups, and each group lists the ids given to its own images.
// Types 3 and 14 are icon and icon group.
ByteVector MakeIconLibrary(const std::vector<std::vector<TestImage>>& groups,
                           const std::vector<std::string>& names) {
    std::vector<NeResourceSpec> resources;
    std::uint16_t nextIcon = 1;
    for (std::size_t g = 0; g < groups.size(); ++g) {
        std::vector<std::uint16_t> ids;
        for (const TestImage& t : groups[g]) {
            ids.push_back(nextIcon);
            resources.push_back({3, nextIcon++, t.bytes});
        }
        resources.push_back({14, static_cast<std::uint16_t>(g + 1), MakeGroup(groups[g], ids)});
    }
    std::vector<std::string> resident;
    if (!names.empty()) {
        resident.push_back("ICL");
        resident.insert(resident.end(), names.begin(), names.end());
    }
    return MakeNeFile(resources, resident);
}

ByteVector MakePeFile(const std::vector<PeResourceSpec>& resources, bool wide) {
    // The resource tree: types, then names, then one language each.
    std::vector<std::uint16_t> types;
    for (const auto& r : resources)
        if (std::find(types.begin(), types.end(), r.type) == types.end())
            types.push_back(r.type);
    std::sort(types.begin(), types.end());
    std::vector<std::vector<const PeResourceSpec*>> byType;
    for (auto t : types) {
        std::vector<const PeResourceSpec*> list;
        for (const auto& r : resources)
            if (r.type == t)
                list.push_back(&r);
        std::stable_sort(list.begin(), list.end(), [](const PeResourceSpec* a, const PeResourceSpec* b) {
            if (a->name.empty() != b->name.empty())
                return !a->name.empty();
            if (!a->name.empty())
                return a->name < b->name;
            return a->id < b->id;
        });
        byType.push_back(list);
    }
    // Sizes: root, one directory per type, one language directory per resource, the
    // data entries, the names, then the data.
    std::size_t count = resources.size();
    // A directory is 16 bytes plus 8 per entry. Two icons and one group give a root of 32, type
    // directories of 32 + 24 = 56, language directories of 72 and data entries of 48, so names
    // start at 208.
    std::size_t rootSize = 16 + 8 * types.size();
    std::size_t typeDirs = 0;
    for (auto& list : byType)
        typeDirs += 16 + 8 * list.size();
    std::size_t langDirs = count * (16 + 8);
    std::size_t dataEntries = count * 16;
    std::size_t namesAt = rootSize + typeDirs + langDirs + dataEntries;
    ByteWriter rs;
    rs.PadTo(namesAt);
    std::vector<std::size_t> nameOffsets;
    for (auto& list : byType)
        for (auto* r : list) {
            // Recorded for unnamed resources too, so that index k below means the same resource in
            // nameOffsets and dataOffsets.
            nameOffsets.push_back(rs.bytes.size());
            if (!r->name.empty()) {
                rs.U16(static_cast<std::uint32_t>(r->name.size()));
                for (char16_t c : r->name)
                    rs.U16(c);
            }
        }
    std::vector<std::size_t> dataOffsets;
    for (auto& list : byType)
        for (auto* r : list) {
            rs.PadTo((rs.bytes.size() + 7) / 8 * 8);
            dataOffsets.push_back(rs.bytes.size());
            rs.Append(r->data);
        }
    auto dirHeader = [&](std::size_t at, std::size_t named, std::size_t numbered) {
        rs.Put16(at + 12, static_cast<std::uint32_t>(named));
        rs.Put16(at + 14, static_cast<std::uint32_t>(numbered));
    };
    dirHeader(0, 0, types.size());
    std::size_t typeDir = rootSize, langDir = rootSize + typeDirs, dataEntry = langDir + langDirs;
    std::size_t k = 0;
    for (std::size_t t = 0; t < types.size(); ++t) {
        rs.Put32(16 + 8 * t, types[t]);
        // The high bit says the offset leads to another directory; the language entry below leaves
        // it clear because it leads to a data entry.
        rs.Put32(16 + 8 * t + 4, 0x80000000u | static_cast<std::uint32_t>(typeDir));
        std::size_t named = 0;
        for (auto* r : byType[t])
            named += !r->name.empty();
        dirHeader(typeDir, named, byType[t].size() - named);
        for (std::size_t i = 0; i < byType[t].size(); ++i, ++k) {
            const PeResourceSpec* r = byType[t][i];
            std::size_t e = typeDir + 16 + 8 * i;
            // In this field the high bit marks the offset of a name instead of a number.
            rs.Put32(e, r->name.empty() ? r->id : 0x80000000u | static_cast<std::uint32_t>(nameOffsets[k]));
            rs.Put32(e + 4, 0x80000000u | static_cast<std::uint32_t>(langDir));
            dirHeader(langDir, 0, 1);
            rs.Put32(langDir + 16, 0x409);
            rs.Put32(langDir + 20, static_cast<std::uint32_t>(dataEntry));
            // An address relative to the image base, while directory and name offsets count from
            // the section's start. Data at 208 gets 0x1000 + 0xD0 = 0x10D0.
            rs.Put32(dataEntry, kPeSectionRva + static_cast<std::uint32_t>(dataOffsets[k]));
            rs.Put32(dataEntry + 4, static_cast<std::uint32_t>(r->data.size()));
            langDir += 24;
            dataEntry += 16;
        }
        typeDir += 16 + 8 * byType[t].size();
    }
    rs.PadTo((rs.bytes.size() + 0x1FF) / 0x200 * 0x200);

    ByteWriter w;
    w.Text("MZ");
    w.PadTo(60);
    w.U32(kPeHeader);
    w.Text(std::string("PE\0\0", 4));
    w.U16(wide ? 0x8664 : 0x14C);
    w.U16(1);
    w.U32(0);
    w.U32(0);
    w.U32(0);
    // The fixed part plus 16 directories of 8 bytes: 112 + 128 = 240, or 96 + 128 = 224.
    const std::uint32_t optionalSize = wide ? 240 : 224;
    w.U16(optionalSize);
    w.U16(0x2102);
    const std::size_t optional = w.bytes.size();
    w.U16(wide ? 0x20B : 0x10B);
    w.PadTo(optional + optionalSize);
    const std::size_t dirs = optional + (wide ? 112 : 96);
    w.Put32(optional + (wide ? 108 : 92), 16);
    w.Put32(dirs + 16, kPeSectionRva);
    w.Put32(dirs + 20, static_cast<std::uint32_t>(rs.bytes.size()));
    w.Text(std::string(".rsrc\0\0\0", 8));
    w.U32(static_cast<std::uint32_t>(rs.bytes.size()));
    w.U32(kPeSectionRva);
    w.U32(static_cast<std::uint32_t>(rs.bytes.size()));
    w.U32(kPeSectionRaw);
    w.U32(0);
    w.U32(0);
    w.U32(0);
    w.U32(0x40000040);
    // The headers take 368 bytes at most, so this pads up to the section's file offset, which the
    // section header has already promised.
    w.PadTo(kPeSectionRaw);
    w.Append(rs.bytes);
    return w.bytes;
}

ByteVector MakeIconProgram(const std::vector<std::vector<TestImage>>& groups) {
    std::vector<PeResourceSpec> resources;
    std::uint16_t next = 1;
    for (std::size_t g = 0; g < groups.size(); ++g) {
        std::vector<std::uint16_t> ids;
        for (const TestImage& image : groups[g]) {
            ids.push_back(next);
            resources.push_back({lv::formats::kRtIcon, next++, {}, image.bytes});
        }
        resources.push_back(
            {lv::formats::kRtGroupIcon, static_cast<std::uint16_t>(g + 1), {}, MakeGroup(groups[g], ids)});
    }
    return MakePeFile(resources, true);
}

ByteVector MakeBmpFile(int width, int height, int bits, int seed) {
    TestImage t = MakeIconImage(width, height, bits, seed);
    // The icon image's DIB without its mask and with the real height is a bitmap.
    std::size_t palette = bits <= 8 ? (4u << bits) : 0;
    std::size_t stride = ((width * bits + 31) / 32) * 4;
    ByteWriter w;
    w.Text("BM");
    w.U32(0);
    w.U32(0);
    w.U32(static_cast<std::uint32_t>(14 + 40 + palette));
    ByteVector dib(t.bytes.begin(), t.bytes.begin() + 40 + palette + stride * height);
    w.Append(dib);
    // Offset 8 in the info header, after the 14-byte file header, is the height; this replaces the
    // doubled one.
    w.Put32(14 + 8, static_cast<std::uint32_t>(height));
    w.Put32(2, static_cast<std::uint32_t>(w.bytes.size()));
    return w.bytes;
}

ByteVector MakeSkinFile(const std::vector<SkinEntrySpec>& entries) {
    ByteWriter w;
    w.Text("LVSK");
    w.U16(1);
    w.U16(static_cast<std::uint32_t>(entries.size()));
    w.U32(0);
    // Positions are laid out before anything that uses them is written: with two entries, the
    // names start at 12 + 32 = 44 and the data right after the last name. The two loops at the end
    // must append in this same order.
    std::size_t offset = 12 + 16 * entries.size();
    std::vector<std::size_t> nameAt, dataAt;
    for (const SkinEntrySpec& e : entries) {
        nameAt.push_back(offset);
        offset += e.name.size();
    }
    for (const SkinEntrySpec& e : entries) {
        dataAt.push_back(offset);
        offset += e.data.size();
    }
    for (std::size_t i = 0; i < entries.size(); ++i) {
        w.U32(static_cast<std::uint32_t>(nameAt[i]));
        w.U16(static_cast<std::uint32_t>(entries[i].name.size()));
        w.U16(entries[i].kind);
        w.U32(static_cast<std::uint32_t>(dataAt[i]));
        w.U32(static_cast<std::uint32_t>(entries[i].data.size()));
    }
    for (const SkinEntrySpec& e : entries)
        w.Text(e.name);
    for (const SkinEntrySpec& e : entries)
        w.Append(e.data);
    return w.bytes;
}

} // namespace lvtest
