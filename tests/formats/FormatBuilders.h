// Builds icon, cursor, animated-cursor and new-executable files byte by byte, with the
// pixels their readers must give back. Plain C++: the corpus generator for the fuzzers
// uses it too.
#pragma once

#include "formats/Image.h"

#include <cstdint>
#include <string>
#include <vector>

namespace lvtest {

using ByteVector = std::vector<std::uint8_t>;

class ByteWriter {
public:
    ByteVector bytes;
    void U8(std::uint32_t v) { bytes.push_back(static_cast<std::uint8_t>(v)); }
    void U16(std::uint32_t v) {
        U8(v);
        U8(v >> 8);
    }
    void U32(std::uint32_t v) {
        U16(v & 0xFFFF);
        U16(v >> 16);
    }
    void Text(const std::string& s) { bytes.insert(bytes.end(), s.begin(), s.end()); }
    void Append(const ByteVector& b) { bytes.insert(bytes.end(), b.begin(), b.end()); }
    void PadTo(std::size_t size) {
        if (bytes.size() < size)
            bytes.resize(size, 0);
    }
    void Put16(std::size_t at, std::uint32_t v) {
        bytes[at] = static_cast<std::uint8_t>(v);
        bytes[at + 1] = static_cast<std::uint8_t>(v >> 8);
    }
    void Put32(std::size_t at, std::uint32_t v) {
        Put16(at, v & 0xFFFF);
        Put16(at + 2, v >> 16);
    }
};

// One icon image (DIB with doubled height, colour table, colour bits, AND mask) of the
// given size and depth, filled with a pattern that depends on `seed`, and the image the
// decoder must give for it. withAlpha (32-bit only): the pixels carry their own alpha.
struct TestImage {
    ByteVector bytes;
    lv::formats::Image expected;
    int width = 0;
    int height = 0;
    int bitCount = 0;
};
TestImage MakeIconImage(int width, int height, int bitCount, int seed = 0, bool withAlpha = true);

// A PNG stream of width x height pixels of one colour (0xRRGGBBAA), uncompressed.
ByteVector MakePngImage(int width, int height, std::uint32_t rgba);

// The same picture deflated, as real icons' PNG images are: each row filtered against
// its left neighbour, so that it is one pixel and a run of zeros: about 14 bytes a row.
ByteVector MakeCompressedPngImage(int width, int height, std::uint32_t rgba);

// A 32-bit icon image of one opaque colour (0xRRGGBB) with a clear mask, and the image
// the decoder gives for it.
TestImage MakeSolidIconImage(int width, int height, std::uint32_t rgb);
// A PNG icon image (compressed) of one opaque colour, with its size and 32 bits as a
// group's directory entry gives them.
TestImage MakeSolidPngIconImage(int width, int height, std::uint32_t rgb);

// An ".ico" (type 1) or ".cur" (type 2) file holding the images in order; cursors get
// the hotspot given.
ByteVector MakeIconFile(std::uint16_t type, const std::vector<TestImage>& images, int hotspotX = 0,
                        int hotspotY = 0);

// An ".ani" file of the frames given (each an icon file), with optional rates and
// sequence, and an "INFO" list with a title.
ByteVector MakeAniFile(const std::vector<ByteVector>& frames, const std::vector<std::uint32_t>& rates = {},
                       const std::vector<std::uint32_t>& sequence = {}, const std::string& title = "Test");

// A cursor resource: the 16-bit hotspot, then the image.
ByteVector MakeCursorResource(const TestImage& image, int hotspotX, int hotspotY);

// A group resource naming the images by the ids given.
ByteVector MakeGroup(const std::vector<TestImage>& images, const std::vector<std::uint16_t>& ids,
                     bool cursor = false);

struct NeResourceSpec {
    std::uint16_t type = 0;
    std::uint16_t id = 0;
    ByteVector data;
};

// A new-executable file whose resource table holds the resources given, grouped by type
// in the order of first appearance, and whose resident-names table holds the names
// given (the first is the module's name; each gets ordinal = its position).
ByteVector MakeNeFile(const std::vector<NeResourceSpec>& resources,
                      const std::vector<std::string>& residentNames, unsigned shift = 4);

// A new-executable icon library of the groups given: group g holds images[g], and the
// resident-names table reads "ICL" followed by the names (when names is not empty).
ByteVector MakeIconLibrary(const std::vector<std::vector<TestImage>>& groups,
                           const std::vector<std::string>& names);

struct PeResourceSpec {
    std::uint16_t type = 0;
    std::uint16_t id = 0; // used when name is empty
    std::u16string name;
    ByteVector data;
};

// A portable-executable file (PE32, or PE32+ when wide) with one ".rsrc" section whose
// resource directory holds the resources given: types in ascending order, within a type
// named resources first and then numbers in ascending order, one language each.
ByteVector MakePeFile(const std::vector<PeResourceSpec>& resources, bool wide);

// A program (PE32+) whose icon groups are the groups given, in order: group g numbered
// g + 1, its images icon resources numbered on from those of the group before.
ByteVector MakeIconProgram(const std::vector<std::vector<TestImage>>& groups);

// A ".bmp" file of the given size and depth (1 to 32 bits), its pixels a pattern that
// depends on seed.
ByteVector MakeBmpFile(int width, int height, int bits, int seed = 4);

// One entry of a skin file (formats/SkinFile.md): kind 1 the description, 2 a picture.
struct SkinEntrySpec {
    std::string name;
    std::uint16_t kind = 2;
    ByteVector data;
};
// A skin file holding the entries in order: the table, then every name, then every data.
ByteVector MakeSkinFile(const std::vector<SkinEntrySpec>& entries);
// Offset of entry i's 16-byte table record in a file made by MakeSkinFile.
constexpr std::size_t SkinEntryRecord(std::size_t i) {
    return 12 + 16 * i;
}

// Offsets into a file made by MakePeFile, for tests that damage it.
inline constexpr std::size_t kPeHeader = 64;
inline constexpr std::size_t kPeSectionRaw = 0x400; // file offset of the ".rsrc" section
inline constexpr std::uint32_t kPeSectionRva = 0x1000;

} // namespace lvtest
