// ".ico" and ".cur" files: the directory and every image.
#include "FuzzCheck.h"
#include "formats/FileKind.h"
#include "formats/IconFile.h"
#include "formats/Preview.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    lv::formats::Bytes bytes(data, size);
    if (auto file = lv::formats::ReadIconFile(bytes))
        for (std::size_t i = 0; i < file->entries.size(); ++i)
            lvfuzz::CheckIcon(lv::formats::DecodeIconFileImage(*file, i));
    // The bytes as one bare image too, as programs and libraries hold them; the check
    // without decoding says what the decode says.
    const lv::formats::IconImageResult bare = lv::formats::DecodeIconImage(bytes);
    lvfuzz::CheckIcon(bare);
    lvfuzz::Require(lv::formats::CheckIconImage(bytes) == bare.error);
    // And as the preview reads an icon file, first bytes included.
    lv::formats::KindOfFile(bytes);
    lvfuzz::CheckTiles(lv::formats::ReadImageTiles(bytes, lv::formats::PreviewKind::IconFile), data, size);
    return 0;
}
