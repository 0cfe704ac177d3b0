/*
 * Assembles icon, animated-cursor and bitmap files byte by byte in vectors, and moves such bytes
 * to and from disk. The builders share small appenders that write little-endian numbers and
 * length-prefixed chunks, so each header field is simply the next thing appended and the order of
 * the calls is the file layout. IconCenterColor closes the loop by reading a colour back from a
 * loaded icon.
 */
#include "TestImages.h"

#include "formats/IconFile.h"

namespace lvtest {

namespace {
// Lowest byte first: 0x01020304 is appended as 04 03 02 01.
void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(std::uint8_t(v >> shift));
}
// Exactly four characters of id are copied, so a shorter name needs padding, as in "seq ".
void PutChunk(std::vector<std::uint8_t>& out, const char* id, const std::vector<std::uint8_t>& data) {
    out.insert(out.end(), id, id + 4);
    PutU32(out, std::uint32_t(data.size()));
    out.insert(out.end(), data.begin(), data.end());
    // RIFF chunks start on even offsets. The pad byte is not counted in the size: 5 bytes of data
    // give a size field of 5 but take 14 bytes in all.
    if (data.size() & 1)
        out.push_back(0);
}
std::vector<std::uint8_t> Dwords(const std::vector<std::uint32_t>& values) {
    std::vector<std::uint8_t> out;
    for (std::uint32_t v : values)
        PutU32(out, v);
    return out;
}
} // namespace

std::vector<std::uint8_t> SolidIcoFile(COLORREF color, int size) {
    // COLORREF keeps red in the lowest byte while the image wants it above green and blue, so the
    // channels are swapped and full alpha added: RGB(255, 128, 0) becomes 0xFFFF8000.
    std::uint32_t argb = 0xFF000000u | GetRValue(color) << 16 | GetGValue(color) << 8 | GetBValue(color);
    std::size_t count = std::size_t(size) * std::size_t(size);
    lv::formats::Image image;
    image.width = image.height = size;
    image.bitCount = 32;
    image.pixels.assign(count, argb);
    // A zero in an icon's mask means the pixel is drawn, so no pixel is cut out.
    image.mask.assign(count, 0);
    return lv::formats::EncodeIconFile(image);
}

std::vector<std::uint8_t> PngIcoFile(std::uint32_t width, std::uint32_t height) {
    // The PNG signature, an IHDR chunk of that size (8-bit RGBA) and an empty IEND: a
    // header that claims the size, with nothing behind it.
    std::vector<std::uint8_t> png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n',
                                  0,    0,   0,   13,  'I',  'H',  'D',  'R'};
    // PNG numbers are big-endian, unlike the icon directory below: 256 is written 00 00 01 00.
    for (std::uint32_t v : {width, height})
        for (int shift = 24; shift >= 0; shift -= 8)
            png.push_back(std::uint8_t(v >> shift));
    // Five bytes finish the IHDR data; the other four fill the checksum's place with zeros, so the
    // stream suits readers that take the size without verifying the chunk.
    for (std::uint8_t b : {8, 6, 0, 0, 0, 0, 0, 0, 0})
        png.push_back(b);
    // The letters are cast because a braced list in a range-for needs one element type.
    for (int b : {0, 0, 0, 0, int('I'), int('E'), int('N'), int('D'), 0xAE, 0x42, 0x60, 0x82})
        png.push_back(std::uint8_t(b));
    // The 6-byte icon header for one image, then the first 8 bytes of its directory entry. Width
    // and height are single bytes there, and 0 stands for 256, so the claimed size is found only
    // in the PNG.
    std::vector<std::uint8_t> file{0, 0, 1, 0, 1, 0, 0, 0, 0, 0, 1, 0, 32, 0};
    PutU32(file, std::uint32_t(png.size()));
    // The image starts after the header and one entry: 6 + 16 = 22.
    PutU32(file, 22);
    file.insert(file.end(), png.begin(), png.end());
    return file;
}

