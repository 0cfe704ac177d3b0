// What the picture dialog's preview makes of a file: which way it is read (chosen by
// its extension), the tiles of icon, cursor, animated-cursor, program and library
// files, a picture for anything else, and the status line of a clicked tile.
#pragma once

#include "formats/ByteView.h"
#include "formats/Image.h"

#include <string>
#include <string_view>
#include <vector>

namespace lv::formats {

enum class PreviewKind {
    AniFrames,  // ".ANI": one tile per frame
    IconImages, // ".ICO", ".CUR": one tile per image
    IconTiles,  // programs and libraries: one tile per icon, drawn by the shell's extraction
    Picture,    // anything else: shown as a picture
};

// The kind for a file name's extension (with its dot, any case). With actualSize the
// caller reads programs and libraries with ReadActualSizeTiles instead of IconTiles.
PreviewKind PreviewKindFor(std::u16string_view extension);

// True for the extensions of icon libraries read directly (".ICL", ".NIL", ".CUL").
bool IsIconLibraryExtension(std::u16string_view extension);
bool IsNilExtension(std::u16string_view extension);

struct PreviewTile {
    Image image; // empty when the image cannot be decoded (a PNG image, damage)
    ImageError error = ImageError::None;
    int width = 0; // from the image's own header
    int height = 0;
    int bitCount = 0;
    int colourCount = 0; // as IconColourCount gives it
    std::u16string name; // the group's name in an icon library
    int hotspotX = 0;
    int hotspotY = 0;
};

// The tiles of an ".ani", ".ico" or ".cur" file (AniFrames: the first image of each
// frame; IconImages: every image). Empty when the file cannot be read.
std::vector<PreviewTile> ReadImageTiles(Bytes file, PreviewKind kind);

// Actual-size mode: every image of every icon of a program or library, or of an icon
// library (chosen by the extension). `error` takes the module reader's error text.
std::vector<PreviewTile> ReadActualSizeTiles(Bytes file, std::u16string_view extension, std::string& error);

// A ".bmp", JPEG or icon file as one picture, recognised by its first bytes.
DecodeResult ReadPicture(Bytes file);

// The status line for tile n (counted from 1) of m: " Icon n out of m", and for image
// tiles and actual-size mode (tile given) the size and colours of the image.
std::string TileStatusText(int n, int m, const PreviewTile* tile);

} // namespace lv::formats
