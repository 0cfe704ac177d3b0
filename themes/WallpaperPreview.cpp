/*
 * Keeps one wallpaper picture and draws it as the preview frame, doing the costly work only when
 * it is needed. Load takes over the picture and drops the old results; SetStyle and SetBackground
 * merely mark the frame as stale. Frame and Paint both go through Compose, which decodes or scales
 * what the current style needs, then rebuilds the frame and its bitmap. A JPEG stays compressed in
 * memory and is decoded by region or at reduced size, while other pictures are held whole.
 */
#include "themes/WallpaperPreview.h"

#include "formats/ImageHandles.h"
#include "formats/JpegFile.h"
#include "formats/BmpFile.h"
#include "formats/FileBytes.h"
#include "formats/FileKind.h"
#include "formats/Preview.h"
#include "themes/WallpaperLayout.h"

namespace lv {

namespace {

bool Covers(const Box& outer, const Box& inner) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.Right() <= outer.Right() &&
           inner.Bottom() <= outer.Bottom();
}

} // namespace

bool WallpaperPreview::Load(const std::wstring& path) {
    std::vector<std::uint8_t> bytes;
    std::string error;
    // Every failure returns before a member is changed, so the previous picture stays loaded.
    if (!formats::ReadFileBytes(path, bytes, error))
        return false;
    if (formats::LooksLikeJpeg(bytes)) {
        // The header and the first row tell the size and refuse what is no JPEG picture;
        // the rest is decoded as the styles need it.
        formats::JpegSize size;
        formats::DecodeResult first = formats::DecodeJpegRegion(bytes, {0, 0, 1, 1}, &size);
        if (first.error != formats::ImageError::None)
            return false;
        width_ = size.width;
        height_ = size.height;
        jpeg_ = std::move(bytes);
        reduced_ = formats::Image{};
        part_ = formats::Image{};
    } else {
        // A bitmap keeps its own size, which the Tile and Center geometry needs; anything
        // else the preview reads (an icon) is small.
        formats::DecodeResult decoded = formats::KindOfFile(bytes) == formats::FileKind::Bitmap
                                            ? formats::DecodeBmpFile(bytes)
                                            : formats::ReadPreviewPicture(bytes);
        if (decoded.error != formats::ImageError::None)
            return false;
        width_ = decoded.image.width;
        height_ = decoded.image.height;
        part_ = std::move(decoded.image);
        reduced_ = formats::Image{};
        // An empty jpeg_ marks a picture held whole, which EnsureRegion and EnsureScaled rely on.
        jpeg_.clear();
    }
    // For a JPEG no pixels are held yet, so the box is empty until EnsureRegion decodes a region.
    partBox_ = part_.pixels.empty() ? Box{} : Box{0, 0, width_, height_};
    scaled_ = formats::Image{};
    composed_ = false;
    return true;
}

void WallpaperPreview::SetStyle(TWallpaperStyle style) {
    // Setting the same style again keeps the finished frame.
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

void WallpaperPreview::EnsureRegion(const Box& region) {
    // The part is reused while it covers the region, so switching back to a style that shows less
    // of the picture needs no new decoding.
    if (jpeg_.empty() || (!part_.pixels.empty() && Covers(partBox_, region)))
        return;
    formats::DecodeResult decoded =
        formats::DecodeJpegRegion(jpeg_, {region.left, region.top, region.width, region.height});
    // On failure the earlier part and its box stay together, so they still describe the same
    // pixels.
    if (decoded.error != formats::ImageError::None)
        return;
    part_ = std::move(decoded.image);
    // The size comes from what was decoded, not from what was asked for, as ComposePreview steps
    // through the pixels by it.
    partBox_ = {region.left, region.top, part_.width, part_.height};
}

void WallpaperPreview::EnsureScaled() {
    // The scaled picture depends on neither style nor background, so it lasts until the next Load.
    if (!scaled_.pixels.empty())
        return;
    if (!jpeg_.empty() && reduced_.pixels.empty()) {
        formats::JpegSize size;
        formats::DecodeResult reduced =
            formats::DecodeJpegReduced(jpeg_, kPreviewArea.width, kPreviewArea.height, size);
        if (reduced.error != formats::ImageError::None)
            return;
        reduced_ = std::move(reduced.image);
    }
    // A picture held whole (not a JPEG one) is scaled from its own pixels.
    const bool whole = partBox_ == Box{0, 0, width_, height_};
    scaled_ = ScaleImage(reduced_.pixels.empty() && whole ? part_ : reduced_, kPreviewArea.width,
                         kPreviewArea.height);
}

void WallpaperPreview::Compose() {
    if (composed_)
        return;
    // Must come before ComposePreview, which only copies the pixels it is given. Stretch works
    // from the scaled picture, the other styles from the region they show.
    if (HasPicture() && style_ == TWallpaperStyle::wlpsStretch)
        EnsureScaled();
    if (HasPicture() && style_ != TWallpaperStyle::wlpsStretch)
        EnsureRegion(PictureRegionShown(style_, width_, height_));
    frame_ = ComposePreview(PicturePart{&part_, partBox_, width_, height_}, scaled_, style_, background_);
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
    // Without a memory DC or a frame bitmap nothing is drawn.
    if (!source || !frameBitmap_)
        return;
    SelectInDc select(source.get(), frameBitmap_.get());
    BitBlt(dc, x, y, frame_.width, frame_.height, source.get(), 0, 0, SRCCOPY);
}

} // namespace lv
