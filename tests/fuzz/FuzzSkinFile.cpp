// Skin files: the entry table, then every picture as a bitmap.
#include "FuzzCheck.h"
#include "formats/BmpFile.h"
#include "formats/SkinFile.h"

// Reads the input as a skin file, checks the limits on its entries and decodes each picture as a
// bitmap, aborting on a broken promise.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto skin = lv::formats::ReadSkinFile(lv::formats::Bytes(data, size));
    if (!skin)
        return 0;
    lvfuzz::Require(skin->pictures.size() <= lv::formats::kMaxSkinEntries);
    for (const lv::formats::SkinPictureEntry& picture : skin->pictures) {
        lvfuzz::Require(!picture.name.empty() && picture.name.size() <= lv::formats::kMaxSkinNameBytes);
        // Picture data is a view into the input, so it must not reach past its end.
        lvfuzz::RequireInside(picture.data, data, size);
        lvfuzz::CheckPicture(lv::formats::DecodeBmpFile(picture.data));
    }
    return 0;
}
