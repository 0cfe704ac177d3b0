#include "controls/picture/PreviewContent.h"

#include "controls/picture/PictureFiles.h"
#include "formats/FileKind.h"
#include "formats/FileReader.h"
#include "formats/ModuleResources.h"

#include <algorithm>
#include <map>

namespace lv {

namespace {

using formats::PreviewImage;

std::vector<PreviewTile> ToTiles(const std::vector<PreviewImage>& images, TileKind kind, bool withInfo) {
    std::vector<PreviewTile> tiles;
    tiles.reserve(images.size());
    for (const PreviewImage& image : images) {
        PreviewTile tile;
        tile.kind = kind;
        tile.source = image.image;
        tile.shown = kind == TileKind::Icon ? Extent{kLargestIconSide, kLargestIconSide}
                                            : Extent{image.shownWidth, image.shownHeight};
        tile.icon = image.icon;
        if (withInfo)
            tile.info = TileImageInfo{image.width, image.height, image.bitCount, image.colours};
        tiles.push_back(std::move(tile));
    }
    return tiles;
}

void Load(const std::wstring& path, PreviewContent& content) {
    const std::wstring extension = formats::UpperExtension(path);
    formats::FileReader file(path);
    std::vector<std::uint8_t> bytes;
    // The kind is decided from the first bytes; the file is read whole only when they fit.
    if (!file.Read(0, std::min<std::uint64_t>(file.Stamp().size, formats::kKindBytes), bytes)) {
        content.error = path.empty() ? formats::kErrorNoFileName : formats::kErrorCannotOpen;
        return;
    }
    if (!formats::ContentFitsPreview(content.kind, formats::KindOfFile(bytes))) {
        if (content.kind == PreviewKind::IconSource)
            content.error = formats::kErrorInvalidImage; // not even "MZ"
        return;
    }
    if (content.kind == PreviewKind::Picture) {
        content.picture = LoadPictureFile(path);
        return;
    }
    if (file.Stamp().size > formats::kMaxPreviewFileBytes || !file.Read(0, file.Stamp().size, bytes)) {
        content.error = formats::kErrorCannotOpen;
        return;
    }
    content.path = path;
    content.stamp = file.Stamp();
    const bool library = formats::IsIconLibraryExtension(extension);
    const bool nil = extension == L".NIL";
    switch (content.kind) {
    case PreviewKind::AnimatedCursor:
        // Frames report their number only.
        content.tiles = ToTiles(formats::ReadImageTiles(bytes, content.kind), TileKind::Image, false);
        break;
    case PreviewKind::IconFile:
        content.tiles = ToTiles(formats::ReadImageTiles(bytes, content.kind), TileKind::Image, true);
        break;
    case PreviewKind::IconSource:
        if (content.actualSize)
            content.tiles = ToTiles(formats::ReadActualSizeTiles(bytes, library, nil, content.error),
                                    TileKind::Image, true);
        else
            content.tiles =
                ToTiles(formats::ReadIconTiles(bytes, library, nil, content.error), TileKind::Icon, false);
        break;
    case PreviewKind::Picture:
        break;
    }
}

} // namespace

PreviewContent LoadPreview(const std::wstring& path, bool actualSize, int panelWidth) {
    PreviewContent content;
    content.kind = formats::PreviewKindOf(formats::UpperExtension(path));
    // Cleared for the other kinds, so the choice between the two image layouts can rest on this
    // flag alone.
    content.actualSize = actualSize && content.kind == PreviewKind::IconSource;
    try {
        Load(path, content);
        LayOutPreview(content, panelWidth);
    } catch (...) {
        // Memory that ran out, or anything else a reader threw: the preview shows nothing.
        PreviewContent empty;
        // Fresh content drops tiles already built and any error text. The two fields carried over
        // let a later LayOutPreview pick the same rule.
        empty.kind = content.kind;
        empty.actualSize = content.actualSize;
        content = std::move(empty);
    }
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
            images.push_back(tile.shown);
        boxes = content.actualSize ? LayOutActualSizeTiles(images, panelWidth)
                                   : LayOutImageTiles(images, panelWidth);
    }
    for (std::size_t i = 0; i < content.tiles.size() && i < boxes.size(); ++i)
        content.tiles[i].box = boxes[i];
}

} // namespace lv
