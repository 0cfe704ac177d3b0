// Writes the sample files of the format tests: the icons and cursor compiled into the
// test library (data/), and the corpus of sound and damaged files (corpus/) that every
// reader must survive and that seeds the fuzzers. Run by tools/make-format-samples.sh
// on the build host; its output is checked in.
#include "FormatBuilders.h"
#include "support/ZipBuilder.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <jpeglib.h>
#include <string>

using namespace lvtest;

namespace {

// Where Write puts its files; main sets it to the data directory first and to the corpus directory
// after, so the place of a Write call decides where the sample goes.
std::string outDir;

void Write(const std::string& name, const ByteVector& bytes) {
    std::string path = outDir + "/" + name;
    FILE* f = std::fopen(path.c_str(), "wb");
    // A file that cannot be opened skips fwrite; either failure ends the run with status 1.
    if (!f || std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size()) {
        std::perror(path.c_str());
        std::exit(1);
    }
    std::fclose(f);
}

// Gives b.end() when the tag is missing. Callers use the result as a position without testing it,
// so the tag must be in the file.
ByteVector::iterator Find(ByteVector& b, const char* tag) {
    return std::search(b.begin(), b.end(), tag, tag + std::strlen(tag));
}

// size is what to keep, not what to drop; a size beyond the end leaves the bytes as they are.
ByteVector Cut(ByteVector b, std::size_t size) {
    b.resize(size < b.size() ? size : b.size());
    return b;
}

std::vector<TestImage> Mixed() {
    return {MakeIconImage(16, 16, 4, 1), MakeIconImage(32, 32, 8, 2), MakeIconImage(48, 48, 32, 3)};
}

// Makes a JPEG in memory from a gradient: red grows across, green down, blue stays 128. At width
// 40 the last column has red 39 * 255 / 40 = 248.
ByteVector Jpeg(int width, int height) {
    jpeg_compress_struct info;
    jpeg_error_mgr errors;
    // The error handler has to be in place before jpeg_create_compress, which may already report
    // through it.
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* out = nullptr;
    unsigned long size = 0;
    // With a null pointer the library allocates the buffer itself and leaves it to the caller,
    // hence the free below.
    jpeg_mem_dest(&info, &out, &size);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // Picks its defaults from in_color_space, so that is set before.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 90, TRUE);
    jpeg_start_compress(&info, TRUE);
    std::vector<unsigned char> row(static_cast<std::size_t>(width) * 3);
    while (info.next_scanline < info.image_height) {
        for (int x = 0; x < width; ++x) {
            row[x * 3] = static_cast<unsigned char>(x * 255 / width);
            row[x * 3 + 1] = static_cast<unsigned char>(info.next_scanline * 255 / height);
            row[x * 3 + 2] = 128;
        }
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    // out and size are final only after this call, so the copy comes later.
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    ByteVector bytes(out, out + size);
    std::free(out);
    return bytes;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s DATA_DIR CORPUS_DIR\n", argv[0]);
        return 2;
    }
    // Files compiled into the test library.
    outDir = argv[1];
    Write("mixed.ico", MakeIconFile(1, Mixed()));
    Write("depth1.ico", MakeIconFile(1, {MakeIconImage(32, 32, 1, 5)}));
    Write("depth24.ico", MakeIconFile(1, {MakeIconImage(32, 32, 24, 6), MakeIconImage(16, 16, 24, 7)}));
    Write("pointer.cur", MakeIconFile(2, {MakeIconImage(32, 32, 1, 8)}, 5, 9));

    outDir = argv[2];
    // Sound files: seeds for the fuzzers.
    ByteVector ico = MakeIconFile(1, Mixed());
    ByteVector cur = MakeIconFile(2, {MakeIconImage(32, 32, 4, 9)}, 3, 4);
    Write("good-mixed.ico", ico);
    Write("good-pointer.cur", cur);
    ByteVector ani =
        MakeAniFile({cur, MakeIconFile(2, {MakeIconImage(32, 32, 8, 10)}, 3, 4)}, {5, 10, 5}, {0, 1, 0});
    Write("good-walk.ani", ani);
    std::vector<std::vector<TestImage>> groups = {{MakeIconImage(16, 16, 4, 1), MakeIconImage(32, 32, 8, 2)},
                                                  {MakeIconImage(32, 32, 1, 3)}};
    ByteVector icl = MakeIconLibrary(groups, {"FIRST", "@"});
    Write("good-library.icl", icl);
    // Type 3 is an icon image and type 14 a group, a directory that names its images by resource
    // number, here 1 and 2.
    std::vector<NeResourceSpec> ne = {
        {3, 1, MakeIconImage(32, 32, 4, 1).bytes},
        {3, 2, MakeIconImage(16, 16, 8, 2).bytes},
        {14, 7, MakeGroup({MakeIconImage(32, 32, 4, 1), MakeIconImage(16, 16, 8, 2)}, {1, 2})}};
    ByteVector neFile = MakeNeFile(ne, {"PROGRAM"});
    Write("good-program.exe", neFile);
    // The second group goes by name instead of number and shares image 2 with the first.
    std::vector<PeResourceSpec> pe = {
        {3, 1, {}, MakeIconImage(32, 32, 8, 1).bytes},
        {3, 2, {}, MakeIconImage(16, 16, 32, 2).bytes},
        {14, 5, {}, MakeGroup({MakeIconImage(32, 32, 8, 1), MakeIconImage(16, 16, 32, 2)}, {1, 2})},
        {14, 0, u"NAMED", MakeGroup({MakeIconImage(16, 16, 32, 2)}, {2})}};
    ByteVector pe32 = MakePeFile(pe, false), pe64 = MakePeFile(pe, true);
    Write("good-pe32.dll", pe32);
    Write("good-pe64.dll", pe64);
    Write("good-picture.bmp", MakeBmpFile(20, 10, 8));
    Write("good-photo.jpg", Jpeg(40, 24));

    // Icon files.
    Write("bad-header-cut.ico", Cut(ico, 4));
    {
        ByteVector b = ico;
        b[4] = 200; // 200 entries in a file with room for 3
        // The directory alone would need 6 + 200 * 16 = 3,206 bytes; the file keeps 200.
        Write("bad-count-huge.ico", Cut(b, 200));
    }
    {
        // The writer starts from a copy of the sound file, so ico stays whole for the next block
        // and damage does not add up. Byte 18 is the offset field of the first directory entry.
        ByteWriter w{ico};
        w.Put32(6 + 12, 0xFFFFFFF0u);
        Write("bad-offset-past-end.ico", w.bytes);
    }
    {
        ByteWriter w{ico};
        w.Put32(6 + 8, 0x7FFFFFFFu);
        Write("bad-size-lies.ico", Cut(w.bytes, ico.size() - 100));
    }
    // The first image starts behind three directory entries, at 54. From there its header has
    // width at 4, height at 8, bit count at 14, compression at 16 and palette count at 32.
    std::uint32_t first = 6 + 16 * 3;
    {
        ByteWriter w{ico};
        w.Put32(first + 4, 0x7FFFFFFFu);
        Write("bad-width-huge.ico", w.bytes);
    }
    {
        ByteWriter w{ico};
        // Read as signed this is -32: the stored height of a 16 pixel icon, colour and mask rows
        // together, with its sign turned.
        w.Put32(first + 8, 0xFFFFFFE0u);
        Write("bad-height-negative.ico", w.bytes);
    }
    {
        ByteWriter w{ico};
        w.Put32(first + 32, 0xFFFFFFFFu);
        Write("bad-palette-count-lies.ico", w.bytes);
    }
    {
        ByteWriter w{ico};
        w.Put16(first + 14, 7);
        Write("bad-bitcount-7.ico", w.bytes);
    }
    {
        ByteWriter w{ico};
        w.Put32(first, 0xFFFFu);
        Write("bad-header-size-lies.ico", w.bytes);
    }
    {
        ByteWriter w{ico};
        w.Put32(first + 16, 1); // run-length compressed
        Write("bad-compressed.ico", w.bytes);
    }
    {
        // A PNG that ends after its header fields: the size can be read, the picture cannot.
        ByteVector png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D',
                          'R',  0,   0,   1,   0,    0,    0,    1,    0, 8, 6, 0,  0,   0};
        TestImage t;
        t.bytes = png;
        t.width = t.height = 256;
        t.bitCount = 32;
        Write("bad-png-entry.ico", MakeIconFile(1, {t}));
    }
    // Directory, header, a palette of 256 entries and 1,024 pixels are whole; of the mask's 128
    // bytes 10 are left.
    Write("bad-mask-cut.ico",
          Cut(MakeIconFile(1, {MakeIconImage(32, 32, 8, 1)}), 6 + 16 + 40 + 1024 + 1024 + 10));

