/*
 * Places preview tiles row by row and words the status line. The three layouts put a tile down
 * first and test for the row's end afterwards, so a row has at least one tile however narrow the
 * panel is. Boxes come back in input order, which lets the caller match them to tiles by index.
 */
#include "controls/picture/TileLayout.h"

#include <algorithm>

namespace lv {

std::vector<Box> LayOutIconTiles(int count, int panelWidth) {
    std::vector<Box> tiles;
    if (count <= 0)
        return tiles;
    tiles.reserve(static_cast<std::size_t>(count));
    int x = kTileMargin, y = kTileMargin;
    for (int i = 0; i < count; ++i) {
        tiles.push_back(Box{x, y, kIconTileSize, kIconTileSize});
        x += kIconTileStep;
        // In a panel 190 wide the limit is 140: tiles go at 10, 50, 90 and 130, then x is 170 and
        // a new row starts.
        if (x >= panelWidth - kIconTileWrap) {
            x = kTileMargin;
            y += kIconTileStep;
        }
    }
    return tiles;
}

std::vector<Box> LayOutImageTiles(const std::vector<Extent>& images, int panelWidth) {
    std::vector<Box> tiles;
    tiles.reserve(images.size());
    int x = kTileMargin, y = kTileMargin;
    for (const Extent& image : images) {
        const int w = std::max(image.width, 0), h = std::max(image.height, 0);
        tiles.push_back(Box{x, y, w + 2 * kTileFrame, h + 2 * kTileFrame});
        x += w + 2 * kTileFrame + kImageTileGap;
        // The width of the image just placed sets the limit, not that of the next. With 32-pixel
        // images in a panel 190 wide, x runs 10, 54, 98, and then 142 passes 140: three to a row.
        if (x >= panelWidth - (w + kImageTileWrap)) {
            x = kTileMargin;
            y += h + kImageTileGap;
        }
    }
    return tiles;
}

std::vector<Box> LayOutActualSizeTiles(const std::vector<Extent>& images, int panelWidth) {
    int largestWidth = 0, largestHeight = 0;
    for (const Extent& image : images) {
        largestWidth = std::max(largestWidth, image.width);
        largestHeight = std::max(largestHeight, image.height);
    }
    std::vector<Box> tiles;
    tiles.reserve(images.size());
    int x = kTileMargin, y = kTileMargin;
    for (std::size_t i = 0; i < images.size(); ++i) {
        tiles.push_back(Box{x, y, largestWidth + 2 * kTileFrame, largestHeight + 2 * kTileFrame});
        // The step does not count the frame: 32-pixel images stand 40 apart in tiles 36 wide.
        x += largestWidth + kImageTileGap;
        if (x >= panelWidth - largestWidth - kImageTileWrap) {
            x = kTileMargin;
            y += largestHeight + kImageTileGap;
        }
    }
    return tiles;
}

Box IconPictureBox(const Box& tile) {
    return Box{tile.left + kTileFrame, tile.top + kTileFrame, kLargestIconSide, kLargestIconSide};
}

Box ImagePictureBox(const Box& tile, Extent image) {
    return Box{tile.left + kTileFrame, tile.top + kTileFrame, image.width, image.height};
}

std::wstring TileStatusText(int number, int count, const std::optional<TileImageInfo>& image) {
    std::wstring text = L" Icon " + std::to_wstring(number + 1) + L" out of " + std::to_wstring(count);
    if (!image)
        return text;
    text += L"  " + std::to_wstring(image->width) + L" x " + std::to_wstring(image->height);
    // Tested before the colour count, so a 32-bit image gets this text whatever its count is.
    if (image->bitCount == 32)
        text += L" x 16M (32 bit XP)";
    else if (image->colours > 256)
        text += L" x 16M";
    else
        text += L" x " + std::to_wstring(image->colours);
    return text;
}

int TilesHeight(const std::vector<Box>& tiles) {
    int bottom = 0;
    // With mixed image heights the last tile need not reach lowest, so all are compared; an empty
    // list gives 0.
    for (const Box& tile : tiles)
        bottom = std::max(bottom, tile.Bottom());
    return bottom;
}

} // namespace lv
