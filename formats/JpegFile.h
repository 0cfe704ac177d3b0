// JPEG pictures, decoded through libjpeg into 32-bit pixels. A damaged file ends in an
// error result; libjpeg's own error exit, which would end the process, is never used.
#pragma once

#include "formats/BmpFile.h"
#include "formats/ByteView.h"
#include "formats/Image.h"

namespace lv::formats {

// True when the bytes begin with the JPEG start-of-image marker.
bool LooksLikeJpeg(Bytes file);

// Decodes baseline and progressive JPEG pictures in greyscale, YCbCr, RGB, CMYK and
// YCCK. Pictures wider or taller than kMaxPictureSide, or of more than maxPixels
// pixels, are refused before their pixels are decoded.
DecodeResult DecodeJpegFile(Bytes file, std::uint64_t maxPixels = kMaxPicturePixels);

// For previews of large pictures, without decoding more than is shown:
struct JpegSize {
    int width = 0;
    int height = 0;
};
// The whole picture reduced by libjpeg's own scaling (1/2, 1/4 or 1/8, the strongest that
// keeps it at least minWidth x minHeight; none for a smaller picture). `size` takes the
// picture's full size.
DecodeResult DecodeJpegReduced(Bytes file, int minWidth, int minHeight, JpegSize& size,
                               std::uint64_t maxPixels = kMaxPicturePixels);
// Only the given rectangle of the picture at full scale, cut to the picture; decoding stops
// after its last row. `size`, when given, takes the picture's full size.
struct JpegRegion {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};
DecodeResult DecodeJpegRegion(Bytes file, const JpegRegion& region, JpegSize* size = nullptr,
                              std::uint64_t maxPixels = kMaxPicturePixels);

// Decodes a greyscale, YCbCr or RGB JPEG picture to at most 256 colours with libjpeg's
// own quantizer (a palette chosen from the picture in two passes, Floyd-Steinberg
// dithering). CMYK pictures are refused as Unsupported; limits as DecodeJpegFile.
PalettedResult DecodeJpegPaletted(Bytes file, std::uint64_t maxPixels = kMaxPicturePixels);

} // namespace lv::formats