    // Animated cursors.
    {
        ByteWriter w{ani};
        // The chunk's data starts at 20, and 20 + 0xFFFFFFF8 is 12 in 32 bits, which is the same
        // chunk again.
        w.Put32(12 + 4, 0xFFFFFFF8u); // first chunk's size wraps a 32-bit position back to the start
        Write("bad-chunk-size-wraps.ani", w.bytes);
    }
    {
        ByteWriter w{ani};
        w.Put32(4, 0xFFFFFFFFu);
        Write("bad-riff-size-huge.ani", w.bytes);
    }
    {
        ByteVector b = ani;
        auto at = Find(b, "anih");
        // Only the tag changes, so the chunks still follow one another and just the header is not
        // found.
        std::memcpy(&*at, "xxxx", 4);
        Write("bad-no-header.ani", b);
    }
    {
        ByteWriter w;
        w.Text("RIFF");
        // 4 bytes of ACON and 4,000 chunk headers of 8 bytes with no data, 32,004 in all.
        w.U32(8 * 4000 + 4);
        w.Text("ACON");
        for (int i = 0; i < 4000; ++i) {
            w.Text("LIST");
            w.U32(0);
        }
        Write("bad-empty-chunks.ani", w.bytes);
    }
    Write("bad-sequence-out-of-range.ani", MakeAniFile({cur}, {1, 1}, {0, 99}));
    Write("bad-frame-cut.ani", Cut(ani, ani.size() - 300));
    {
        ByteVector b = ani;
        auto at = Find(b, "fram");
        ByteWriter w{b};
        w.Put32(static_cast<std::size_t>(at - b.begin()) - 4, 0x7FFFFFF0u);
        Write("bad-frame-list-size-lies.ani", w.bytes);
    }
    {
        ByteVector b = ani;
        auto at = Find(b, "anih");
        ByteWriter w{b};
        // Skips the chunk's tag and size; the header then holds its own size, the frame count at 4
        // and the step count at 8.
        std::size_t h = static_cast<std::size_t>(at - b.begin()) + 8;
        w.Put32(h + 4, 0xFFFFFFFFu);
        w.Put32(h + 8, 0xFFFFFFFFu);
        Write("bad-counts-huge.ani", w.bytes);
    }

