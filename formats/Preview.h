// What the picture dialog's preview makes of a file, without any window code: which
// way a file is read (by its extension, checked against its first bytes), and its tiles
// with the size and depth their own headers give and where each tile's image stands in
// the file.
//
// Reading a file decodes no picture. A tile's picture is decoded (DecodeTilePicture)
// when the tile comes into view, at the size it is shown at, so that the work and memory
// of a preview follow what is in view rather than how many icons the file holds. An
// image is decoded only when its own header gives a side of at most kMaxIconSide, and is
// brought down to the size it is shown at (at most kMaxShownSide).
#pragma once

#include "formats/ByteView.h"
#include "formats/FileKind.h"
#include "formats/Image.h"

#include <compare>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace lv::formats {

enum class PreviewKind {
    AnimatedCursor, // ".ANI": one tile per frame
    IconFile,       // ".ICO", ".CUR": one tile per image
    IconSource,     // programs and libraries: one tile per icon (or per image, actual size)
    Picture,        // anything else: shown as one picture
};

// The extension of a file name in upper case with its dot (".ICO"); empty when none.
std::wstring UpperExtension(std::wstring_view path);
// By the whole extension (an upper-case one, as UpperExtension gives it).
PreviewKind PreviewKindOf(std::wstring_view upperExtension);
// Among the icon sources: read directly as an icon library (".ICL", ".NIL", ".CUL").
bool IsIconLibraryExtension(std::wstring_view upperExtension);

// True when a file of that content may be read as the extension's kind: an ".ico" must
// begin as an icon or cursor file, an ".ani" as an animated cursor, a program or library
// with "MZ", and a picture as one of the pictures the readers decode (a ".bmp", a JPEG
// or an icon file). Anything else is shown as nothing, and read no further.
bool ContentFitsPreview(PreviewKind kind, FileKind content);

inline constexpr std::size_t kMaxPreviewTiles = 5000;
inline constexpr int kMaxShownSide = 256;                              // of an image tile's picture
inline constexpr int kIconTileSide = 32;                               // an icon tile's picture
inline constexpr std::uint64_t kMaxPicturePreviewPixels = 16ull << 20; // a picture, while decoded
inline constexpr int kMaxShownPictureSide = 1024;                      // a picture as kept

// Where bytes stand in a file.
struct ByteRange {
    std::uint64_t offset = 0;
    std::uint64_t size = 0;
    bool Empty() const { return size == 0; }
    friend auto operator<=>(const ByteRange&, const ByteRange&) = default;
};

// The range `part` covers in `file`; empty when it is empty or not inside the file.
ByteRange RangeIn(Bytes file, Bytes part);

// One tile's image and what the status line reports of it.
struct PreviewImage {
    int width = 0; // the image's own size and depth, from its header (0 when unreadable)
    int height = 0;
    int bitCount = 0;
    int colours = 0;    // as IconColourCount gives it
    int shownWidth = 0; // the size the tile shows it at
    int shownHeight = 0;
    // Where the image stands in the file; empty when there is nothing to decode (no
    // image, or a header giving a side over kMaxIconSide): the tile shows no picture.
    ByteRange image;
    // The icon of the file the image belongs to, as the system numbers them: the group
    // of a program or library, 0 for an icon, cursor or animated cursor file (each holds
    // one icon however many images it has).
    int icon = 0;
};

// Decodes one icon image at most maxSide on a side: the pure readers, or (through the
// Windows layer) the system for PNG images.
using IconDecoder = std::function<DecodeResult(Bytes image, int maxSide)>;
IconDecoder PureIconDecoder();

// Image tiles: every image of an icon or cursor file; the first image of each frame of
// an animated cursor, leaving out frames whose image cannot be decoded (as
// CheckIconImage tells without decoding it). Empty when the file cannot be read.
std::vector<PreviewImage> ReadImageTiles(Bytes file, PreviewKind kind);

// Icon tiles of a program or library: one per icon group, in resource order (the icon
// index), showing its image nearest 32 pixels at 32 x 32. `error` takes the reader's
// error text.
std::vector<PreviewImage> ReadIconTiles(Bytes file, bool iconLibrary, bool nil, std::string& error);

// Actual-size tiles: every image of every icon, at its own size (up to kMaxShownSide).
std::vector<PreviewImage> ReadActualSizeTiles(Bytes file, bool iconLibrary, bool nil, std::string& error);

// A tile's picture: `image` (the bytes its range covers, or as many of them as
// IconImageReadSize asks for) decoded and brought to shownWidth x shownHeight. An
// error, and no pixels, when it cannot be decoded or the shown size is not one a tile
// has.
DecodeResult DecodeTilePicture(Bytes image, int shownWidth, int shownHeight, const IconDecoder& decode);

// A ".bmp", JPEG or icon file as one picture, by its content, at most
// kMaxShownPictureSide on a side as kept.
DecodeResult ReadPreviewPicture(Bytes file);

} // namespace lv::formats
