// The mock desktop's wallpaper: the picture file read once when it is chosen, the
// preview frame composed once per picture, style or background colour, and every paint a
// single copy of that frame, so repaints neither decode again nor flicker.
//
// A JPEG picture is decoded only as far as a style needs it, once for each: Stretch
// reduced (libjpeg decodes it at 1/2 to 1/8 of its size, still larger than the area),
// Tile and Center only the region the area shows, at full scale.
#pragma once

#include "base/Handles.h"
#include "controls/DialogSizing.h"
#include "formats/Image.h"
#include "themes/ThemeFields.h"

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

namespace lv {

class WallpaperPreview {
public:
    // Reads the picture (".bmp", JPEG or icon, told by its first bytes). False when the
    // file cannot be read or decoded: the preview keeps what it showed.
    bool Load(const std::wstring& path);
    bool HasPicture() const { return width_ > 0; }
    int PictureWidth() const { return width_; }
    int PictureHeight() const { return height_; }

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
    // The pixels of `region` of the picture at full scale, decoded when not at hand.
    void EnsureRegion(const Box& region);
    // The picture scaled to the area, from a reduced decode for a JPEG picture.
    void EnsureScaled();

    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> jpeg_; // a JPEG picture not yet decoded whole
    formats::Image reduced_;         // the whole picture, reduced for Stretch
    formats::Image part_;            // the picture at full scale: the region partBox_
    Box partBox_;
    formats::Image scaled_; // the picture scaled to the area, made on the first Stretch
    TWallpaperStyle style_ = TWallpaperStyle::wlpsCenter;
    std::uint32_t background_ = 0xFF000000u;
    bool composed_ = false;
    formats::Image frame_;
    UniqueBitmap frameBitmap_;
};

} // namespace lv