    // New-executable programs and libraries.
    {
        ByteWriter w{neFile};
        // Byte 60 of the DOS header says where the newer header starts; the builder puts that one
        // at 64.
        w.Put32(60, 0x7FFFFFF0u);
        Write("bad-header-past-end.exe", w.bytes);
    }
    {
        ByteWriter w{neFile};
        w.bytes[64] = 'X';
        Write("bad-not-pe-or-ne.dll", w.bytes);
    }
    // The table's offset counts from the header at 64. Only its low byte is read, which does while
    // the offset is below 256. The table opens with the shift count; each type then has its
    // number, a count and, 8 bytes in, its records.
    std::size_t neTable = 64 + neFile[64 + 36];
    {
        ByteWriter w{neFile};
        w.Put16(neTable, 0xFFFF);
        Write("bad-shift-huge.exe", w.bytes);
    }
    {
        ByteWriter w{neFile};
        w.Put16(neTable + 4, 0xFFFF);
        Write("bad-type-count-huge.exe", w.bytes);
    }
    {
        ByteWriter w{neFile};
        w.Put16(neTable + 2 + 8, 0xFFFF); // first resource's offset
        Write("bad-resource-past-end.exe", w.bytes);
    }
    {
        // Changes ne itself; neFile was built before and keeps the sound group. The group now asks
        // for image 77, where only 1 and 2 exist.
        ne[2].data = MakeGroup({MakeIconImage(32, 32, 4, 1)}, {77});
        Write("bad-group-names-missing-icon.exe", MakeNeFile(ne, {"PROGRAM"}));
    }
    {
        ByteVector b = icl;
        // The resident-name table starts with the length byte of the module name; the cut leaves
        // 40 bytes where 250 are claimed.
        std::size_t names = 64 + b[64 + 38];
        b[names] = 250; // module name longer than the file
        Write("bad-names-past-end.icl", Cut(b, names + 40));
    }
    {
        std::vector<std::vector<TestImage>> lying = groups;
        ByteVector b = MakeIconLibrary(lying, {"ONE", "TWO"});
        std::size_t table = 64 + b[64 + 36];
        ByteWriter w{b};
        w.Put16(table + 2 + 2, 0); // no icons, two groups
        Write("bad-groups-without-images.icl", w.bytes);
    }
    {
        ByteWriter w{icl};
        w.Put16(64 + 36, 0xFFF0);
        Write("bad-table-past-end.nil", w.bytes);
    }

