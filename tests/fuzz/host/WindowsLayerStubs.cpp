// The few calls of the formats' Windows layer that the companion library's reader of
// animated cursors makes, for the host build of the fuzz targets: PNG images are refused
// (on Windows the system decodes them; the pure readers only recognise them), and no file
// is read (the targets hand the readers bytes).
#include "formats/FileBytes.h"
#include "formats/ModuleResources.h"
#include "formats/PngImages.h"

namespace lv::formats {

DecodeResult DecodeIconImageWithSystem(Bytes image, int) {
    if (PeekIconImage(image).error == ImageError::Png)
        return {ImageError::Png, {}};
    return DecodeIconImage(image);
}

bool ReadFileHead(const std::wstring&, std::size_t, std::vector<std::uint8_t>& bytes,
                  std::uint64_t& fileSize) {
    bytes.clear();
    fileSize = 0;
    return false;
}

bool ReadFileBytes(const std::wstring&, std::vector<std::uint8_t>& bytes, std::string& error, std::uint64_t) {
    bytes.clear();
    error = kErrorCannotOpen;
    return false;
}

} // namespace lv::formats
