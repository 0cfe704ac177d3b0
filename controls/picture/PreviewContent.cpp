#include "controls/picture/PreviewContent.h"

#include "controls/picture/PictureFiles.h"
#include "formats/FileBytes.h"
#include "formats/FileKind.h"
#include "formats/ModuleResources.h"
#include "formats/PngImages.h"

#include <map>

namespace lv {

namespace {

using formats::PreviewImage;

// Pixels multiplied by their alpha, as AlphaBlend takes them.
std::shared_ptr<const formats::Image> Premultiplied(const std::shared_ptr<const formats::Image>& image) {
    if (!image)
        return nullptr;
    auto out = std::make_shared<formats::Image>(*image);
    for (std::uint32_t& p : out->pixels) {
        const std::uint32_t a = p >> 24;
        const std::uint32_t r = ((p >> 16) & 0xFF) * a / 255, g = ((p >> 8) & 0xFF) * a / 255,
                            b = (p & 0xFF) * a / 255;
        p = (a << 24) | (r << 16) | (g << 8) | b;
    }
    return out;
}

std::vector<PreviewTile> ToTiles(const std::vector<PreviewImage>& images, TileKind kind, bool withInfo) {
    std::vector<PreviewTile> tiles;
    tiles.reserve(images.size());
    // Tiles that share one picture share its premultiplied copy too, wherever they stand:
    // a file whose entries name a few images in turn would otherwise hold a copy per tile.
    std::map<const formats::Image*, std::shared_ptr<const formats::Image>> ready;
    for (const PreviewImage& image : images) {
        PreviewTile tile;
        tile.kind = kind;
        if (image.picture) {
            auto [at, added] = ready.try_emplace(image.picture.get());
            if (added)
                at->second = Premultiplied(image.picture);
            tile.picture = at->second;
        }
        tile.image = kind == TileKind::Icon ? Extent{kLargestIconSide, kLargestIconSide}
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
    std::vector<std::uint8_t> bytes;
    std::uint64_t size = 0;
    // The kind is decided from the first bytes; the file is read whole only when they fit.
    if (!formats::ReadFileHead(path, formats::kKindBytes, bytes, size)) {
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
    if (!formats::ReadFileBytes(path, bytes, content.error))
        return;
    const formats::IconDecoder decode = [](formats::Bytes image, int maxSide) {
        return formats::DecodeIconImageWithSystem(image, maxSide);
    };
    const bool library = formats::IsIconLibraryExtension(extension);
    const bool nil = extension == L".NIL";
    switch (content.kind) {
    case PreviewKind::AnimatedCursor:
        // Frames report their number only.
        content.tiles = ToTiles(formats::ReadImageTiles(bytes, content.kind, decode), TileKind::Image, false);
        break;
    case PreviewKind::IconFile:
        content.tiles = ToTiles(formats::ReadImageTiles(bytes, content.kind, decode), TileKind::Image, true);
        break;
    case PreviewKind::IconSource:
        if (content.actualSize)
            content.tiles = ToTiles(formats::ReadActualSizeTiles(bytes, library, nil, decode, content.error),
                                    TileKind::Image, true);
        else
            content.tiles = ToTiles(formats::ReadIconTiles(bytes, library, nil, decode, content.error),
                                    TileKind::Icon, false);
        break;
    case PreviewKind::Picture:
        break;
    }
}

} // namespace

PreviewContent LoadPreview(const std::wstring& path, bool actualSize, int panelWidth) {
    PreviewContent content;
    content.kind = formats::PreviewKindOf(formats::UpperExtension(path));
    content.actualSize = actualSize && content.kind == PreviewKind::IconSource;
    try {
        Load(path, content);
        LayOutPreview(content, panelWidth);
    } catch (...) {
        // Memory that ran out, or anything else a reader threw: the preview shows nothing.
        PreviewContent empty;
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
            images.push_back(tile.image);
        boxes = content.actualSize ? LayOutActualSizeTiles(images, panelWidth)
                                   : LayOutImageTiles(images, panelWidth);
    }
    for (std::size_t i = 0; i < content.tiles.size() && i < boxes.size(); ++i)
        content.tiles[i].box = boxes[i];
}

} // namespace lv
