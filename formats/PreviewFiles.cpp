/*
 * Turns a file's bytes into preview tiles or one picture. The caller gets the kind from the
 * extension and then calls the matching reader: ReadImageTiles for icon, cursor and
 * animated-cursor files, ReadActualSizeTiles for programs and libraries, ReadPicture for the rest.
 * Both tile readers pass each image through TileFrom, so a tile carries its header's size and
 * depth beside the picture or the decoder's error. Nothing is kept between calls.
 */
#include "formats/PreviewFiles.h"

#include "formats/AniFile.h"
#include "formats/BmpFile.h"
#include "formats/IconFile.h"
#include "formats/IconImage.h"
#include "formats/IconLibrary.h"
#include "formats/JpegFile.h"
#include "formats/ModuleResources.h"

namespace lv::formats {

namespace {

// Only a to z change, by the ASCII distance of 32, so the result does not depend on the locale.
std::u16string Upper(std::u16string_view s) {
    std::u16string out(s);
    for (char16_t& c : out)
        if (c >= u'a' && c <= u'z')
            c = static_cast<char16_t>(c - 32);
    return out;
}

// Only the extension is folded, so the list's items must be in upper case with their dot; a
// lower-case item would never match.
bool OneOf(std::u16string_view extension, std::initializer_list<std::u16string_view> list) {
    std::u16string e = Upper(extension);
    for (std::u16string_view item : list)
        if (e == item)
            return true;
    return false;
}

PreviewTile TileFrom(Bytes image) {
    PreviewTile tile;
    IconImageInfo info = PeekIconImage(image);
    tile.width = info.width;
    tile.height = info.height;
    tile.bitCount = info.bitCount;
    tile.colourCount = IconColourCount(info.bitCount);
    // A failed decode still gives a tile with its error, so the tiles keep step with the images.
    DecodeResult decoded = DecodeIconImage(image);
    tile.error = decoded.error;
    tile.image = std::move(decoded.image);
    return tile;
}

// Appends, so repeated calls gather the frames of an animated cursor in one list; a frame that
// cannot be read adds nothing.
void AddIconFile(Bytes bytes, bool firstOnly, std::vector<PreviewTile>& tiles) {
    auto file = ReadIconFile(bytes);
    if (!file)
        return;
    for (const IconDirEntry& entry : file->entries) {
        PreviewTile tile = TileFrom(entry.image);
        // In an icon file the same directory fields hold planes and bit count, so an icon's tile
        // keeps the hotspot 0, 0.
        if (file->IsCursor()) {
            tile.hotspotX = entry.HotspotX();
            tile.hotspotY = entry.HotspotY();
        }
        tiles.push_back(std::move(tile));
        if (firstOnly)
            break;
    }
}

} // namespace

PreviewKind PreviewKindFor(std::u16string_view extension) {
    if (OneOf(extension, {u".ANI"}))
        return PreviewKind::AniFrames;
    if (OneOf(extension, {u".ICO", u".CUR"}))
        return PreviewKind::IconImages;
    if (OneOf(extension,
              {u".ICL", u".NIL", u".CUL", u".EXE", u".DLL", u".CPL", u".VBX", u".OCX", u".DRV", u".SKL"}))
        return PreviewKind::IconTiles;
    return PreviewKind::Picture;
}

// These extensions must also stand in the IconTiles list of PreviewKindFor, or their files would
// be taken for pictures.
bool IsIconLibraryExtension(std::u16string_view extension) {
    return OneOf(extension, {u".ICL", u".NIL", u".CUL"});
}

bool IsNilExtension(std::u16string_view extension) {
    return OneOf(extension, {u".NIL"});
}

std::vector<PreviewTile> ReadImageTiles(Bytes file, PreviewKind kind) {
    std::vector<PreviewTile> tiles;
    if (kind == PreviewKind::IconImages) {
        AddIconFile(file, false, tiles);
    } else if (kind == PreviewKind::AniFrames) {
        if (auto ani = ReadAniFile(file))
            for (Bytes frame : ani->frames)
                AddIconFile(frame, true, tiles);
    }
    return tiles;
}

std::vector<PreviewTile> ReadActualSizeTiles(Bytes file, std::u16string_view extension, std::string& error) {
    std::vector<PreviewTile> tiles;
    // Cleared first, so no tiles with an empty error means a file that was read but gave no
    // images.
    error.clear();
    if (IsIconLibraryExtension(extension)) {
        auto library = ReadIconLibrary(file, IsNilExtension(extension));
        if (!library) {
            error = kErrorInvalidImage;
            return tiles;
        }
        for (const LibraryImage& image : library->images) {
            PreviewTile tile = TileFrom(image.image);
            tile.name = library->groupNames[image.group];
            tile.hotspotX = image.hotspotX;
            tile.hotspotY = image.hotspotY;
            tiles.push_back(std::move(tile));
        }
        return tiles;
    }
    ModuleReadResult read = ReadModuleResources(file);
    if (!read.Ok()) {
        error = read.error;
        return tiles;
    }
    for (const ModuleImage& image : ModuleImages(read.resources, false))
        tiles.push_back(TileFrom(image.image));
    return tiles;
}

// The first signature that matches decides, and that decoder's failure is final: no other reader
// is tried.
DecodeResult ReadPicture(Bytes file) {
    if (LooksLikeJpeg(file))
        return DecodeJpegFile(file);
    ByteView view(file);
    if (view.Matches(0, "BM", 2))
        return DecodeBmpFile(file);
    if (auto icon = ReadIconFile(file)) {
        // The largest image, as a picture of the file.
        std::size_t best = 0;
        // Strictly greater, so the first of equal areas wins: 16 x 16, 32 x 32, 32 x 32 give best
        // = 1.
        for (std::size_t i = 1; i < icon->entries.size(); ++i)
            if (icon->entries[i].width * icon->entries[i].height >
                icon->entries[best].width * icon->entries[best].height)
                best = i;
        return DecodeIconFileImage(*icon, best);
    }
    return {ImageError::Unsupported, {}};
}

std::string TileStatusText(int n, int m, const PreviewTile* tile) {
    std::string text = " Icon " + std::to_string(n) + " out of " + std::to_string(m);
    if (!tile)
        return text;
    text += "  " + std::to_string(tile->width) + " x " + std::to_string(tile->height);
    // Depth 32 is tested before the count. Otherwise a count of 256 is still written as a number,
    // and 257 or more becomes "16M".
    if (tile->bitCount == 32)
        text += " x 16M (32 bit XP)";
    else if (tile->colourCount > 256)
        text += " x 16M";
    else
        text += " x " + std::to_string(tile->colourCount);
    return text;
}

} // namespace lv::formats
