// ".icl", ".nil" and ".cul" libraries read directly.
#include "FuzzCheck.h"
#include "formats/IconLibrary.h"
#include "formats/Preview.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace lv::formats;
    std::string error;
    lvfuzz::CheckTiles(ReadIconTiles(Bytes(data, size), true, false, error), data, size);
    for (bool nil : {false, true}) {
        auto library = ReadIconLibrary(Bytes(data, size), nil);
        if (!library)
            return 0;
        for (const LibraryImage& image : library->images) {
            lvfuzz::Require(image.group < library->groupNames.size());
            lvfuzz::RequireInside(image.image, data, size);
            lvfuzz::CheckIcon(DecodeIconImage(image.image));
        }
        for (const std::u16string& name : library->groupNames)
            lvfuzz::Require(!name.empty());
    }
    return 0;
}
