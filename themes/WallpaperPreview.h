// The mock desktop's wallpaper: the picture file decoded once when it is chosen, the
// preview frame composed once per picture, style or background colour, and every paint a
// single copy of that frame, so repaints neither decode again nor flicker.
#pragma once

#include "base/Handles.h"
#include "formats/Image.h"
#include "themes/ThemeFields.h"

#include <windows.h>

#include <string>

namespace lv {

class WallpaperPreview {
public:
    // Reads the picture (".bmp", JPEG or icon, told by its first bytes). False when the
    // file cannot be read or decoded: the preview keeps what it showed.
    bool Load(const std::wstring& path);
    bool HasPicture() const { return picture_.width > 0; }
    int PictureWidth() const { return picture_.width; }
    int PictureHeight() const { return picture_.height; }

    void SetStyle(TWallpaperStyle style);
    TWallpaperStyle Style() const { return style_; }
    // The desktop colour shown where no picture covers the area.
    void SetBackground(COLORREF colour);

    // Copies the preview area into dc with its top-left corner at x, y. Without a picture
    // the area shows the background colour.
    void Paint(HDC dc, int x, int y);
    // The composed frame (the area's pixels), for tests and benchmarks.
    const formats::Image& Frame();

private:
    void Compose();

    formats::Image picture_;
    formats::Image scaled_; // the picture scaled to the area, made on the first Stretch
    TWallpaperStyle style_ = TWallpaperStyle::wlpsCenter;
    std::uint32_t background_ = 0xFF000000u;
    bool composed_ = false;
    formats::Image frame_;
    UniqueBitmap frameBitmap_;
};

} // namespace lv
