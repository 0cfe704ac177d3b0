#include "controls/picture/PictureFiles.h"

#include "controls/Bitmaps.h"
#include "formats/BmpFile.h"
#include "formats/IconFile.h"
#include "formats/FileBytes.h"
#include "formats/ImageHandles.h"
#include "formats/JpegFile.h"

#include <algorithm>
#include <vector>

namespace lv {

namespace {

using formats::Bytes;

struct EnhMetafileTraits {
    using Handle = HENHMETAFILE;
    static Handle Invalid() { return nullptr; }
    static void Close(Handle h) { DeleteEnhMetaFile(h); }
};
using UniqueEnhMetafile = UniqueHandle<EnhMetafileTraits>;

constexpr std::uint32_t kPlaceableKey = 0x9AC6CDD7;
constexpr std::uint32_t kEmfSignature = 0x464D4520; // " EMF"

// An enhanced metafile, or an old metafile (placeable or not) converted to one.
UniqueEnhMetafile ReadMetafile(Bytes bytes) {
    const formats::ByteView view(bytes);
    if (view.U32(0) == 1u && view.U32(40) == kEmfSignature)
        return UniqueEnhMetafile(SetEnhMetaFileBits(static_cast<UINT>(bytes.size()), bytes.data()));
    METAFILEPICT picture{};
    picture.mm = MM_ANISOTROPIC;
    Bytes records = bytes;
    if (view.U32(0) == kPlaceableKey) {
        const auto left = view.U16(6), top = view.U16(8), right = view.U16(10), bottom = view.U16(12);
        const auto inch = view.U16(14);
        if (!left || !top || !right || !bottom || !inch || *inch == 0)
            return {};
        // HIMETRIC: hundredths of a millimetre.
        picture.xExt = (static_cast<std::int16_t>(*right) - static_cast<std::int16_t>(*left)) * 2540 / *inch;
        picture.yExt = (static_cast<std::int16_t>(*bottom) - static_cast<std::int16_t>(*top)) * 2540 / *inch;
        records = view.From(22);
    }
    // An old metafile begins with its 18-byte header: type 1 or 2, header size 9 words.
    const formats::ByteView recordView(records);
    const auto type = recordView.U16(0), headerWords = recordView.U16(2);
    if (!type || !headerWords || (*type != 1 && *type != 2) || *headerWords != 9)
        return {};
    return UniqueEnhMetafile(
        SetWinMetaFileBits(static_cast<UINT>(records.size()), records.data(), nullptr, &picture));
}

UniqueBitmap DrawMetafile(HENHMETAFILE metafile) {
    ENHMETAHEADER header{};
    if (!GetEnhMetaFileHeader(metafile, sizeof(header), &header))
        return {};
    // The frame is in hundredths of a millimetre; the bounds in device pixels.
    int width = header.rclBounds.right - header.rclBounds.left + 1;
    int height = header.rclBounds.bottom - header.rclBounds.top + 1;
    if (header.szlMillimeters.cx > 0 && header.szlMillimeters.cy > 0) {
        const long long frameWidth = static_cast<long long>(header.rclFrame.right) - header.rclFrame.left;
        const long long frameHeight = static_cast<long long>(header.rclFrame.bottom) - header.rclFrame.top;
        if (frameWidth > 0 && frameHeight > 0) {
            width = static_cast<int>(std::min<long long>(
                frameWidth * header.szlDevice.cx / header.szlMillimeters.cx / 100, kMaxMetafileSide));
            height = static_cast<int>(std::min<long long>(
                frameHeight * header.szlDevice.cy / header.szlMillimeters.cy / 100, kMaxMetafileSide));
        }
    }
    width = std::clamp(width, 1, kMaxMetafileSide);
    height = std::clamp(height, 1, kMaxMetafileSide);
    UniqueBitmap bitmap = CreateCanvasBitmap(width, height);
    if (!bitmap)
        return {};
    BitmapCanvas canvas(bitmap.get());
    const RECT area{0, 0, width, height};
    FillRect(canvas.Dc(), &area, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    PlayEnhMetaFile(canvas.Dc(), metafile, &area);
    return bitmap;
}

} // namespace

UniqueBitmap LoadPictureFile(const std::wstring& path) {
    std::vector<std::uint8_t> bytes;
    std::string error;
    if (!formats::ReadFileBytes(path, bytes, error))
        return {};
    const Bytes view(bytes);
    if (bytes.size() >= 2 && bytes[0] == 'B' && bytes[1] == 'M') {
        const formats::DecodeResult bmp = formats::DecodeBmpFile(view);
        return bmp.error == formats::ImageError::None ? formats::ImageToBitmap(bmp.image) : UniqueBitmap{};
    }
    if (formats::LooksLikeJpeg(view)) {
        const formats::DecodeResult jpeg = formats::DecodeJpegFile(view);
        return jpeg.error == formats::ImageError::None ? formats::ImageToBitmap(jpeg.image) : UniqueBitmap{};
    }
    if (const auto icon = formats::ReadIconFile(view)) {
        const formats::DecodeResult image = formats::DecodeIconFileImage(*icon, 0);
        return image.error == formats::ImageError::None ? formats::ImageToBitmap(image.image)
                                                        : UniqueBitmap{};
    }
    if (UniqueEnhMetafile metafile = ReadMetafile(view))
        return DrawMetafile(metafile.get());
    return {};
}

} // namespace lv
