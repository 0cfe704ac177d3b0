/*
 * Turns the bytes of a file into preview tiles, and decodes a picture only when asked for one. The
 * extension chooses a kind, which can be checked against the recognised content before one of the
 * tile readers runs. These readers take sizes and depths from the image headers and store in each
 * tile where its image lies in the file, not its pixels. DecodeTilePicture later turns such image
 * bytes into pixels at the tile's shown size, while ReadPreviewPicture decodes a whole file as one
 * picture. No state is kept between calls, so a stored range has meaning only together with the
 * same file bytes.
 */
#include "formats/Preview.h"

#include "formats/AniFile.h"
#include "formats/BmpFile.h"
#include "formats/IconFile.h"
#include "formats/IconImage.h"
#include "formats/IconLibrary.h"
#include "formats/ImageScale.h"
#include "formats/JpegFile.h"
#include "formats/ModuleResources.h"

#include <map>

namespace lv::formats {

namespace {

// Matching is exact, so entries must be in upper case and include the dot.
constexpr std::wstring_view kIconSources[] = {L".ICL", L".NIL", L".CUL", L".EXE", L".DLL",
                                              L".CPL", L".VBX", L".OCX", L".DRV", L".SKL"};
// Each of these also stands in kIconSources. One added here alone would still be given the kind
// Picture by PreviewKindOf.
constexpr std::wstring_view kIconLibraries[] = {L".ICL", L".NIL", L".CUL"};

// A tile for the image bytes (a part of the file), its picture shown at most
// `shownSide` (0: its own size up to kMaxShownSide) on a side.
PreviewImage DescribeTile(Bytes file, Bytes image, int shownSide = 0) {
    PreviewImage tile;
    const IconImageInfo info = PeekIconImage(image);
    tile.width = info.width > 0 ? info.width : 0;
    tile.height = info.height > 0 ? info.height : 0;
    tile.bitCount = info.bitCount;
    tile.colours = IconColourCount(info.bitCount);
    // A fixed side wins over the image's own shape: with 32, a 16 x 16 and a 48 x 48 image are
    // both shown at 32 x 32.
    const Size2 shown =
        shownSide > 0 ? Size2{shownSide, shownSide} : FitWithin(tile.width, tile.height, kMaxShownSide);
    tile.shownWidth = shown.width;
    tile.shownHeight = shown.height;
    // An image with an unreadable or too large side keeps an empty range. Its tile still exists
    // and reports what the header gave, but has no bytes to decode.
    if (tile.width > 0 && tile.height > 0 && tile.width <= kMaxIconSide && tile.height <= kMaxIconSide)
        tile.image = RangeIn(file, image);
    return tile;
}

void AddIconFileTiles(Bytes file, std::vector<PreviewImage>& tiles) {
    const auto icons = ReadIconFile(file);
    if (!icons)
        return;
    // Entries with unreadable images still get a tile here, unlike the frames of an animated
    // cursor, so tiles stay in step with the directory entries.
    for (const IconDirEntry& entry : icons->entries) {
        if (tiles.size() >= kMaxPreviewTiles)
            return;
        tiles.push_back(DescribeTile(file, entry.image));
    }
}

// The groups of a program or library with each entry's image, in resource order.
struct SourceGroup {
    // Views of image bytes, not copies; RangeIn can place them only while they point into the
    // file's own buffer.
    std::vector<Bytes> images;
};

// Brings both sources to one shape, so the two tile readers need not know which they have. On
// failure the list is empty and error is set; a file that merely has no groups gives an empty list
// with an empty error.
std::vector<SourceGroup> ReadSourceGroups(Bytes file, bool iconLibrary, bool nil, std::string& error) {
    std::vector<SourceGroup> groups;
    error.clear();
    if (iconLibrary) {
        const auto library = ReadIconLibrary(file, nil);
        if (!library) {
            error = kErrorInvalidImage;
            return groups;
        }
        // Sized by the names, so a group without any image still takes its place and the groups
        // after it keep their numbers.
        groups.resize(library->groupNames.size());
        // Images refer to their group by index; one that points past the last group is dropped
        // rather than written out of bounds.
        for (const LibraryImage& image : library->images)
            if (image.group < groups.size())
                groups[image.group].images.push_back(image.image);
        return groups;
    }
    const ModuleReadResult module = ReadModuleResources(file);
    if (!module.Ok()) {
        error = module.error;
        return groups;
    }
    // Group entries refer to icons by number, so the icons are indexed once instead of searched
    // for each entry. When two icons share a number, emplace keeps the first.
    std::map<std::uint16_t, Bytes> icons;
    for (const ImageResource& icon : module.resources.icons)
        if (!icon.id.named)
            icons.emplace(icon.id.number, icon.bytes);
    for (const ResourceGroup& group : module.resources.iconGroups) {
        SourceGroup source;
        // An entry whose icon is absent or empty is skipped, but its group is added below even
        // when nothing is left in it: the position in the list is the icon index.
        for (const GroupEntry& entry : group.entries)
            if (auto found = icons.find(entry.id); found != icons.end() && !found->second.empty())
                source.images.push_back(found->second);
        groups.push_back(std::move(source));
    }
    return groups;
}

} // namespace

std::wstring UpperExtension(std::wstring_view path) {
    const std::size_t dot = path.find_last_of(L'.');
    const std::size_t slash = path.find_last_of(L"\\/");
    // A dot before the last separator belongs to a folder: in "C:\a.b\file" the dot is at 4 and
    // the separator at 6, so there is no extension.
    if (dot == std::wstring_view::npos || (slash != std::wstring_view::npos && dot < slash))
        return {};
    std::wstring extension(path.substr(dot));
    // Only a to z are changed, which keeps the result independent of the user's locale.
    for (wchar_t& c : extension)
        if (c >= L'a' && c <= L'z')
            c = static_cast<wchar_t>(c - L'a' + L'A');
    return extension;
}

// Lower-case input matches nothing and ends as Picture, so the extension has to pass through
// UpperExtension first.
PreviewKind PreviewKindOf(std::wstring_view upperExtension) {
    if (upperExtension == L".ANI")
        return PreviewKind::AnimatedCursor;
    if (upperExtension == L".ICO" || upperExtension == L".CUR")
        return PreviewKind::IconFile;
    for (std::wstring_view source : kIconSources)
        if (upperExtension == source)
            return PreviewKind::IconSource;
    return PreviewKind::Picture;
}

bool IsIconLibraryExtension(std::wstring_view upperExtension) {
    for (std::wstring_view library : kIconLibraries)
        if (upperExtension == library)
            return true;
    return false;
}

bool ContentFitsPreview(PreviewKind kind, FileKind content) {
    switch (kind) {
    case PreviewKind::AnimatedCursor:
        return content == FileKind::AnimatedCursor;
    case PreviewKind::IconFile:
        return content == FileKind::IconFile || content == FileKind::CursorFile;
    case PreviewKind::IconSource:
        return content == FileKind::Module;
    case PreviewKind::Picture:
        return content == FileKind::Bitmap || content == FileKind::Jpeg || content == FileKind::IconFile ||
               content == FileKind::CursorFile;
    }
    // Reached only by a value outside the enumeration; the switch has no default, so a compiler
    // can warn when a new kind is not handled.
    return false;
}

// Gives a part's offset and length within the file: a part of 40 bytes that starts 22 bytes in
// becomes {22, 40}. An empty part, or one that is not wholly inside the file's buffer, gives an
// empty range.
ByteRange RangeIn(Bytes file, Bytes part) {
    if (part.empty() || file.empty() || part.data() < file.data() ||
        part.data() + part.size() > file.data() + file.size())
        return {};
    return ByteRange{static_cast<std::uint64_t>(part.data() - file.data()), part.size()};
}

// The size limit is ignored by this decoder. Tiles are bounded earlier, as DescribeTile leaves the
// range empty when a header gives too large a side.
IconDecoder PureIconDecoder() {
    return [](Bytes image, int) { return DecodeIconImage(image); };
}

// Kinds other than IconFile and AnimatedCursor give no tiles.
std::vector<PreviewImage> ReadImageTiles(Bytes file, PreviewKind kind) {
    std::vector<PreviewImage> tiles;
    if (kind == PreviewKind::IconFile) {
        AddIconFileTiles(file, tiles);
    } else if (kind == PreviewKind::AnimatedCursor) {
        if (const auto ani = ReadAniFile(file, kMaxPreviewTiles))
            for (Bytes frame : ani->frames) {
                if (tiles.size() >= kMaxPreviewTiles)
                    break;
                // A frame that cannot be decoded is left out: a cut or damaged file shows
                // only what it really holds. The check reads headers and sizes only; the
                // frames are decoded when they are shown, as every tile is.
                const auto icons = ReadIconFile(frame);
                if (!icons || icons->entries.empty())
                    continue;
                const Bytes image = icons->entries.front().image;
                // A PNG image counts as usable here, since the decoder given to DecodeTilePicture
                // may be able to read it.
                const ImageError check = CheckIconImage(image);
                if (check != ImageError::None && check != ImageError::Png)
                    continue;
                PreviewImage tile = DescribeTile(file, image);
                // An empty range means the side was out of bounds or the bytes lie outside the
                // file, and such a frame is left out too.
                if (!tile.image.Empty())
                    tiles.push_back(tile);
            }
    }
    return tiles;
}

std::vector<PreviewImage> ReadIconTiles(Bytes file, bool iconLibrary, bool nil, std::string& error) {
    std::vector<PreviewImage> tiles;
    for (const SourceGroup& group : ReadSourceGroups(file, iconLibrary, nil, error)) {
        if (tiles.size() >= kMaxPreviewTiles)
            break;
        // Built in the same order as group.images, because the pick is an index used on both.
        std::vector<ImageChoice> choices;
        for (Bytes image : group.images) {
            const IconImageInfo info = PeekIconImage(image);
            choices.push_back({info.width, info.height, info.bitCount});
        }
        const auto pick = PickImageForSide(choices, kIconTileSide);
        // A group without a usable pick still gets a blank tile. Skipping it would shift the icon
        // number of each later tile.
        tiles.push_back(pick ? DescribeTile(file, group.images[*pick], kIconTileSide) : PreviewImage{});
        // One tile is added per group, so the tile's position is the icon index: the third group
        // gets 2.
        tiles.back().icon = static_cast<int>(tiles.size() - 1);
    }
    return tiles;
}

std::vector<PreviewImage> ReadActualSizeTiles(Bytes file, bool iconLibrary, bool nil, std::string& error) {
    std::vector<PreviewImage> tiles;
    int icon = 0;
    for (const SourceGroup& group : ReadSourceGroups(file, iconLibrary, nil, error)) {
        for (Bytes image : group.images) {
            if (tiles.size() >= kMaxPreviewTiles)
                return tiles;
            tiles.push_back(DescribeTile(file, image));
            tiles.back().icon = icon;
        }
        // Counted for groups without images as well, so the numbers agree with those of
        // ReadIconTiles.
        ++icon;
    }
    return tiles;
}

// Checks the shown size before any decoding, then decodes and scales to exactly that size. On
// failure the result carries an error and an empty image.
DecodeResult DecodeTilePicture(Bytes image, int shownWidth, int shownHeight, const IconDecoder& decode) {
    DecodeResult result{ImageError::TooLarge, {}};
    if (shownWidth <= 0 || shownHeight <= 0 || shownWidth > kMaxShownSide || shownHeight > kMaxShownSide)
        return result;
    result = decode(image, kMaxIconSide);
    // A decoder that reports success but returns an image without area is treated as damage, so
    // ScaleImage never gets a zero side from here.
    if (result.error != ImageError::None || result.image.width <= 0 || result.image.height <= 0) {
        if (result.error == ImageError::None)
            result.error = ImageError::Damaged;
        result.image = Image{};
        return result;
    }
    if (result.image.width != shownWidth || result.image.height != shownHeight)
        result.image = ScaleImage(result.image, shownWidth, shownHeight);
    return result;
}

DecodeResult ReadPreviewPicture(Bytes file) {
    // Stays the answer for content that is no picture, and for an icon file whose directory cannot
    // be read.
    DecodeResult result{ImageError::Unsupported, {}};
    switch (KindOfFile(file)) {
    case FileKind::Bitmap:
        result = DecodeBmpFile(file, kMaxPicturePreviewPixels);
        break;
    case FileKind::Jpeg:
        result = DecodeJpegForSide(file, kMaxShownPictureSide, kMaxPicturePreviewPixels);
        break;
    case FileKind::IconFile:
    case FileKind::CursorFile:
        if (const auto icon = ReadIconFile(file))
            result = DecodeIconFileImage(*icon, 0);
        break;
    default:
        break;
    }
    if (result.error != ImageError::None)
        return result;
    // The decoders bound pixels or aim at a side, but none is relied on for the final size: each
    // result passes this one limit.
    const Size2 kept = FitWithin(result.image.width, result.image.height, kMaxShownPictureSide);
    if (kept.width != result.image.width || kept.height != result.image.height)
        result.image = ScaleImage(result.image, kept.width, kept.height);
    return result;
}

} // namespace lv::formats
