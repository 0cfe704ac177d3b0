// Where the preview panel puts its tiles and what its status line says: pure arithmetic,
// checked as tables without a window.
#pragma once

#include "controls/DialogSizing.h"

#include <optional>
#include <string>
#include <vector>

namespace lv {

inline constexpr int kTileMargin = 10;      // the first tile's corner
inline constexpr int kIconTileSize = 36;    // one icon of a program or library
inline constexpr int kIconTileStep = 40;    // icon tiles: 36 plus a 4-pixel gap
inline constexpr int kIconTileWrap = 50;    // a row ends when x reaches width - 50
inline constexpr int kTileFrame = 2;        // the frame around a tile's picture
inline constexpr int kImageTileGap = 8;     // image tiles are 8 pixels apart
inline constexpr int kImageTileWrap = 18;   // a row ends when x reaches width - (w + 18)
inline constexpr int kLargestIconSide = 32; // larger icons are stretched into their tile

// Icon tiles of programs and libraries: 36 x 36 each, 40 apart, from (10, 10).
std::vector<Box> LayOutIconTiles(int count, int panelWidth);

// Image tiles (icon and cursor files, animated cursor frames): each image's own size
// plus 4; 8 apart; a row ends when x reaches the panel width minus (image width + 18),
// and the next starts lower by that image's height + 8.
std::vector<Box> LayOutImageTiles(const std::vector<Extent>& images, int panelWidth);

// Actual-size tiles: all as large as the largest image plus 4, placed on its grid.
std::vector<Box> LayOutActualSizeTiles(const std::vector<Extent>& images, int panelWidth);

// Where a tile's picture goes inside the tile: icons larger than 32 pixels are stretched
// into the 32 x 32 interior; images are drawn at their own size inside the frame.
Box IconPictureBox(const Box& tile);
Box ImagePictureBox(const Box& tile, Extent image);

// The size and depth an image tile reports.
struct TileImageInfo {
    int width = 0;
    int height = 0;
    int bitCount = 0;
    int colours = 0; // as the picture dialog counts them (IconColourCount)
};

// The status line after a click on tile `number` (from 0) of `count`: " Icon n out of m",
// followed for image tiles by the size and colours.
std::wstring TileStatusText(int number, int count, const std::optional<TileImageInfo>& image);

// The bottom of the lowest tile, for scrolling.
int TilesHeight(const std::vector<Box>& tiles);

} // namespace lv
