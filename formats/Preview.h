// What the picture dialog's preview makes of a file, without any window code: which
// way a file is read (by its extension, checked against its first bytes), and the
// pictures of its tiles with the size and depth their own headers give.
//
// Work and memory follow what the file really holds, never what it claims: images that
// several directory entries share are decoded once; an image is decoded only when its
// own header gives a side of at most kMaxIconSide; what is kept of it is brought down
// to the size it is shown at (at most kMaxShownSide); and once kMaxPreviewPixels pixels
// are kept in all, further tiles show their frame and status but no picture. Of programs
// and libraries the readers keep no more groups and images than can be shown
// (ModuleResources.h).
//
// The budget: reading any file for the preview holds the file's bytes (at most
// kMaxPreviewFileBytes) and at most 160 MiB besides, whatever the file claims. That is
// twice the tiles' pictures (kMaxPreviewPixels, 32 MiB, kept and once more premultiplied
// for drawing), or one picture while it is decoded: a ".bmp" of kMaxPicturePreviewPixels
// (64 MiB) before it is brought down, a progressive JPEG's coefficients (up to 128 MiB;
// JPEG pictures are decoded no larger than they are shown).
#pragma once

#include "formats/ByteView.h"
#include "formats/FileKind.h"
#include "formats/Image.h"

#include <functional>
#include <memory>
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
inline constexpr std::uint64_t kMaxPreviewPixels = 8ull << 20;         // kept, all tiles together
inline constexpr std::uint64_t kMaxPicturePreviewPixels = 16ull << 20; // a picture, while decoded
inline constexpr int kMaxShownPictureSide = 1024;                      // a picture as kept

// One tile's picture and what the status line reports of it.
struct PreviewImage {
    int width = 0; // the image's own size and depth, from its header (0 when unreadable)
    int height = 0;
    int bitCount = 0;
    int colours = 0;    // as IconColourCount gives it
    int shownWidth = 0; // the size the tile shows it at
    int shownHeight = 0;
    std::shared_ptr<const Image> picture; // at the shown size; null when not decoded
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
// an animated cursor (frames that do not decode are left out). Empty when the file
// cannot be read.
std::vector<PreviewImage> ReadImageTiles(Bytes file, PreviewKind kind, const IconDecoder& decode);

// Icon tiles of a program or library: one per icon group, in resource order (the icon
// index), its image nearest 32 pixels brought to 32 x 32. `error` takes the reader's
// error text.
std::vector<PreviewImage> ReadIconTiles(Bytes file, bool iconLibrary, bool nil, const IconDecoder& decode,
                                        std::string& error);

// Actual-size tiles: every image of every icon, at its own size (up to kMaxShownSide).
std::vector<PreviewImage> ReadActualSizeTiles(Bytes file, bool iconLibrary, bool nil,
                                              const IconDecoder& decode, std::string& error);

// A ".bmp", JPEG or icon file as one picture, by its content, at most
// kMaxShownPictureSide on a side as kept.
DecodeResult ReadPreviewPicture(Bytes file);

} // namespace lv::formats
