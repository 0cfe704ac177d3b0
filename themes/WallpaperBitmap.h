// A theme's JPEG wallpaper as the 256-colour Windows bitmap the desktop shows.
#pragma once

#include <string>

namespace lv {

enum class WallpaperConversion {
    Written,  // the bitmap file now holds the picture
    NotAJpeg, // the source is not a JPEG picture libjpeg can decode: nothing was written
};

// Decodes the JPEG file at source to at most 256 colours and saves it at target as an
// 8-bit ".bmp" file, replacing any file there. A source that cannot be read raises
// FileError "Cannot open file "<source>""; a target that cannot be written raises
// FileError "Unable to write to <target>".
WallpaperConversion MakeWallpaperBitmap(const std::wstring& source, const std::wstring& target);

} // namespace lv
