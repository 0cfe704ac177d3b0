/*
 * Reads a skin file into memory, decodes its pictures into bitmaps and hands the finished list to
 * the skin.
 */
#include "controls/SkinLoading.h"

#include "base/Utf8.h"
#include "formats/BmpFile.h"
#include "formats/FileBytes.h"
#include "formats/ImageHandles.h"
#include "formats/SkinFile.h"

#include <windows.h>

namespace lv {

bool LoadSkinFile(TSkin& skin, const std::wstring& path) {
    std::vector<std::uint8_t> bytes;
    std::string error;
    if (!formats::ReadFileBytes(path, bytes, error))
        return false;
    const std::optional<formats::SkinFile> file = formats::ReadSkinFile(bytes);
    if (!file)
        return false;
    std::vector<SkinPicture> pictures;
    pictures.reserve(file->pictures.size());
    for (const formats::SkinPictureEntry& entry : file->pictures) {
        SkinPicture picture{FromUtf8(entry.name), {}};
        formats::DecodeResult decoded = formats::DecodeBmpFile(entry.data);
        // A picture that fails to decode is still added below, because pictures are found by their
        // position.
        if (decoded.error == formats::ImageError::None)
            picture.bitmap = formats::ImageToBitmap(decoded.image);
        pictures.push_back(std::move(picture));
    }
    // The skin is touched only now, with the list complete, so the early returns above leave it
    // unchanged.
    skin.ReplaceAll(std::move(pictures));
    return true;
}

} // namespace lv