std::vector<std::uint8_t> BuildAniFile(const AniSpec& spec) {
    std::vector<std::uint8_t> body{'A', 'C', 'O', 'N'};
    // Steps count what is played, not what is stored: 2 frames with the sequence 0, 1, 0 make 3
    // steps. Rates, when given, are meant one per step; the lengths are not compared here.
    std::uint32_t steps = std::uint32_t(spec.sequence.empty() ? spec.frames.size() : spec.sequence.size());
    PutChunk(body, "anih",
             Dwords({36, std::uint32_t(spec.frames.size()), steps, 0, 0, 0, 0, spec.rate, spec.flags}));
    if (!spec.rates.empty())
        PutChunk(body, "rate", Dwords(spec.rates));
    if (!spec.sequence.empty())
        PutChunk(body, "seq ", Dwords(spec.sequence));
    // The list type comes first inside the chunk's data, so the LIST size includes these four
    // bytes.
    std::vector<std::uint8_t> list{'f', 'r', 'a', 'm'};
    for (const auto& frame : spec.frames)
        PutChunk(list, "icon", frame);
    PutChunk(body, "LIST", list);
    std::vector<std::uint8_t> file{'R', 'I', 'F', 'F'};
    // The RIFF size covers "ACON" and all chunks but not the 8 bytes of "RIFF" and the size
    // itself.
    PutU32(file, std::uint32_t(body.size()));
    file.insert(file.end(), body.begin(), body.end());
    return file;
}

std::vector<std::uint8_t> SolidBmpFile(COLORREF color, int width, int height) {
    // Bitmap rows are padded to a multiple of 4 bytes: a width of 5 needs 15 bytes and gets (15 +
    // 3) & ~3 = 16.
    std::uint32_t stride = (std::uint32_t(width) * 3 + 3) & ~3u;
    std::uint32_t pixelBytes = stride * std::uint32_t(height);
    std::vector<std::uint8_t> out{'B', 'M'};
    // The pixels begin after a 14-byte file header and a 40-byte info header, 54 in all.
    PutU32(out, 54 + pixelBytes);
    PutU32(out, 0);
    PutU32(out, 54);
    for (std::uint32_t v : {40u, std::uint32_t(width), std::uint32_t(height)})
        PutU32(out, v);
    out.insert(out.end(), {1, 0, 24, 0});
    for (std::uint32_t v : {0u, pixelBytes, 2835u, 2835u, 0u, 0u})
        PutU32(out, v);
    for (int y = 0; y < height; ++y) {
        std::vector<std::uint8_t> row(stride, 0);
        for (int x = 0; x < width; ++x) {
            row[std::size_t(x) * 3] = GetBValue(color);
            row[std::size_t(x) * 3 + 1] = GetGValue(color);
            row[std::size_t(x) * 3 + 2] = GetRValue(color);
        }
        out.insert(out.end(), row.begin(), row.end());
    }
    return out;
}

void WriteBytes(const std::wstring& path, const std::vector<std::uint8_t>& bytes) {
    // CREATE_ALWAYS empties an existing file, so no old tail survives a shorter write. A file that
    // cannot be opened is skipped without a report.
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD done = 0;
    if (file != INVALID_HANDLE_VALUE) {
        WriteFile(file, bytes.data(), DWORD(bytes.size()), &done, nullptr);
        CloseHandle(file);
    }
}

// A missing file and an empty one both give an empty vector.
std::vector<std::uint8_t> ReadBytes(const std::wstring& path) {
    std::vector<std::uint8_t> bytes;
    HANDLE file =
        CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return bytes;
    DWORD size = GetFileSize(file, nullptr);
    bytes.resize(size);
    DWORD done = 0;
    ReadFile(file, bytes.data(), size, &done, nullptr);
    // Cut to what was really read, so a failed read leaves no zero bytes that look like content.
    bytes.resize(done);
    CloseHandle(file);
    return bytes;
}

COLORREF IconCenterColor(HICON icon) {
    ICONINFO info{};
    if (!icon || !GetIconInfo(icon, &info))
        return CLR_INVALID;
    COLORREF result = CLR_INVALID;
    BITMAP bm{};
    // A monochrome icon has no colour bitmap and so ends as CLR_INVALID.
    if (info.hbmColor && GetObjectW(info.hbmColor, sizeof(bm), &bm)) {
        HDC dc = CreateCompatibleDC(nullptr);
        HGDIOBJ old = SelectObject(dc, info.hbmColor);
        result = GetPixel(dc, bm.bmWidth / 2, bm.bmHeight / 2);
        // A bitmap cannot be deleted while selected into a DC, so the old one goes back first.
        SelectObject(dc, old);
        DeleteDC(dc);
    }
    // GetIconInfo hands out copies of both bitmaps, which the caller must delete.
    if (info.hbmColor)
        DeleteObject(info.hbmColor);
    if (info.hbmMask)
        DeleteObject(info.hbmMask);
    return result;
}

} // namespace lvtest
