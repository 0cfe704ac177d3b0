// The wallpaper style box's choice, checked directly.
#include "themes/WallpaperStyle.h"

#include <gtest/gtest.h>

namespace {

TEST(WallpaperStyle, FromTheStoredValues) {
    using lv::WallpaperStyleItemFor;
    EXPECT_EQ(WallpaperStyleItemFor(0, 0), lv::kStyleCenter);
    EXPECT_EQ(WallpaperStyleItemFor(1, 0), lv::kStyleTile);
    // The tile value is decided first, so a style value of 2 beside it does not give stretch.
    EXPECT_EQ(WallpaperStyleItemFor(1, 2), lv::kStyleTile);
    EXPECT_EQ(WallpaperStyleItemFor(0, 2), lv::kStyleStretch);
    // Either value missing gives tile, though a 0 in its place would give centre.
    EXPECT_EQ(WallpaperStyleItemFor(std::nullopt, 0), lv::kStyleTile);
    EXPECT_EQ(WallpaperStyleItemFor(0, std::nullopt), lv::kStyleTile);
}

} // namespace