    // Portable-executable programs and libraries.
    {
        ByteWriter w{pe64};
        // The high bit marks a subdirectory and the rest is its offset, here 0.
        w.Put32(kPeSectionRaw + 16 + 4, 0x80000000u); // the first type's directory is the root
        Write("bad-directory-loop.dll", w.bytes);
    }
    {
        ByteWriter w{pe32};
        w.Put16(kPeSectionRaw + 12, 0xFFFF);
        w.Put16(kPeSectionRaw + 14, 0xFFFF);
        Write("bad-entry-counts-huge.dll", w.bytes);
    }
    {
        // 4 bytes of signature, 20 of file header and 240 of 64-bit optional header lead to the
        // first section header; a 32-bit file has 224 instead. In it, 12 is the address in memory
        // and 20 the position in the file.
        std::size_t section = kPeHeader + 24 + 240;
        ByteWriter w{pe64};
        w.Put32(section + 20, 0xFFFFFF00u);
        Write("bad-section-past-end.dll", w.bytes);
    }
    {
        std::size_t section = kPeHeader + 24 + 224;
        ByteWriter w{pe32};
        w.Put32(section + 12, 0x7000);
        Write("bad-rva-outside-sections.dll", w.bytes);
    }
    {
        ByteWriter w{pe64};
        w.Put16(kPeHeader + 20, 0xFFFF);
        Write("bad-optional-size-lies.dll", w.bytes);
    }
    {
        ByteWriter w{pe64};
        w.Put16(kPeHeader + 6, 0xFFFF);
        Write("bad-section-count-huge.dll", w.bytes);
    }
    {
        // Many groups sharing one group whose count claims 65535 entries.
        std::vector<PeResourceSpec> many;
        ByteVector group = MakeGroup({MakeIconImage(16, 16, 4, 1)}, {1});
        group[4] = group[5] = 0xFF;
        // The fill makes each added entry name image 0x1111, the one icon in the file: 1,406 bytes
        // are 100 entries, the first of them the original, naming 1.
        group.resize(6 + 14 * 100, 0x11);
        many.push_back({3, 0x1111, {}, MakeIconImage(16, 16, 4, 1).bytes});
        for (std::uint16_t i = 1; i <= 40; ++i)
            many.push_back({14, i, {}, group});
        Write("bad-group-counts-huge.dll", MakePeFile(many, true));
    }

