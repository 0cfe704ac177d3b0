// ".ico" and ".cur" files: a 6-byte header (reserved 0, type 1 for icons or 2 for
// cursors, image count), one 16-byte directory entry per image, then the images.
#pragma once

#include "formats/ByteView.h"
#include "formats/IconImage.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace lv::formats {

inline constexpr std::uint16_t kIconFileType = 1;
inline constexpr std::uint16_t kCursorFileType = 2;

struct IconDirEntry {
    int width = 0;  // from the entry: 0 stands for 256
    int height = 0; // likewise
    int colorCount = 0;
    // Icons: planes and bit count. Cursors keep the hotspot in these two fields.
    std::uint16_t planes = 0;
    std::uint16_t bitCount = 0;
    std::uint32_t bytes = 0;
    std::uint32_t offset = 0;
    // The image's bytes, cut to the file's end; empty when the offset lies outside.
    Bytes image;

    int HotspotX() const { return planes; }
    int HotspotY() const { return bitCount; }
};

struct IconFile {
    std::uint16_t type = 0; // kIconFileType or kCursorFileType
    std::vector<IconDirEntry> entries;
    bool IsCursor() const { return type == kCursorFileType; }
};

// Reads the header and the directory. Nothing when the header is not an icon or cursor
// header, there are no images, or the directory runs past the end. Entries whose image
// lies outside the file are kept, with an empty image, so that numbering stays that of
// the file.
std::optional<IconFile> ReadIconFile(Bytes bytes);

// Decodes image `index` of the file.
IconImageResult DecodeIconFileImage(const IconFile& file, std::size_t index);

// A one-image icon (or cursor) file holding `image`, its directory entry built from the
// fields given and its image offset set to 22, as the picture dialog builds it for an
// image taken out of a program or library.
std::vector<std::uint8_t> BuildSingleImageFile(std::uint16_t type, int width, int height, int colorCount,
                                               std::uint16_t planes, std::uint16_t bitCount, Bytes image);

// An icon file of one 32-bit image holding `image` (at most 256 x 256): its pixels with
// their alpha, and its mask (or, without one, the pixels whose alpha is 0) as the AND
// mask. Empty for an image it cannot hold.
std::vector<std::uint8_t> EncodeIconFile(const Image& image);

// The image of a group or file a tile of side x side shows: the nearest in size (width
// and height together), the deepest colours among equally near ones. Entries are
// (width, height, bit count) triples; none for an empty list.
struct ImageChoice {
    int width = 0;
    int height = 0;
    int bitCount = 0;
};
std::optional<std::size_t> PickImageForSide(const std::vector<ImageChoice>& images, int side);

} // namespace lv::formats
