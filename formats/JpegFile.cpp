#include "formats/JpegFile.h"

#include "formats/BmpFile.h"
#include "formats/ImageScale.h"

// libjpeg's header needs FILE and size_t declared before it.
#include <cstddef>
#include <cstdio>
#include <csetjmp>
#include <jpeglib.h>

#include <vector>

namespace lv::formats {

namespace {

struct ErrorManager {
    jpeg_error_mgr base; // first, so that libjpeg's pointer to it is a pointer to this
    std::jmp_buf jump;
};

[[noreturn]] void OnError(j_common_ptr info) {
    std::longjmp(reinterpret_cast<ErrorManager*>(info->err)->jump, 1);
}

// Warnings (corrupt data that libjpeg can skip) are not printed: a console program
// would write them to its standard error for every damaged picture.
void OnMessage(j_common_ptr) {}
void OnEmit(j_common_ptr, int) {}

// libjpeg's errors jump back to the caller's setjmp (errors.jump); its messages are
// dropped.
void UseJumpingErrors(jpeg_decompress_struct& info, ErrorManager& errors) {
    info.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = OnError;
    errors.base.output_message = OnMessage;
    errors.base.emit_message = OnEmit;
}

// Reads the header of the bytes into a created decompressor. A picture beyond the
// readers' limits destroys the decompressor and gives false with TooLarge.
bool ReadAcceptedHeader(jpeg_decompress_struct& info, Bytes bytes, std::uint64_t maxPixels,
                        ImageError& error) {
    // Progressive pictures keep every coefficient in memory: a cap turns a header that
    // asks for more into an error rather than an allocation of that size.
    info.mem->max_memory_to_use = 512L << 20;
    jpeg_mem_src(&info, const_cast<unsigned char*>(bytes.data()), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
    if (info.image_width == 0 || info.image_height == 0 || info.image_width > kMaxPictureSide ||
        info.image_height > kMaxPictureSide ||
        static_cast<std::uint64_t>(info.image_width) * info.image_height > maxPixels) {
        jpeg_destroy_decompress(&info);
        error = ImageError::TooLarge;
        return false;
    }
    return true;
}

// Which part of the picture a decode produces, chosen once the header has told the
// picture's size. Columns and rows count in the output, after the scaling.
struct DecodePlan {
    int scaleDenom = 1; // libjpeg's DCT scaling: 1, 2, 4 or 8
    int firstRow = 0;
    int rowCount = 0; // 0: to the last row
    int firstColumn = 0;
    int columnCount = 0; // 0: to the last column
};
using ChoosePlan = DecodePlan (*)(int width, int height, const void* context);

DecodePlan WholePicture(int, int, const void*) {
    return {};
}

int Clamp(int value, int low, int high) {
    return value < low ? low : value > high ? high : value;
}

// Everything libjpeg allocates lives in the decompressor, which the jump target
// destroys. No object with a destructor may begin its life after setjmp: a longjmp
// would skip it. The row buffer is made before, the pixels belong to the caller.
bool Decode(Bytes bytes, std::uint64_t maxPixels, ChoosePlan choose, const void* context, Image& image,
            ImageError& error, JpegSize* size = nullptr) {
    jpeg_decompress_struct info;
    ErrorManager errors;
    // Declared before setjmp, so that a jump back leaves it alive and in scope.
    std::vector<JSAMPLE> row;
    UseJumpingErrors(info, errors);
    if (setjmp(errors.jump)) {
        jpeg_destroy_decompress(&info);
        error = ImageError::Damaged;
        return false;
    }
    jpeg_create_decompress(&info);
    if (!ReadAcceptedHeader(info, bytes, maxPixels, error))
        return false;
    if (size)
        *size = {static_cast<int>(info.image_width), static_cast<int>(info.image_height)};
    const DecodePlan plan =
        choose(static_cast<int>(info.image_width), static_cast<int>(info.image_height), context);
    const bool cmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
    info.out_color_space = cmyk ? JCS_CMYK : JCS_RGB;
    info.scale_num = 1;
    info.scale_denom = static_cast<unsigned>(plan.scaleDenom);
    jpeg_start_decompress(&info);
    const int outWidth = static_cast<int>(info.output_width),
              outHeight = static_cast<int>(info.output_height);
    const int components = info.output_components;
    if ((cmyk && components != 4) || (!cmyk && components != 3)) {
        jpeg_destroy_decompress(&info);
        error = ImageError::Unsupported;
        return false;
    }
    const int firstRow = Clamp(plan.firstRow, 0, outHeight - 1);
    const int height =
        plan.rowCount > 0 ? Clamp(plan.rowCount, 1, outHeight - firstRow) : outHeight - firstRow;
    const int firstColumn = Clamp(plan.firstColumn, 0, outWidth - 1);
    const int width =
        plan.columnCount > 0 ? Clamp(plan.columnCount, 1, outWidth - firstColumn) : outWidth - firstColumn;
    // Adobe's CMYK JPEG files store their inks inverted.
    const bool inverted = cmyk && info.saw_Adobe_marker;
    image.width = width;
    image.height = height;
    image.bitCount = info.num_components == 1 ? 8 : 24;
    image.pixels.assign(static_cast<std::size_t>(width) * height, 0);
    row.resize(static_cast<std::size_t>(outWidth) * components);
#if defined(LIBJPEG_TURBO_VERSION_NUMBER)
    // Rows above the part are passed over without being turned into pixels.
    if (firstRow > 0)
        jpeg_skip_scanlines(&info, static_cast<JDIMENSION>(firstRow));
#endif
    while (info.output_scanline < static_cast<JDIMENSION>(firstRow + height)) {
        JSAMPROW rows[1] = {row.data()};
        const int y = static_cast<int>(info.output_scanline);
        if (jpeg_read_scanlines(&info, rows, 1) != 1)
            break;
        if (y < firstRow)
            continue;
        std::uint32_t* out = image.pixels.data() + static_cast<std::size_t>(y - firstRow) * width;
        for (int x = 0; x < width; ++x) {
            const JSAMPLE* p = row.data() + static_cast<std::size_t>(x + firstColumn) * components;
            if (cmyk) {
                int c = p[0], m = p[1], ye = p[2], k = p[3];
                if (!inverted) {
                    c = 255 - c;
                    m = 255 - m;
                    ye = 255 - ye;
                    k = 255 - k;
                }
                out[x] = Bgra(static_cast<std::uint8_t>(c * k / 255), static_cast<std::uint8_t>(m * k / 255),
                              static_cast<std::uint8_t>(ye * k / 255));
            } else {
                out[x] = Bgra(p[0], p[1], p[2]);
            }
        }
    }
    // Rows below the part are never decoded.
    if (info.output_scanline < info.output_height)
        jpeg_abort_decompress(&info);
    else
        jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}

struct ReducedRequest {
    int minWidth, minHeight;
};

DecodePlan ReducedPlan(int width, int height, const void* context) {
    const auto& request = *static_cast<const ReducedRequest*>(context);
    DecodePlan plan;
    for (int denom : {8, 4, 2}) {
        // libjpeg rounds a scaled size up.
        if ((width + denom - 1) / denom >= request.minWidth &&
            (height + denom - 1) / denom >= request.minHeight) {
            plan.scaleDenom = denom;
            break;
        }
    }
    return plan;
}

DecodePlan FittedPlan(int width, int height, const void* context) {
    const Size2 kept = FitWithin(width, height, *static_cast<const int*>(context));
    const ReducedRequest request{kept.width, kept.height};
    return ReducedPlan(width, height, &request);
}

DecodePlan RegionPlan(int, int, const void* context) {
    const auto& region = *static_cast<const JpegRegion*>(context);
    return {1, region.top, region.height, region.left, region.width};
}

// The same frame as Decode: see there why nothing with a destructor begins after setjmp.
bool DecodePaletted(Bytes bytes, std::uint64_t maxPixels, PalettedImage& image, ImageError& error) {
    jpeg_decompress_struct info;
    ErrorManager errors;
    UseJumpingErrors(info, errors);
    if (setjmp(errors.jump)) {
        jpeg_destroy_decompress(&info);
        error = ImageError::Damaged;
        return false;
    }
    jpeg_create_decompress(&info);
    if (!ReadAcceptedHeader(info, bytes, maxPixels, error))
        return false;
    if (info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK) {
        jpeg_destroy_decompress(&info);
        error = ImageError::Unsupported;
        return false;
    }
    const bool grey = info.num_components == 1;
    info.out_color_space = grey ? JCS_GRAYSCALE : JCS_RGB;
    info.quantize_colors = TRUE;
    info.desired_number_of_colors = 256;
    info.two_pass_quantize = TRUE;
    info.dither_mode = JDITHER_FS;
    jpeg_start_decompress(&info);
    const int width = static_cast<int>(info.output_width), height = static_cast<int>(info.output_height);
    if (info.output_components != 1 || info.colormap == nullptr || info.actual_number_of_colors <= 0 ||
        info.actual_number_of_colors > 256) {
        jpeg_destroy_decompress(&info);
        error = ImageError::Unsupported;
        return false;
    }
    image.width = width;
    image.height = height;
    image.palette.resize(static_cast<std::size_t>(info.actual_number_of_colors));
    for (int i = 0; i < info.actual_number_of_colors; ++i) {
        const JSAMPLE r = info.colormap[0][i];
        image.palette[static_cast<std::size_t>(i)] =
            grey ? Bgra(r, r, r) : Bgra(r, info.colormap[1][i], info.colormap[2][i]);
    }
    image.indices.assign(static_cast<std::size_t>(width) * height, 0);
    while (info.output_scanline < info.output_height) {
        JSAMPROW rows[1] = {image.indices.data() + static_cast<std::size_t>(info.output_scanline) * width};
        if (jpeg_read_scanlines(&info, rows, 1) != 1)
            break;
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}

} // namespace

PalettedResult DecodeJpegPaletted(Bytes bytes, std::uint64_t maxPixels) {
    PalettedResult result;
    if (!LooksLikeJpeg(bytes)) {
        result.error = ImageError::BadHeader;
        return result;
    }
    if (!DecodePaletted(bytes, maxPixels, result.image, result.error))
        result.image = PalettedImage{};
    return result;
}

bool LooksLikeJpeg(Bytes file) {
    return file.size() >= 3 && file[0] == 0xFF && file[1] == 0xD8 && file[2] == 0xFF;
}

DecodeResult DecodeJpegFile(Bytes bytes, std::uint64_t maxPixels) {
    DecodeResult result;
    if (!LooksLikeJpeg(bytes)) {
        result.error = ImageError::BadHeader;
        return result;
    }
    if (!Decode(bytes, maxPixels, WholePicture, nullptr, result.image, result.error))
        result.image = Image{};
    return result;
}

DecodeResult DecodeJpegReduced(Bytes bytes, int minWidth, int minHeight, JpegSize& size,
                               std::uint64_t maxPixels) {
    DecodeResult result;
    size = {};
    const ReducedRequest request{minWidth, minHeight};
    if (!LooksLikeJpeg(bytes))
        result.error = ImageError::BadHeader;
    else if (!Decode(bytes, maxPixels, ReducedPlan, &request, result.image, result.error, &size))
        result.image = Image{};
    return result;
}

DecodeResult DecodeJpegForSide(Bytes bytes, int maxSide, std::uint64_t maxPixels) {
    DecodeResult result;
    if (!LooksLikeJpeg(bytes))
        result.error = ImageError::BadHeader;
    else if (!Decode(bytes, maxPixels, FittedPlan, &maxSide, result.image, result.error))
        result.image = Image{};
    return result;
}

DecodeResult DecodeJpegRegion(Bytes bytes, const JpegRegion& region, JpegSize* size,
                              std::uint64_t maxPixels) {
    DecodeResult result;
    if (size)
        *size = {};
    if (!LooksLikeJpeg(bytes))
        result.error = ImageError::BadHeader;
    else if (region.width <= 0 || region.height <= 0)
        result.error = ImageError::BadHeader;
    else if (!Decode(bytes, maxPixels, RegionPlan, &region, result.image, result.error, size))
        result.image = Image{};
    return result;
}

} // namespace lv::formats
