// Programs and libraries in both layouts: icon and cursor groups and their images, as
// actual-size mode reads them.
#include "FuzzCheck.h"
#include "formats/IconFile.h"
#include "formats/ModuleResources.h"
#include "formats/Preview.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace lv::formats;
    std::string error;
    lvfuzz::CheckTiles(ReadIconTiles(Bytes(data, size), false, false, error), data, size);
    lvfuzz::CheckTiles(ReadActualSizeTiles(Bytes(data, size), false, false, error), data, size);
    ModuleReadResult read = ReadModuleResources(Bytes(data, size));
    if (!read.Ok())
        return 0;
    for (int i = -2; i < 3; ++i)
        FindIconGroup(read.resources, i);
    for (bool cursors : {false, true})
        for (const ModuleImage& image : ModuleImages(read.resources, cursors)) {
            lvfuzz::RequireInside(image.image, data, size);
            std::vector<std::uint8_t> file = BuildSingleImageFile(
                cursors ? kCursorFileType : kIconFileType, image.entry.width, image.entry.height,
                image.entry.colorCount, image.entry.planes, image.entry.bitCount, image.image);
            auto icon = ReadIconFile(file);
            lvfuzz::Require(icon.has_value());
            lvfuzz::CheckIcon(DecodeIconFileImage(*icon, 0));
        }
    return 0;
}
