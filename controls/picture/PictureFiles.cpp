/*
 * Turns a picture file into a bitmap in two reads: the first bytes decide whether the content is
 * accepted, and only then is the whole file loaded and decoded.
 */
#include "controls/picture/PictureFiles.h"

#include "formats/FileBytes.h"
#include "formats/FileKind.h"
#include "formats/ImageHandles.h"
#include "formats/Preview.h"

#include <vector>

namespace lv {

UniqueBitmap LoadPictureFile(const std::wstring& path) {
    std::vector<std::uint8_t> bytes;
    std::uint64_t size = 0;
    if (!formats::ReadFileHead(path, formats::kKindBytes, bytes, size) ||
        !formats::ContentFitsPreview(formats::PreviewKind::Picture, formats::KindOfFile(bytes)))
        return {};
    // Filled by the reader but not passed on; the caller sees a failure as a null bitmap.
    std::string error;
    if (!formats::ReadFileBytes(path, bytes, error))
        return {};
    const formats::DecodeResult picture = formats::ReadPreviewPicture(bytes);
    return picture.error == formats::ImageError::None ? formats::ImageToBitmap(picture.image)
                                                      : UniqueBitmap{};
}

} // namespace lv
