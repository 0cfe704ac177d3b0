#include "themes/WallpaperPreview.h"

#include "formats/ImageHandles.h"
#include "formats/PreviewFiles.h"
#include "themes/WallpaperLayout.h"

#include <vector>

namespace lv {

bool WallpaperPreview::Load(const std::wstring& path) {
    std::vector<std::uint8_t> bytes;
    std::string error;
    if (!formats::ReadFileBytes(path, bytes, error))
        return false;
    formats::DecodeResult decoded = formats::ReadPicture(bytes);
    if (decoded.error != formats::ImageError::None)
        return false;
    picture_ = std::move(decoded.image);
    scaled_ = formats::Image{};
    composed_ = false;
    return true;
}

void WallpaperPreview::SetStyle(TWallpaperStyle style) {
    if (style != style_)
        composed_ = false;
    style_ = style;
}

void WallpaperPreview::SetBackground(COLORREF colour) {
    const std::uint32_t bgra = formats::Bgra(GetRValue(colour), GetGValue(colour), GetBValue(colour));
    if (bgra != background_)
        composed_ = false;
    background_ = bgra;
}

void WallpaperPreview::Compose() {
    if (composed_)
        return;
    if (style_ == TWallpaperStyle::wlpsStretch && scaled_.pixels.empty() && HasPicture())
        scaled_ = ScaleImage(picture_, kPreviewArea.width, kPreviewArea.height);
    frame_ = ComposePreview(picture_, scaled_, style_, background_);
    frameBitmap_ = formats::ImageToBitmap(frame_);
    composed_ = true;
}

const formats::Image& WallpaperPreview::Frame() {
    Compose();
    return frame_;
}

void WallpaperPreview::Paint(HDC dc, int x, int y) {
    Compose();
    MemoryDc source(CreateCompatibleDC(dc));
    if (!source || !frameBitmap_)
        return;
    SelectInDc select(source.get(), frameBitmap_.get());
    BitBlt(dc, x, y, frame_.width, frame_.height, source.get(), 0, 0, SRCCOPY);
}

} // namespace lv
