/*
 * Moves pictures between Image and GDI handles in both directions. Going out, the pixels are
 * copied into a DIB section, and an icon is built from that bitmap plus a 1-bit mask made here.
 * Coming back, the icon's bitmaps are read as 32-bit pixels, and the mask supplies the alpha if
 * the icon has none. Failures give an empty handle or an empty Image, and owners release the GDI
 * objects on early returns.
 */
#include "formats/ImageHandles.h"

#include <cstring>

namespace lv::formats {

namespace {

// The pixel count has to match the size exactly, because ImageToBitmap copies by count into a
// section sized by width and height.
bool Drawable(const Image& image) {
    return image.width > 0 && image.height > 0 &&
           image.pixels.size() == static_cast<std::size_t>(image.width) * image.height;
}

} // namespace

BITMAPINFO TopDown32BitInfo(int width, int height) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height; // top row first
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    return info;
}

UniqueBitmap ImageToBitmap(const Image& image) {
    if (!Drawable(image))
        return {};
    BITMAPINFO info = TopDown32BitInfo(image.width, image.height);
    void* bits = nullptr;
    UniqueBitmap bitmap(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!bitmap || !bits)
        return {};
    std::memcpy(bits, image.pixels.data(), image.pixels.size() * sizeof(std::uint32_t));
    GdiFlush();
    return bitmap;
}

UniqueIcon ImageToIcon(const Image& image, bool isCursor, int hotspotX, int hotspotY) {
    // This also turns away an image whose pixel count does not fit its size, which the indexes in
    // the mask loop rely on.
    UniqueBitmap colour = ImageToBitmap(image);
    if (!colour)
        return {};
    // The mask as a monochrome bitmap: rows of 16-bit words, top row first, 1 = transparent.
    const int stride = ((image.width + 15) / 16) * 2;
    // A width of 16 takes 2 bytes a row, a width of 17 takes (32 / 16) * 2 = 4. The buffer starts
    // as all opaque.
    std::vector<std::uint8_t> maskBits(static_cast<std::size_t>(stride) * image.height, 0);
    const bool haveMask = image.mask.size() == image.pixels.size();
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            std::size_t i = static_cast<std::size_t>(y) * image.width + x;
            bool set = haveMask ? image.mask[i] != 0 : (image.pixels[i] >> 24) == 0;
            // Bits run from the high end: x = 10 lands in byte 1 as 0x80 >> 2 = 0x20.
            if (set)
                maskBits[static_cast<std::size_t>(y) * stride + (x >> 3)] |=
                    static_cast<std::uint8_t>(0x80 >> (x & 7));
        }
    UniqueBitmap mask(CreateBitmap(image.width, image.height, 1, 1, maskBits.data()));
    if (!mask)
        return {};
    ICONINFO info{};
    info.fIcon = isCursor ? FALSE : TRUE;
    info.xHotspot = static_cast<DWORD>(hotspotX);
    info.yHotspot = static_cast<DWORD>(hotspotY);
    info.hbmMask = mask.get();
    info.hbmColor = colour.get();
    // The system copies both bitmaps; the owners free ours.
    return UniqueIcon(CreateIconIndirect(&info));
}

namespace {

// The bitmap's pixels as top-down 32-bit values; empty on failure.
std::vector<std::uint32_t> ReadPixels(HBITMAP bitmap, int width, int height) {
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height);
    BITMAPINFO info = TopDown32BitInfo(width, height);
    WindowDc screen(nullptr);
    if (!screen || GetDIBits(screen.get(), bitmap, 0, static_cast<UINT>(height), pixels.data(), &info,
                             DIB_RGB_COLORS) == 0)
        pixels.clear();
    return pixels;
}

} // namespace

Image ImageFromIcon(HICON icon, int maxSide) {
    ICONINFO info{};
    if (!icon || !GetIconInfo(icon, &info))
        return {};
    // GetIconInfo creates both bitmaps for the caller to delete, so they get owners before a later
    // check can return.
    UniqueBitmap colour(info.hbmColor);
    UniqueBitmap mask(info.hbmMask);
    BITMAP maskBits{};
    if (!mask || !GetObjectW(mask.get(), sizeof(maskBits), &maskBits))
        return {};
    const int width = maskBits.bmWidth;
    // A monochrome icon keeps its image below the mask in one bitmap of double height.
    const int height = colour ? maskBits.bmHeight : maskBits.bmHeight / 2;
    if (width <= 0 || height <= 0 || width > maxSide || height > maxSide)
        return {};
    std::vector<std::uint32_t> maskPixels = ReadPixels(mask.get(), width, colour ? height : height * 2);
    std::vector<std::uint32_t> pixels;
    if (colour) {
        pixels = ReadPixels(colour.get(), width, height);
    } else if (!maskPixels.empty()) {
        // For a 32 x 32 monochrome icon the bitmap is 32 x 64: of its 2048 pixels the last 1024
        // are the picture and the first 1024 stay as the mask. The copy must come before the
        // resize cuts them off.
        pixels.assign(maskPixels.begin() + static_cast<std::ptrdiff_t>(width) * height, maskPixels.end());
        maskPixels.resize(static_cast<std::size_t>(width) * height);
    }
    if (pixels.empty() || maskPixels.size() < pixels.size())
        return {};
    Image image;
    image.width = width;
    image.height = height;
    image.bitCount = 32;
    bool hasAlpha = false;
    // One non-zero alpha is enough to keep the icon's own alpha, so the whole picture is looked at
    // before a pixel is changed.
    for (std::uint32_t p : pixels)
        hasAlpha = hasAlpha || (p >> 24) != 0;
    image.mask.resize(pixels.size());
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        // A set mask bit reads back as white and a clear one as black.
        image.mask[i] = (maskPixels[i] & 0x00FFFFFF) != 0 ? 1 : 0;
        // Without an alpha channel the mask decides: opaque where the mask is clear.
        if (!hasAlpha)
            pixels[i] = image.mask[i] ? 0 : (pixels[i] | 0xFF000000u);
    }
    image.pixels = std::move(pixels);
    return image;
}

} // namespace lv::formats
