// JPEG pictures, decoded through libjpeg into 32-bit pixels. A damaged file ends in an
// error result; libjpeg's own error exit, which would end the process, is never used.
#pragma once

#include "formats/BmpFile.h"
#include "formats/ByteView.h"
#include "formats/Image.h"

namespace lv::formats {

// True when the bytes begin with the JPEG start-of-image marker.
bool LooksLikeJpeg(Bytes file);

// What decoding holds, at most, per pixel allowed (maxPixels): the pixels (4 bytes) and,
// for a progressive picture, libjpeg's coefficients of every block (2 bytes per sample, up
// to 4 samples, CMYK without subsampling). The header alone decides it: a file of a few
// hundred bytes may claim the largest picture allowed, which libjpeg then makes up as grey.
inline constexpr std::uint64_t kJpegBytesPerPixel = 12;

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
// The whole picture reduced by libjpeg's own scaling as far as it stays at least the size
// FitWithin(maxSide) gives it, so that a picture shown small is never decoded large.
DecodeResult DecodeJpegForSide(Bytes file, int maxSide, std::uint64_t maxPixels = kMaxPicturePixels);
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
