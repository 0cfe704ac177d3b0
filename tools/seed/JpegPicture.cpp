// JPEG wallpapers for the sandbox's themes, through the program's own JPEG library.
#include "Pictures.h"

#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>

namespace lvseed {

Bytes MakeJpegFile(int width, int height, Rgb from, Rgb to) {
    // The same picture as the bitmaps, as rows of RGB from the top.
    Bytes bmp = MakeBitmapFile(width, height, from, to);
    const int stride = (width * 3 + 3) & ~3;
    Bytes rgb(static_cast<std::size_t>(width * 3));

    jpeg_compress_struct cinfo{};
    jpeg_error_mgr jerr{};
    cinfo.err = jpeg_std_error(&jerr);
    jpeg_create_compress(&cinfo);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = static_cast<JDIMENSION>(width);
    cinfo.image_height = static_cast<JDIMENSION>(height);
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, 85, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        // Bitmap rows are stored bottom-up in BGR order.
        const std::uint8_t* row =
            bmp.data() + 54 +
            static_cast<std::size_t>(height - 1 - static_cast<int>(cinfo.next_scanline)) * stride;
        for (int x = 0; x < width; ++x) {
            rgb[x * 3] = row[x * 3 + 2];
            rgb[x * 3 + 1] = row[x * 3 + 1];
            rgb[x * 3 + 2] = row[x * 3];
        }
        JSAMPROW line = rgb.data();
        jpeg_write_scanlines(&cinfo, &line, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    Bytes out(buffer, buffer + size);
    std::free(buffer);
    return out;
}

} // namespace lvseed
