#include "themes/WallpaperBitmap.h"

#include "base/FileErrors.h"
#include "base/SystemChanges.h"
#include "formats/BmpFile.h"
#include "formats/FileBytes.h"
#include "formats/ImageHandles.h"
#include "formats/JpegFile.h"

#include <windows.h>

#include <vector>

namespace lv {

WallpaperConversion MakeWallpaperBitmap(const std::wstring& source, const std::wstring& target) {
    std::vector<std::uint8_t> bytes;
    std::string error;
    if (!formats::ReadFileBytes(source, bytes, error))
        throw FileError(L"Cannot open file \"" + source + L"\"");
    formats::PalettedResult picture = formats::DecodeJpegPaletted(bytes);
    if (picture.error != formats::ImageError::None)
        return WallpaperConversion::NotAJpeg;
    const std::vector<std::uint8_t> bitmap = formats::EncodePalettedBmpFile(picture.image);
    // Windows' own file: replaced whole (never a cut bitmap where the desktop looks for
    // one) and journaled, through the one layer of changes.
    if (!WriteFileWhole(target,
                        std::string_view(reinterpret_cast<const char*>(bitmap.data()), bitmap.size())))
        throw FileError(L"Unable to write to " + target);
    return WallpaperConversion::Written;
}

} // namespace lv