    // Bitmaps and JPEG pictures.
    ByteVector bmp = MakeBmpFile(20, 10, 8);
    {
        ByteWriter w{bmp};
        w.Put32(10, 0xFFFFFF00u);
        Write("bad-bits-past-end.bmp", w.bytes);
    }
    {
        ByteWriter w{bmp};
        // 900 million pixels, claimed by a picture of 20 x 10.
        w.Put32(14 + 4, 30000);
        w.Put32(14 + 8, 30000);
        Write("bad-size-huge.bmp", w.bytes);
    }
    {
        ByteWriter w{bmp};
        w.Put32(14 + 16, 1);
        Write("bad-run-length.bmp", w.bytes);
    }
    {
        ByteWriter w{bmp};
        w.Put32(14 + 32, 0x7FFFFFFF);
        Write("bad-palette-count-lies.bmp", w.bytes);
    }
    ByteVector jpg = Jpeg(40, 24);
    Write("bad-cut.jpg", Cut(jpg, jpg.size() / 2));
    Write("bad-header-cut.jpg", Cut(jpg, 30));
    {
        ByteVector b = jpg;
        // The last two bytes, the end marker, stay whole, so the picture still seems complete.
        for (std::size_t i = b.size() / 3; i < b.size() - 2; i += 7)
            b[i] = static_cast<std::uint8_t>(b[i] ^ 0x5A);
        Write("bad-scrambled.jpg", b);
    }
    {
        // Frame header claiming 65500 x 65500 pixels.
        ByteVector b = jpg;
        for (std::size_t i = 0; i + 9 < b.size(); ++i)
            if (b[i] == 0xFF && b[i + 1] == 0xC0) {
                // Height stands at 5 and width at 7 behind the marker, high byte first: 0xFFDC is
                // 65,500. The loop bound keeps these positions inside the file.
                b[i + 5] = b[i + 7] = 0xFF;
                b[i + 6] = b[i + 8] = 0xDC;
                break;
            }
        Write("bad-size-huge.jpg", b);
    }
    // Skin files.
    const ByteVector description = {'[', 'S', 'k', 'i', 'n', ']', '\r', '\n',
                                    'N', 'a', 'm', 'e', '=', 'T', '\r', '\n'};
    const ByteVector skin = MakeSkinFile({{"skin.ini", 1, description},
                                          {"frame.bmp", 2, MakeBmpFile(8, 8, 24, 1)},
                                          {"background.bmp", 2, MakeBmpFile(16, 16, 8, 2)},
                                          {"Mascot.bmp", 2, MakeBmpFile(12, 20, 32, 3)}});
    Write("good-skin.skn", skin);
    {
        ByteWriter w{skin};
        w.Put32(SkinEntryRecord(2) + 12, 0x7FFFFFF0u);
        Write("bad-data-past-end.skn", w.bytes);
    }
    {
        ByteWriter w{skin};
        w.Put16(6, 0xFFFF);
        Write("bad-count-huge.skn", w.bytes);
    }
    {
        ByteWriter w{skin};
        // 1 is the type given to skin.ini above, so frame.bmp becomes a second description.
        w.Put16(SkinEntryRecord(1) + 6, 1);
        Write("bad-two-descriptions.skn", w.bytes);
    }
    {
        ByteWriter w{skin};
        w.Put16(SkinEntryRecord(3) + 4, 0);
        Write("bad-name-empty.skn", w.bytes);
    }
    {
        // The second picture's bitmap is damaged; the file is sound.
        ByteWriter w{skin};
        // The data's offset is taken from the field's low two bytes, enough below 65,536; the
        // bitmap there has its width at 18 and height at 22.
        const std::size_t data = w.bytes[SkinEntryRecord(2) + 8] | (w.bytes[SkinEntryRecord(2) + 9] << 8);
        w.Put32(data + 14 + 4, 30000);
        w.Put32(data + 14 + 8, 30000);
        Write("bad-picture-size-huge.skn", w.bytes);
    }
    Write("bad-cut.skn", Cut(skin, 40));

    // Look files: a manifest naming two files, one compressed and one stored.
    const std::string manifest =
        LookManifest({"name\tSample", "made\tWindows XP", "icon\t1\t4\t%Look%\\mixed.ico,1",
                      "theme-value\tWallpaper\t%Look%\\picture.bmp"});
    const ByteVector picture = MakeBmpFile(16, 16, 24, 5);
    ZipEntry stored("files/picture.bmp", std::string(picture.begin(), picture.end()));
    stored.deflated = false;
    const std::vector<ZipEntry> look = {
        {"look.txt", manifest}, {"files/mixed.ico", std::string(ico.begin(), ico.end())}, stored};
    auto zip = [](const std::vector<ZipEntry>& entries, const ZipLayout& layout = {}) {
        const std::string bytes = BuildZip(entries, layout);
        return ByteVector(bytes.begin(), bytes.end());
    };
    Write("good-look.lvlook", zip(look));
    {
        std::vector<ZipEntry> outside = look;
        outside.emplace_back("files/../../evil.dll", "MZ");
        Write("bad-entry-outside.lvlook", zip(outside));
    }
    {
        std::vector<ZipEntry> damaged = look;
        damaged[1].claimedCrc = 0x1234;
        Write("bad-checksum.lvlook", zip(damaged));
    }
    Write("bad-count-huge.lvlook", zip(look, {.claimedCount = 60000}));
    // The archive's directory lies at its end, so the first 300 bytes are without it.
    Write("bad-cut.lvlook", Cut(zip(look), 300));

    return 0;
}
