// Where the mock desktop of the Desktop Themes page puts the wallpaper, and the finished
// preview frame: pure geometry and pixel copying, checked as tables without a window.
#pragma once

#include "controls/DialogSizing.h"
#include "formats/Image.h"
#include "themes/ThemeFields.h"

#include <cstdint>
#include <vector>

namespace lv {

// The preview area on the page: 389 x 297 with its top-left corner at 38,18.
inline constexpr Box kPreviewArea{38, 18, 389, 297};

struct WallpaperPlacement {
    // Stretch: the whole picture scaled to the one cell (the area). Otherwise each cell
    // holds the picture at its own size, cut off where it leaves the area.
    bool scaled = false;
    std::vector<Box> cells; // page coordinates
};

// Tile: a picture smaller than the area in either direction is repeated in a grid of
// w x h cells from the area's top-left corner, row by row, until the area is covered;
// a larger one shows its top-left part. Center: a smaller picture stands at its own
// size with its centre at the area's centre (left = 38 + 389 div 2 - w div 2, top = 18 +
// 297 div 2 - h div 2); a picture at least as large as the area in both directions shows
// its top-left part. Stretch: scaled to the whole area. Empty for an empty picture.
WallpaperPlacement PlaceWallpaper(TWallpaperStyle style, int width, int height);

// The part of a width x height picture the area shows (picture coordinates): the whole
// picture for Stretch, the bounding box of what the cells show otherwise.
Box PictureRegionShown(TWallpaperStyle style, int width, int height);

// A picture, or the part of it that was decoded: pixels holds the region `part` of a
// picture of width x height.
struct PicturePart {
    const formats::Image* pixels = nullptr;
    Box part;
    int width = 0;
    int height = 0;
};

// The picture scaled to width x height, each target pixel the average of the source
// pixels it covers (at least one), so a large photograph shrinks without shimmering.
formats::Image ScaleImage(const formats::Image& picture, int width, int height);

// The preview area as it is drawn: the background colour (a Bgra value) where no picture
// covers it, the picture placed as PlaceWallpaper says. For Stretch, `scaled` is the
// picture already scaled to the area. The part must hold PictureRegionShown.
formats::Image ComposePreview(const PicturePart& picture, const formats::Image& scaled, TWallpaperStyle style,
                              std::uint32_t background);

} // namespace lv
