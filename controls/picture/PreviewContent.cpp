#include "controls/picture/PreviewContent.h"

#include "formats/AniFile.h"
#include "formats/BmpFile.h"
#include "formats/IconFile.h"
#include "formats/IconImage.h"
#include "formats/IconLibrary.h"
#include "formats/FileBytes.h"
#include "formats/ImageHandles.h"
#include "formats/JpegFile.h"
#include "formats/ModuleResources.h"
#include "controls/picture/PictureFiles.h"

#include <shellapi.h>

#include <algorithm>

namespace lv {

namespace {

using formats::Bytes;

// One image of an icon, cursor, library or frame, decoded into a tile.
PreviewTile ImageTile(Bytes bytes, Extent fallback) {
    PreviewTile tile;
    tile.kind = TileKind::Image;
    const formats::IconImageInfo peek = formats::PeekIconImage(bytes);
    if (peek.error == formats::ImageError::None) {
        tile.image = Extent{peek.width, peek.height};
        tile.info =
            TileImageInfo{peek.width, peek.height, peek.bitCount, formats::IconColourCount(peek.bitCount)};
        const formats::DecodeResult decoded = formats::DecodeIconImage(bytes);
        if (decoded.error == formats::ImageError::None)
            tile.icon = formats::ImageToIcon(decoded.image);
        return tile;
    }
    tile.image = fallback;
    if (peek.error == formats::ImageError::Png) {
        // Compressed images are left to the system, which decodes them where it can.
        tile.info = TileImageInfo{fallback.width, fallback.height, 32, formats::IconColourCount(32)};
        tile.icon.reset(CreateIconFromResourceEx(const_cast<BYTE*>(bytes.data()),
                                                 static_cast<DWORD>(bytes.size()), TRUE, 0x00030000,
                                                 fallback.width, fallback.height, 0));
    }
    return tile;
}

Extent EntryExtent(int width, int height) {
    return Extent{width == 0 ? 256 : width, height == 0 ? 256 : height};
}

void LoadIconFileTiles(Bytes bytes, PreviewContent& content) {
    // Only a file that looks like an icon or cursor file gets tiles: a count whose low
    // byte is set, or a header beginning 1, 1.
    const formats::ByteView view(bytes);
    const auto countLow = view.U8(4), first = view.U8(0), second = view.U8(1);
    if (!countLow || !first || !second)
        return;
    if (*countLow == 0 && !(*first == 1 && *second == 1))
        return;
    const auto file = formats::ReadIconFile(bytes);
    if (!file)
        return;
    for (const formats::IconDirEntry& entry : file->entries) {
        if (content.tiles.size() >= kMaxPreviewTiles)
            break;
        content.tiles.push_back(ImageTile(entry.image, EntryExtent(entry.width, entry.height)));
    }
}

void LoadAniTiles(Bytes bytes, PreviewContent& content) {
    const auto ani = formats::ReadAniFile(bytes);
    if (!ani)
        return;
    for (const formats::Bytes& frame : ani->frames) {
        if (content.tiles.size() >= kMaxPreviewTiles)
            break;
        // A frame that cannot be decoded is left out: a cut or damaged file shows only
        // what it really holds.
        const auto file = formats::ReadIconFile(frame);
        if (!file || file->entries.empty())
            continue;
        const formats::IconDirEntry& entry = file->entries.front();
        PreviewTile tile = ImageTile(entry.image, EntryExtent(entry.width, entry.height));
        if (!tile.icon)
            continue;
        tile.info.reset(); // frames report their number only
        content.tiles.push_back(std::move(tile));
    }
}

// Every icon of a program or library through the shell's extraction, in one call.
void LoadIconTiles(const std::wstring& path, PreviewContent& content) {
    const UINT count = ExtractIconExW(path.c_str(), -1, nullptr, nullptr, 0);
    if (count == 0 || count == UINT_MAX)
        return;
    const UINT wanted = static_cast<UINT>(std::min<std::size_t>(count, kMaxPreviewTiles));
    std::vector<HICON> icons(wanted, nullptr);
    // All icons in one call; any the call left empty are asked for one by one (under Wine 8
    // the batch call on a resource-only library gave empty handles).
    const UINT got = ExtractIconExW(path.c_str(), 0, icons.data(), nullptr, wanted);
    content.tiles.reserve(wanted);
    for (UINT i = 0; i < wanted; ++i) {
        PreviewTile tile;
        tile.kind = TileKind::Icon;
        if (got != UINT_MAX && icons[i])
            tile.icon.reset(icons[i]);
        else if (ExtractIconExW(path.c_str(), static_cast<int>(i), &icons[i], nullptr, 1) == 1)
            tile.icon.reset(icons[i]);
        tile.image = Extent{kLargestIconSide, kLargestIconSide};
        content.tiles.push_back(std::move(tile));
    }
}

void LoadActualSizeTiles(const std::wstring& path, const std::wstring& extension, PreviewContent& content) {
    std::vector<std::uint8_t> bytes;
    if (!formats::ReadFileBytes(path, bytes, content.error))
        return;
    if (IsIconLibraryExtension(extension)) {
        const auto library = formats::ReadIconLibrary(bytes, extension == L".NIL");
        if (!library) {
            content.error = formats::kErrorInvalidImage;
            return;
        }
        for (const formats::LibraryImage& image : library->images) {
            if (content.tiles.size() >= kMaxPreviewTiles)
                break;
            content.tiles.push_back(
                ImageTile(image.image, EntryExtent(image.entry.width, image.entry.height)));
        }
        return;
    }
    const formats::ModuleReadResult module = formats::ReadModuleResources(bytes);
    if (!module.Ok()) {
        content.error = module.error;
        return;
    }
    for (const formats::ModuleImage& image : formats::ModuleImages(module.resources, false)) {
        if (content.tiles.size() >= kMaxPreviewTiles)
            break;
        content.tiles.push_back(ImageTile(image.image, EntryExtent(image.entry.width, image.entry.height)));
    }
}

} // namespace

PreviewContent LoadPreview(const std::wstring& path, bool actualSize, int panelWidth) {
    PreviewContent content;
    const std::wstring extension = UpperExtension(path);
    content.kind = PreviewKindOf(extension);
    content.actualSize = actualSize && content.kind == PreviewKind::IconSource;
    switch (content.kind) {
    case PreviewKind::AnimatedCursor:
    case PreviewKind::IconFile: {
        std::vector<std::uint8_t> bytes;
        if (!formats::ReadFileBytes(path, bytes, content.error))
            break;
        if (content.kind == PreviewKind::AnimatedCursor)
            LoadAniTiles(bytes, content);
        else
            LoadIconFileTiles(bytes, content);
        break;
    }
    case PreviewKind::IconSource:
        if (content.actualSize)
            LoadActualSizeTiles(path, extension, content);
        else
            LoadIconTiles(path, content);
        break;
    case PreviewKind::Picture:
        content.picture = LoadPictureFile(path);
        break;
    }
    LayOutPreview(content, panelWidth);
    return content;
}

void LayOutPreview(PreviewContent& content, int panelWidth) {
    std::vector<Box> boxes;
    if (content.kind == PreviewKind::IconSource && !content.actualSize) {
        boxes = LayOutIconTiles(static_cast<int>(content.tiles.size()), panelWidth);
    } else {
        std::vector<Extent> images;
        images.reserve(content.tiles.size());
        for (const PreviewTile& tile : content.tiles)
            images.push_back(tile.image);
        boxes = content.actualSize ? LayOutActualSizeTiles(images, panelWidth)
                                   : LayOutImageTiles(images, panelWidth);
    }
    for (std::size_t i = 0; i < content.tiles.size() && i < boxes.size(); ++i)
        content.tiles[i].box = boxes[i];
}

} // namespace lv
