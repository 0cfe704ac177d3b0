// The wallpaper style box of the theme page, worked out from what Windows stores. Pure
// logic, no window code.
#pragma once

#include <optional>

namespace lv {

// Items of the wallpaper style box.
enum WallpaperStyleItem { kStyleTile = 0, kStyleCenter = 1, kStyleStretch = 2 };

// "Center"; "Tile" when TileWallpaper is 1, else "Stretch" when WallpaperStyle is 2;
// "Tile" when either could not be read.
int WallpaperStyleItemFor(std::optional<int> tileWallpaper, std::optional<int> wallpaperStyle);

} // namespace lv
