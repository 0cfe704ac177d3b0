// Pictures: ".bmp" files and JPEG files through libjpeg.
#include "FuzzCheck.h"
#include "formats/BmpFile.h"
#include "formats/JpegFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace lv::formats;
    Bytes bytes(data, size);
    lvfuzz::CheckPicture(DecodeBmpFile(bytes));
    // A smaller limit than the program's keeps each run quick: a header may claim
    // millions of pixels that libjpeg then fills from almost no data.
    lvfuzz::CheckPicture(DecodeJpegFile(bytes, 1u << 20));
    return 0;
}
