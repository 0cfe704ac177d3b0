/*
 * Creates, measures, copies, samples and saves GDI bitmaps. Copying, sampling and saving begin
 * with BitmapSize, whose 0 x 0 for a bad handle ends those calls early. Drawing and pixel reads go
 * through a BitmapCanvas; as GDI lets a bitmap be selected into one DC at a time, one still
 * selected elsewhere cannot be copied or sampled.
 */
#include "controls/Bitmaps.h"

#include <vector>

namespace lv {

UniqueBitmap CreateCanvasBitmap(int width, int height) {
    if (width <= 0 || height <= 0)
        return UniqueBitmap{};
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height; // top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    // The pixel memory belongs to the bitmap and goes with it, so the pointer is not kept.
    void* bits = nullptr;
    return UniqueBitmap(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
}

SIZE BitmapSize(HBITMAP bitmap) {
    BITMAP info{};
    if (!bitmap || GetObjectW(bitmap, sizeof(info), &info) != sizeof(info))
        return SIZE{0, 0};
    return SIZE{info.bmWidth, info.bmHeight < 0 ? -info.bmHeight : info.bmHeight};
}

UniqueBitmap CopyBitmap(HBITMAP bitmap) {
    const SIZE size = BitmapSize(bitmap);
    // A null bitmap measures 0 x 0, so no canvas is made and the null result is returned.
    UniqueBitmap copy = CreateCanvasBitmap(size.cx, size.cy);
    if (!copy)
        return copy;
    BitmapCanvas from(bitmap);
    BitmapCanvas to(copy.get());
    if (!from || !to || !BitBlt(to.Dc(), 0, 0, size.cx, size.cy, from.Dc(), 0, 0, SRCCOPY))
        return UniqueBitmap{};
    return copy;
}

COLORREF BitmapPixel(HBITMAP bitmap, int x, int y) {
    const SIZE size = BitmapSize(bitmap);
    if (x < 0 || y < 0 || x >= size.cx || y >= size.cy)
        return CLR_INVALID;
    BitmapCanvas canvas(bitmap);
    return canvas ? GetPixel(canvas.Dc(), x, y) : CLR_INVALID;
}

bool SaveBitmapFile(HBITMAP bitmap, const std::wstring& path) {
    const SIZE size = BitmapSize(bitmap);
    if (size.cx <= 0 || size.cy <= 0)
        return false;
    BITMAPINFOHEADER header{};
    header.biSize = sizeof(header);
    header.biWidth = size.cx;
    header.biHeight = size.cy; // bottom-up, as files keep them
    header.biPlanes = 1;
    header.biBitCount = 24;
    header.biCompression = BI_RGB;
    // Rows in the file are padded to a multiple of 4 bytes: 5 pixels need 15 bytes and take 16.
    const DWORD stride = (static_cast<DWORD>(size.cx) * 3 + 3) & ~3u;
    header.biSizeImage = stride * static_cast<DWORD>(size.cy);
    std::vector<BYTE> pixels(header.biSizeImage);
    {
        WindowDc screen(nullptr);
        BITMAPINFO info{};
        info.bmiHeader = header;
        // The pixels are read before the file is opened, so a failed read leaves an existing file
        // as it was.
        if (GetDIBits(screen.get(), bitmap, 0, static_cast<UINT>(size.cy), pixels.data(), &info,
                      DIB_RGB_COLORS) == 0)
            return false;
    }
    BITMAPFILEHEADER file{};
    file.bfType = 0x4D42; // "BM"
    file.bfOffBits = sizeof(file) + sizeof(header);
    file.bfSize = file.bfOffBits + header.biSizeImage;

    UniqueFile out(
        CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!out)
        return false;
    DWORD written = 0;
    return WriteFile(out.get(), &file, sizeof(file), &written, nullptr) && written == sizeof(file) &&
           WriteFile(out.get(), &header, sizeof(header), &written, nullptr) && written == sizeof(header) &&
           WriteFile(out.get(), pixels.data(), header.biSizeImage, &written, nullptr) &&
           written == header.biSizeImage;
}

BitmapCanvas::BitmapCanvas(HBITMAP bitmap) : dc_(CreateCompatibleDC(nullptr)) {
    if (dc_)
        old_ = SelectObject(dc_.get(), bitmap);
    // A failed selection drops the DC too, so the canvas tests false and the destructor has
    // nothing to put back.
    if (old_ == nullptr || old_ == HGDI_ERROR)
        dc_.reset();
}

BitmapCanvas::~BitmapCanvas() {
    // Runs before dc_ is destroyed and releases the bitmap for deletion or for another canvas.
    if (dc_)
        SelectObject(dc_.get(), old_);
}

} // namespace lv
