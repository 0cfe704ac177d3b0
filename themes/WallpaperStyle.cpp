/*
 * Maps two optional stored numbers to a style box item: a missing one decides first, then tiling
 * beats stretching.
 */
#include "themes/WallpaperStyle.h"

namespace lv {

int WallpaperStyleItemFor(std::optional<int> tileWallpaper, std::optional<int> wallpaperStyle) {
    if (!tileWallpaper || !wallpaperStyle)
        return kStyleTile;
    if (*tileWallpaper == 1)
        return kStyleTile;
    if (*wallpaperStyle == 2)
        return kStyleStretch;
    return kStyleCenter;
}

} // namespace lv
