// How long the Desktop Themes page takes to show a 4000 x 3000 JPEG wallpaper in its
// preview (read, decode, place or scale, ready to paint), against a baseline measured in
// the same run: libjpeg decoding the same file and nothing else. Also what one repaint
// costs once the frame is made. Prints the times and ratios.
#include "themes/WallpaperPreview.h"

#include "BenchTiming.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include <jpeglib.h>

namespace {

// At three bytes a pixel the decoded picture is 4000 x 3000 x 3 = 36 MB. The width is also what
// main compares with the loaded preview at the end.
constexpr int kWidth = 4000, kHeight = 3000;

using lvbench::Best;

// A photograph-like picture: smooth gradients under fine noise, so the file is as hard to
// decode as a real one (a plain gradient would decode faster than any photograph).
std::vector<unsigned char> MakePhotoJpeg() {
    // One row of 4000 x 3 = 12,000 bytes, refilled for each scanline, so the uncompressed picture
    // is never held whole. libjpeg's standard error handler ends the process on a fatal error,
    // which is why the calls below have no result checks.
    std::vector<unsigned char> row(static_cast<std::size_t>(kWidth) * 3);
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // Given a null buffer and size 0, libjpeg allocates the output itself and enlarges it as
    // needed. Both variables hold their final values only after jpeg_finish_compress.
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = kWidth;
    info.image_height = kHeight;
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // The defaults depend on in_color_space, so the input fields are set before this call. The
    // quality comes after it, because the defaults would overwrite it.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 90, TRUE);
    jpeg_start_compress(&info, TRUE);
    // A fixed seed gives the same picture on each run of the program, so the times stay
    // comparable.
    unsigned seed = 12345;
    while (info.next_scanline < info.image_height) {
        const int y = static_cast<int>(info.next_scanline);
        for (int x = 0; x < kWidth; ++x) {
            seed = seed * 1103515245u + 12345u;
            // Bits 16 to 20 give 0 to 31, less 16: noise from -16 to 15. The low bits of such a
            // generator repeat after a few steps, so higher ones are taken.
            const int noise = static_cast<int>((seed >> 16) & 31) - 16;
            unsigned char* p = row.data() + static_cast<std::size_t>(x) * 3;
            // At x = 2000 the gradient is 2000 * 255 / 4000 = 127, and noise spreads it over 111
            // to 142. At x = 0 the sum can be -16, which would wrap to 240 in a byte without the
            // clamp.
            p[0] = static_cast<unsigned char>(std::clamp(x * 255 / kWidth + noise, 0, 255));
            p[1] = static_cast<unsigned char>(std::clamp(y * 255 / kHeight + noise, 0, 255));
            p[2] = static_cast<unsigned char>(std::clamp(((x ^ y) & 255) + noise, 0, 255));
        }
        JSAMPROW rows[1] = {row.data()};
        // Advances next_scanline, which is what ends the loop.
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    // Copied out before the free below: the buffer came from malloc inside libjpeg, and
    // jpeg_destroy_compress does not release it.
    std::vector<unsigned char> file(buffer, buffer + size);
    jpeg_destroy_compress(&info);
    std::free(buffer);
    return file;
}

// Gives an empty vector when the file cannot be opened, and otherwise only the bytes that were
// really read.
std::vector<unsigned char> ReadWhole(const std::wstring& path) {
    std::vector<unsigned char> bytes;
    HANDLE file =
        CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return bytes;
    bytes.resize(GetFileSize(file, nullptr));
    DWORD read = 0;
    ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr);
    CloseHandle(file);
    bytes.resize(read);
    return bytes;
}

// The baseline: the file read and decoded by libjpeg into rows of RGB, nothing kept.
void BareDecode(const std::wstring& path) {
    // The read counts towards the baseline, since the preview is also timed from a path.
    std::vector<unsigned char> bytes = ReadWhole(path);
    jpeg_decompress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&info);
    // libjpeg reads straight from this vector without copying it, so it has to stay alive and
    // unchanged until decoding ends.
    jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
    // Reading the header chooses a default output colour space, so the choice goes after it. It
    // must precede jpeg_start_decompress, which settles output_width and output_components, and
    // the row can only be sized after that.
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    std::vector<unsigned char> row(static_cast<std::size_t>(info.output_width) * info.output_components);
    // Each row overwrites the one before. All of them have to be read, as jpeg_finish_decompress
    // treats an early end as an error.
    while (info.output_scanline < info.output_height) {
        JSAMPROW rows[1] = {row.data()};
        jpeg_read_scanlines(&info, rows, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
}

} // namespace

int main() {
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    const std::wstring path = std::wstring(temp) + L"lumivista-wallpaper-bench.jpg";
    const std::vector<unsigned char> jpeg = MakePhotoJpeg();
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD written = 0;
    WriteFile(file, jpeg.data(), static_cast<DWORD>(jpeg.size()), &written, nullptr);
    // Opened without sharing, so it must be closed before ReadWhole can open the same path.
    CloseHandle(file);

    constexpr int kRuns = 3;
    const double baseline = Best(kRuns, [&] { BareDecode(path); });
    // A new preview is built in each run, so no run profits from a picture loaded by an earlier
    // one and the time covers load, style and frame together.
    auto preview = [&](lv::TWallpaperStyle style) {
        return Best(kRuns, [&] {
            lv::WallpaperPreview p;
            p.Load(path);
            p.SetStyle(style);
            p.Frame();
        });
    };
    const double stretch = preview(lv::TWallpaperStyle::wlpsStretch);
    const double center = preview(lv::TWallpaperStyle::wlpsCenter);
    const double tile = preview(lv::TWallpaperStyle::wlpsTile);

    // Switching style on a loaded picture, and one repaint of a composed frame.
    lv::WallpaperPreview loaded;
    bool ok = loaded.Load(path);
    loaded.SetStyle(lv::TWallpaperStyle::wlpsStretch);
    loaded.Frame();
    // Each run makes two changes, hence the division by 2. It starts and ends on Stretch, so both
    // changes are real ones and the repaint below finds a Stretch frame.
    const double restyle = Best(kRuns,
                                [&] {
                                    loaded.SetStyle(lv::TWallpaperStyle::wlpsCenter);
                                    loaded.Frame();
                                    loaded.SetStyle(lv::TWallpaperStyle::wlpsStretch);
                                    loaded.Frame();
                                }) /
                           2;
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    // Made from the screen's context: a new memory context holds a 1 x 1 monochrome bitmap, and a
    // bitmap compatible with it would be monochrome too.
    HBITMAP target = CreateCompatibleBitmap(screen, 400, 300);
    ReleaseDC(nullptr, screen);
    HGDIOBJ old = SelectObject(dc, target);
    const double repaint = Best(10, [&] { loaded.Paint(dc, 0, 0); });
    // The bitmap has to be out of the context before it is deleted, so the original one is put
    // back first.
    SelectObject(dc, old);
    DeleteObject(target);
    DeleteDC(dc);
    DeleteFileW(path.c_str());

    std::printf("%d x %d JPEG wallpaper (%zu KB), best of %d runs\n", kWidth, kHeight, jpeg.size() / 1024,
                kRuns);
    std::printf("baseline, libjpeg decode alone:      %8.1f ms\n", baseline * 1000);
    std::printf("preview ready, Stretch:              %8.1f ms  ratio %.2f\n", stretch * 1000,
                stretch / baseline);
    std::printf("preview ready, Center:               %8.1f ms  ratio %.2f\n", center * 1000,
                center / baseline);
    std::printf("preview ready, Tile:                 %8.1f ms  ratio %.2f\n", tile * 1000, tile / baseline);
    std::printf("style change on the loaded picture:  %8.2f ms\n", restyle * 1000);
    std::printf("one repaint of the composed frame:   %8.3f ms\n", repaint * 1000);
    // The exit code tells only whether the picture loaded at its full width. The ratios are
    // printed and never make the run fail.
    return ok && loaded.PictureWidth() == kWidth ? 0 : 1;
}
