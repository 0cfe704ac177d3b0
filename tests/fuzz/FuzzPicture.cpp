// Pictures: ".bmp" files and JPEG files through libjpeg, in full colour and in 256.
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
    // The wallpaper preview's partial decodes.
    JpegSize pictureSize;
    lvfuzz::CheckPicture(DecodeJpegReduced(bytes, 50, 40, pictureSize, 1u << 20));
    DecodeResult region = DecodeJpegRegion(bytes, {3, 5, 40, 30}, &pictureSize, 1u << 20);
    lvfuzz::CheckPicture(region);
    lvfuzz::Require(region.image.width <= 40 && region.image.height <= 30);
    // A theme's JPEG wallpaper in 256 colours, and the bitmap file made of it. Two-pass
    // quantizing is slow: smaller pictures keep the runs quick.
    PalettedResult paletted = DecodeJpegPaletted(bytes, 1u << 16);
    if (paletted.error == ImageError::None) {
        const PalettedImage& image = paletted.image;
        lvfuzz::Require(image.width > 0 && image.height > 0);
        lvfuzz::Require(image.indices.size() == static_cast<std::size_t>(image.width) * image.height);
        lvfuzz::Require(!image.palette.empty() && image.palette.size() <= 256);
        for (std::uint8_t index : image.indices)
            lvfuzz::Require(index < image.palette.size());
        std::vector<std::uint8_t> bmp = EncodePalettedBmpFile(image);
        DecodeResult back = DecodeBmpFile(bmp);
        lvfuzz::Require(back.error == ImageError::None && back.image.width == image.width &&
                        back.image.height == image.height);
    } else {
        lvfuzz::Require(paletted.image.indices.empty());
    }
    return 0;
}
