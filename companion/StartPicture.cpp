#include "companion/StartPicture.h"

#include "formats/BmpFile.h"
#include "formats/FileBytes.h"
#include "formats/FileKind.h"
#include "formats/ImageScale.h"

namespace lvcompanion {

lv::formats::Image ReadStartPicture(const std::wstring& path) {
    using namespace lv::formats;
    std::vector<std::uint8_t> bytes;
    std::uint64_t size = 0;
    if (path.empty() || !ReadFileHead(path, kKindBytes, bytes, size) ||
        KindOfFile(bytes) != FileKind::Bitmap || size > kMaxStartPictureFileBytes)
        return {};
    std::string error;
    if (!ReadFileBytes(path, bytes, error, kMaxStartPictureFileBytes))
        return {};
    DecodeResult decoded = DecodeBmpFile(bytes, kMaxStartPicturePixels);
    bytes = {};
    if (decoded.error != ImageError::None)
        return {};
    const Size2 shown = FitWithin(decoded.image.width, decoded.image.height, kMaxStartPictureSide);
    if (shown.width != decoded.image.width || shown.height != decoded.image.height)
        decoded.image = ScaleImage(decoded.image, shown.width, shown.height);
    return std::move(decoded.image);
}

} // namespace lvcompanion
