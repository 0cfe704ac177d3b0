#include "companion/IconHandles.h"

#include "companion/IcoFile.h"

namespace lvcompanion {

namespace {

// The bitmap's pixels as top-down 32-bit values; empty on failure.
std::vector<std::uint32_t> ReadPixels(HBITMAP bitmap, int width, int height) {
    std::vector<std::uint32_t> pixels(std::size_t(width) * std::size_t(height));
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    lv::WindowDc screen(nullptr);
    if (!screen ||
        GetDIBits(screen.get(), bitmap, 0, UINT(height), pixels.data(), &info, DIB_RGB_COLORS) == 0)
        pixels.clear();
    return pixels;
}

} // namespace

lv::UniqueIcon IconFromIcoBytes(const std::vector<std::uint8_t>& file, int cx, int cy) {
    auto images = ReadIcoDirectory(file.data(), file.size());
    if (!images || images->empty())
        return {};
    const IcoImage& image = images->front();
    // The bytes of a directory entry are what CreateIconFromResourceEx takes for an
    // icon; a cursor file's entry holds the same bitmap (its hot spot is in the entry).
    auto* bits = const_cast<std::uint8_t*>(file.data() + image.offset);
    return lv::UniqueIcon(
        CreateIconFromResourceEx(bits, DWORD(image.size), TRUE, 0x00030000, cx, cy, LR_DEFAULTCOLOR));
}

std::vector<std::uint8_t> IcoBytesFromIcon(HICON icon) {
    ICONINFO info{};
    if (!icon || !GetIconInfo(icon, &info))
        return {};
    lv::UniqueBitmap color(info.hbmColor);
    lv::UniqueBitmap mask(info.hbmMask);
    BITMAP maskBits{};
    if (!mask || !GetObjectW(mask.get(), sizeof(maskBits), &maskBits))
        return {};
    int width = maskBits.bmWidth;
    // A monochrome icon keeps its image below the mask in one bitmap of double height.
    int height = color ? maskBits.bmHeight : maskBits.bmHeight / 2;
    if (width <= 0 || height <= 0 || width > 256 || height > 256)
        return {};

    std::vector<std::uint32_t> maskPixels = ReadPixels(mask.get(), width, color ? height : height * 2);
    std::vector<std::uint32_t> pixels;
    if (color) {
        pixels = ReadPixels(color.get(), width, height);
    } else if (!maskPixels.empty()) {
        pixels.assign(maskPixels.begin() + std::ptrdiff_t(width) * height, maskPixels.end());
        maskPixels.resize(std::size_t(width) * std::size_t(height));
    }
    if (pixels.empty() || maskPixels.size() < pixels.size())
        return {};

    bool hasAlpha = false;
    for (std::uint32_t p : pixels)
        hasAlpha = hasAlpha || (p >> 24) != 0;
    std::vector<bool> transparent(pixels.size());
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        transparent[i] = (maskPixels[i] & 0x00FFFFFF) != 0;
        if (hasAlpha)
            continue;
        // Without an alpha channel the mask decides: opaque where the mask is clear.
        pixels[i] = transparent[i] ? 0 : (pixels[i] | 0xFF000000u);
    }
    return BuildIcoFile(width, height, pixels, transparent);
}

} // namespace lvcompanion
