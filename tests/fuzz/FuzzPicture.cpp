// Pictures: ".bmp" files and JPEG files through libjpeg.
#include "FuzzCheck.h"
#include "formats/BmpFile.h"
#include "formats/FileKind.h"
#include "formats/JpegFile.h"
#include "formats/Preview.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace lv::formats;
    Bytes bytes(data, size);
    lvfuzz::CheckPicture(DecodeBmpFile(bytes));
    // A smaller limit than the program's keeps each run quick: a header may claim
    // millions of pixels that libjpeg then fills from almost no data.
    lvfuzz::CheckPicture(DecodeJpegFile(bytes, 1u << 20));
    // The preview's picture: by the first bytes, then brought down to the size kept.
    if (KindOfFile(bytes) != FileKind::Jpeg)
        lvfuzz::CheckPicture(ReadPreviewPicture(bytes));
    return 0;
}
