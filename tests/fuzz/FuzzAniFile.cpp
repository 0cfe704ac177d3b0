// ".ani" files: the RIFF chunks, then every frame as an icon file.
#include "FuzzCheck.h"
#include "formats/AniFile.h"
#include "formats/IconFile.h"
#include "formats/Preview.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    lvfuzz::CheckTiles(
        lv::formats::ReadImageTiles(lv::formats::Bytes(data, size), lv::formats::PreviewKind::AnimatedCursor),
        data, size);
    auto ani = lv::formats::ReadAniFile(lv::formats::Bytes(data, size));
    if (!ani)
        return 0;
    lvfuzz::Require(!ani->frames.empty());
    for (std::uint32_t f : ani->sequence)
        lvfuzz::Require(f < ani->frames.size());
    for (lv::formats::Bytes frame : ani->frames) {
        lvfuzz::RequireInside(frame, data, size);
        if (auto icon = lv::formats::ReadIconFile(frame))
            for (std::size_t i = 0; i < icon->entries.size(); ++i)
                lvfuzz::CheckIcon(lv::formats::DecodeIconFileImage(*icon, i));
    }
    return 0;
}
