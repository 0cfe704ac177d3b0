#include "formats/ImageHandles.h"

#include "formats/ModuleResources.h"

#include <cstring>

namespace lv::formats {

namespace {

bool Drawable(const Image& image) {
    return image.width > 0 && image.height > 0 &&
           image.pixels.size() == static_cast<std::size_t>(image.width) * image.height;
}

} // namespace

UniqueBitmap ImageToBitmap(const Image& image) {
    if (!Drawable(image))
        return {};
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = image.width;
    info.bmiHeader.biHeight = -image.height; // top row first, as Image keeps it
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    UniqueBitmap bitmap(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!bitmap || !bits)
        return {};
    std::memcpy(bits, image.pixels.data(), image.pixels.size() * sizeof(std::uint32_t));
    GdiFlush();
    return bitmap;
}

UniqueIcon ImageToIcon(const Image& image, bool isCursor, int hotspotX, int hotspotY) {
    UniqueBitmap colour = ImageToBitmap(image);
    if (!colour)
        return {};
    // The mask as a monochrome bitmap: rows of 16-bit words, top row first, 1 = transparent.
    const int stride = ((image.width + 15) / 16) * 2;
    std::vector<std::uint8_t> maskBits(static_cast<std::size_t>(stride) * image.height, 0);
    const bool haveMask = image.mask.size() == image.pixels.size();
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            std::size_t i = static_cast<std::size_t>(y) * image.width + x;
            bool set = haveMask ? image.mask[i] != 0 : (image.pixels[i] >> 24) == 0;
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

bool ReadFileBytes(const std::wstring& path, std::vector<std::uint8_t>& bytes, std::string& error) {
    bytes.clear();
    if (path.empty()) {
        error = kErrorNoFileName;
        return false;
    }
    UniqueFile file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    LARGE_INTEGER size{};
    if (!file || !GetFileSizeEx(file.get(), &size) || size.QuadPart < 0 ||
        static_cast<std::uint64_t>(size.QuadPart) > kMaxPreviewFileBytes) {
        error = kErrorCannotOpen;
        return false;
    }
    bytes.resize(static_cast<std::size_t>(size.QuadPart));
    std::size_t done = 0;
    while (done < bytes.size()) {
        DWORD chunk = static_cast<DWORD>(bytes.size() - done > (1u << 30) ? (1u << 30) : bytes.size() - done);
        DWORD read = 0;
        if (!ReadFile(file.get(), bytes.data() + done, chunk, &read, nullptr) || read == 0) {
            bytes.clear();
            error = kErrorCannotOpen;
            return false;
        }
        done += read;
    }
    error.clear();
    return true;
}

} // namespace lv::formats
