#include "controls/SkinLoading.h"

#include "base/Utf8.h"
#include "formats/BmpFile.h"
#include "formats/FileBytes.h"
#include "formats/ImageHandles.h"
#include "formats/SkinFile.h"

#include <windows.h>

#include <map>
#include <utility>

namespace lv {

SkinLoadResult LoadSkinFile(TSkin& skin, const std::wstring& path) {
    std::vector<std::uint8_t> bytes;
    std::uint64_t size = 0;
    if (!formats::ReadFileHead(path, 0, bytes, size))
        return {SkinFailure::CannotRead};
    if (size > formats::kMaxSkinFileBytes)
        return {SkinFailure::TooLarge};
    std::string error;
    if (!formats::ReadFileBytes(path, bytes, error, formats::kMaxSkinFileBytes))
        return {SkinFailure::CannotRead};
    const std::optional<formats::SkinFile> file = formats::ReadSkinFile(bytes);
    if (!file)
        return {SkinFailure::NotASkinFile};

    // Each range of the file is decoded once, however many entries name it, and the
    // pixels decoded in all stay within the budget: each picture may take no more than
    // what the pictures before it left, and its header tells before it is decoded.
    std::map<std::pair<const std::uint8_t*, std::size_t>, SharedBitmap> decoded;
    std::uint64_t pixelsLeft = formats::kMaxSkinPixels;
    std::vector<SkinPicture> pictures;
    pictures.reserve(file->pictures.size());
    for (const formats::SkinPictureEntry& entry : file->pictures) {
        auto [at, added] = decoded.try_emplace({entry.data.data(), entry.data.size()});
        if (added) {
            const formats::DecodeResult picture = formats::DecodeBmpFile(entry.data, pixelsLeft);
            if (picture.error == formats::ImageError::TooLarge)
                return {SkinFailure::TooLarge};
            if (picture.error == formats::ImageError::None) {
                pixelsLeft -= static_cast<std::uint64_t>(picture.image.width) * picture.image.height;
                at->second = formats::ImageToBitmap(picture.image);
            }
        }
        pictures.push_back(SkinPicture{FromUtf8(entry.name), at->second});
    }
    skin.ReplaceAll(std::move(pictures));
    return {};
}

std::wstring RefusedSkinMessage(const std::wstring& path, SkinFailure failure) {
    std::wstring why;
    switch (failure) {
    case SkinFailure::CannotRead:
        why = L"The file cannot be read.";
        break;
    case SkinFailure::NotASkinFile:
        why = L"The file is not an interface skin, or it is damaged.";
        break;
    case SkinFailure::TooLarge:
        why = L"The skin is larger than an interface skin may be.";
        break;
    case SkinFailure::None:
        break;
    }
    return L"The interface skin \"" + path + L"\" was not loaded. " + why;
}

} // namespace lv
