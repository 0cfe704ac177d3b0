// The Windows half: decoded images as icons and bitmaps, files read whole, and the
// readers checked against what the system itself reads from a MinGW-built library and
// program holding the same icons.
#include "FormatBuilders.h"
#include "SampleFiles.h"
#include "formats/IconFile.h"
#include "formats/FileBytes.h"
#include "formats/FileReader.h"
#include "formats/ImageHandles.h"
#include "formats/ModuleResources.h"
#include "formats/PngImages.h"
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>
#include <shellapi.h>
#include <windows.h>

#include <cstring>

using namespace lv::formats;
using namespace lvtest;

namespace {

// Turns decoded images into icons, cursors and bitmaps and checks what the system reports about
// them, then reads modules and icon files both with the program's readers and with the system and
// expects the same pictures. MakeIconImage supplies encoded bytes together with the pixels they
// should decode to, so the expected answer comes from neither reader. IconColours pulls the
// colours out of an icon handle, and ExpectSameVisibleColours sets them against an image. The
// module test needs formats_icon_fixture.dll beside the test program, which serves as the second
// sample itself.
std::wstring ModuleDir() {
    wchar_t path[MAX_PATH];
    DWORD n = GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring s(path, n);
    return s.substr(0, s.find_last_of(L'\\'));
}

// The returned length sets the end of the string, so the result does not depend on a terminator in
// the buffer.
std::wstring OwnExe() {
    wchar_t path[MAX_PATH];
    DWORD n = GetModuleFileNameW(nullptr, path, MAX_PATH);
    return std::wstring(path, n);
}

// The colour pixels of an icon as the system gives them back, top row first, in 32 bits.
std::vector<std::uint32_t> IconColours(HICON icon, int& width, int& height) {
    // When this call fails, width and height keep the caller's zeros and the result is empty, so
    // the caller's size check reports the failure.
    ICONINFO info{};
    if (!GetIconInfo(icon, &info))
        return {};
    // GetIconInfo hands out new bitmaps that the caller must delete. These owners free both on
    // return, and the raw handle in info stays usable until then.
    lv::UniqueBitmap colour(info.hbmColor), mask(info.hbmMask);
    BITMAP bm{};
    GetObjectW(info.hbmColor, sizeof bm, &bm);
    width = bm.bmWidth;
    height = bm.bmHeight;
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bi.bmiHeader.biWidth = width;
    // A negative height asks GetDIBits for top-down rows, the order in which Image keeps its
    // pixels. With a positive height the rows would arrive bottom first and the comparison would
    // fail.
    bi.bmiHeader.biHeight = -height;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height);
    lv::WindowDc screen(nullptr);
    GetDIBits(screen.get(), info.hbmColor, 0, static_cast<UINT>(height), pixels.data(), &bi, DIB_RGB_COLORS);
    return pixels;
}

// Compares the colours of the pixels the mask leaves visible.
void ExpectSameVisibleColours(const lv::formats::Image& expected, HICON icon) {
    int w = 0, h = 0;
    std::vector<std::uint32_t> got = IconColours(icon, w, h);
    // A failed ASSERT here leaves this helper but not the calling test. Equal sizes must be
    // settled first, because the loop uses one index for the mask and both pixel arrays.
    ASSERT_EQ(expected.width, w);
    ASSERT_EQ(expected.height, h);
    // The top byte is masked off, so 0xFF102030 and 0x00102030 count as equal. Pixels with a
    // nonzero mask are skipped, as their colour is never shown.
    for (std::size_t i = 0; i < got.size(); ++i)
        if (!expected.mask[i] && (got[i] & 0xFFFFFF) != (expected.pixels[i] & 0xFFFFFF)) {
            ADD_FAILURE() << "pixel " << i << ": expected " << std::hex << expected.pixels[i] << ", got "
                          << got[i];
            // One mismatch is enough: a wrong row order or palette would otherwise report nearly
            // every pixel.
            return;
        }
}

} // namespace

TEST(WindowsLayer, ImagesBecomeIconsAndBitmaps) {
    TestImage t = MakeIconImage(32, 32, 8, 4);
    lv::UniqueIcon icon = ImageToIcon(t.expected);
    ASSERT_TRUE(icon);
    ExpectSameVisibleColours(t.expected, icon.get());

    // The extra arguments ask for a cursor with its hotspot at (7, 11). Two different numbers also
    // reveal swapped coordinates.
    lv::UniqueIcon cursor = ImageToIcon(t.expected, true, 7, 11);
    ASSERT_TRUE(cursor);
    ICONINFO info{};
    ASSERT_TRUE(GetIconInfo(cursor.get(), &info));
    lv::UniqueBitmap colour(info.hbmColor), mask(info.hbmMask);
    EXPECT_FALSE(info.fIcon);
    EXPECT_EQ(7u, info.xHotspot);
    EXPECT_EQ(11u, info.yHotspot);

    lv::UniqueBitmap bitmap = ImageToBitmap(t.expected);
    ASSERT_TRUE(bitmap);
    DIBSECTION section{};
    // GetObjectW fills a whole DIBSECTION only for a DIB section; for an ordinary bitmap it
    // returns the smaller size of BITMAP. The size check therefore also guards the use of bmBits
    // below.
    ASSERT_EQ(static_cast<int>(sizeof section), GetObjectW(bitmap.get(), sizeof section, &section));
    EXPECT_EQ(32, section.dsBm.bmWidth);
    EXPECT_EQ(32, section.dsBm.bmBitsPixel);
    // The whole pixel block must match, alpha included: 32 x 32 pixels of 4 bytes are 4096 bytes.
    EXPECT_EQ(0, std::memcmp(section.dsBm.bmBits, t.expected.pixels.data(), t.expected.pixels.size() * 4));

    // An image without pixels gives an empty handle from both functions.
    EXPECT_FALSE(ImageToIcon(lv::formats::Image{}));
    EXPECT_FALSE(ImageToBitmap(lv::formats::Image{}));
}

TEST(WindowsLayer, ReadFileBytesReportsTheReadersTexts) {
    ScratchFolder folder;
    folder.WriteFile(L"five.bin", "12345");
    // Both outputs start with leftovers, so the checks show that a successful read replaces the
    // bytes and clears the error text.
    std::vector<std::uint8_t> bytes = {9};
    std::string error = "sentinel";
    EXPECT_TRUE(ReadFileBytes(folder / L"five.bin", bytes, error));
    EXPECT_EQ(5u, bytes.size());
    EXPECT_TRUE(error.empty());
    EXPECT_FALSE(ReadFileBytes(L"", bytes, error));
    EXPECT_EQ("File name is NIL", error);
    // The five bytes of the earlier read must be gone: a failed read leaves no old data behind.
    EXPECT_TRUE(bytes.empty());
    EXPECT_FALSE(ReadFileBytes(folder / L"missing.ico", bytes, error));
    EXPECT_EQ("Unable to open file", error);
    folder.WriteFile(L"empty.ico", "");
    // An empty file is a successful read of zero bytes, unlike a missing one.
    EXPECT_TRUE(ReadFileBytes(folder / L"empty.ico", bytes, error));
    EXPECT_TRUE(bytes.empty());
}

TEST(WindowsLayer, ReadersAgreeWithTheSystemOnBuiltModules) {
    // The same icons compiled into a resource-only library and into this test program.
    struct Case {
        const char* name;
        std::wstring path;
    } cases[] = {{"library", ModuleDir() + L"\\formats_icon_fixture.dll"}, {"program", OwnExe()}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::uint8_t> bytes;
        std::string error;
        ASSERT_TRUE(ReadFileBytes(c.path, bytes, error)) << error;
        ModuleReadResult read = ReadModuleResources(bytes);
        ASSERT_TRUE(read.Ok()) << read.error;
        const ModuleResources& r = read.resources;

        UINT systemCount = ExtractIconExW(c.path.c_str(), -1, nullptr, nullptr, 0);
        EXPECT_EQ(systemCount, r.iconGroups.size());
        ASSERT_EQ(3u, r.iconGroups.size());
        EXPECT_TRUE(r.iconGroups[0].id.named);
        EXPECT_EQ(std::u16string(u"NAMED"), r.iconGroups[0].id.Name());
        EXPECT_EQ(ResourceId::Number(1), r.iconGroups[1].id);
        EXPECT_EQ(3u, r.iconGroups[1].entries.size());

        // Group 1 holds the 16, 32 and 48 pixel images of mixed.ico.
        std::vector<TestImage> mixed = {MakeIconImage(16, 16, 4, 1), MakeIconImage(32, 32, 8, 2),
                                        MakeIconImage(48, 48, 32, 3)};
        lv::UniqueModule module(LoadLibraryExW(c.path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE));
        ASSERT_TRUE(module);
        for (const GroupEntry& entry : r.iconGroups[1].entries) {
            SCOPED_TRACE(entry.width);
            const TestImage* want = nullptr;
            for (const TestImage& t : mixed)
                if (t.width == entry.width)
                    want = &t;
            ASSERT_NE(nullptr, want);
            IconImageResult decoded = DecodeIconImage(r.FindIcon(entry.id));
            ASSERT_EQ(ImageError::None, decoded.error);
            EXPECT_EQ(want->expected.pixels, decoded.image.pixels);
            lv::UniqueIcon system(static_cast<HICON>(LoadImageW(module.get(), MAKEINTRESOURCEW(1), IMAGE_ICON,
                                                                entry.width, entry.height, LR_DEFAULTCOLOR)));
            ASSERT_TRUE(system);
            ExpectSameVisibleColours(decoded.image, system.get());
        }

        std::vector<ModuleImage> cursors = ModuleImages(r, true);
        ASSERT_EQ(1u, cursors.size());
        EXPECT_EQ(5, cursors[0].hotspotX);
        EXPECT_EQ(9, cursors[0].hotspotY);
        IconImageResult cursor = DecodeIconImage(cursors[0].image);
        ASSERT_EQ(ImageError::None, cursor.error);
        EXPECT_EQ(MakeIconImage(32, 32, 1, 8).expected.pixels, cursor.image.pixels);
    }
}

TEST(WindowsLayer, IconFilesOnDiskMatchTheSystemsReading) {
    std::vector<std::uint8_t> bytes = ReadSample(DataPath(L"depth24.ico"));
    auto file = ReadIconFile(bytes);
    ASSERT_TRUE(file);
    ASSERT_EQ(2u, file->entries.size());
    for (std::size_t i = 0; i < file->entries.size(); ++i) {
        SCOPED_TRACE(i);
        IconImageResult decoded = DecodeIconFileImage(*file, i);
        ASSERT_EQ(ImageError::None, decoded.error);
        // One side serves for both dimensions. An image that is not square would fail the size
        // check in the comparison.
        int size = file->entries[i].width;
        lv::UniqueIcon system(static_cast<HICON>(
            LoadImageW(nullptr, DataPath(L"depth24.ico").c_str(), IMAGE_ICON, size, size, LR_LOADFROMFILE)));
        ASSERT_TRUE(system);
        ExpectSameVisibleColours(decoded.image, system.get());
    }
}

TEST(WindowsLayer, PngImagesDecodeThroughTheSystem) {
    // 8 x 6 pixels of half-transparent red with one opaque blue pixel at (1, 1).
    std::vector<std::uint8_t> png = ReadSample(DataPath(L"half-red.png"));
    ASSERT_FALSE(png.empty());
    ByteVector file = BuildSingleImageFile(kIconFileType, 8, 6, 0, 1, 32, png);
    auto icon = ReadIconFile(file);
    ASSERT_TRUE(icon);
    EXPECT_EQ(ImageError::Png, DecodeIconFileImage(*icon, 0).error);
    DecodeResult decoded = DecodeIconImageWithSystem(icon->entries[0].image);
    ASSERT_EQ(ImageError::None, decoded.error);
    ASSERT_EQ(8, decoded.image.width);
    ASSERT_EQ(6, decoded.image.height);
    std::uint32_t red = decoded.image.At(0, 0), blue = decoded.image.At(1, 1);
    EXPECT_EQ(0xFFu, (red >> 16) & 0xFF);
    EXPECT_NEAR(128, int(red >> 24), 2);
    EXPECT_EQ(Bgra(0, 0, 255), blue);
    EXPECT_EQ(0, decoded.image.mask[0]);

    // DIB images take the readers' own way; damaged PNG data ends in an error.
    TestImage dib = MakeIconImage(16, 16, 8, 1);
    EXPECT_EQ(dib.expected.pixels, DecodeIconImageWithSystem(dib.bytes).image.pixels);
    std::vector<std::uint8_t> damaged(png.begin(), png.begin() + 40);
    EXPECT_NE(ImageError::None, DecodeIconImageWithSystem(damaged).error);

    // The builder's deflated images, which the tile tests and benchmarks use, read as
    // the pictures they are meant to be.
    for (int side : {1, 2, 3, 64, 256}) {
        SCOPED_TRACE(side);
        const TestImage solid = lvtest::MakeSolidPngIconImage(side, side, 0x123456);
        EXPECT_LT(solid.bytes.size(), 100u + 16u * side) << "compressed";
        const DecodeResult read = DecodeIconImageWithSystem(solid.bytes);
        ASSERT_EQ(ImageError::None, read.error);
        EXPECT_EQ(solid.expected.pixels, read.image.pixels);
    }
}

TEST(WindowsLayer, FileReaderReadsPartsAndStampsTheContent) {
    ScratchFolder folder;
    folder.WriteFile(L"ten.bin", "0123456789");
    FileReader reader(folder / L"ten.bin");
    ASSERT_TRUE(reader.IsOpen());
    EXPECT_EQ(10u, reader.Stamp().size);
    std::vector<std::uint8_t> bytes = {9, 9};
    struct Case {
        std::uint64_t offset, count;
        const char* expected; // null: refused
    } cases[] = {{0, 10, "0123456789"}, {3, 4, "3456"},      {10, 0, ""},        {9, 2, nullptr},
                 {11, 0, nullptr},      {4, ~0ull, nullptr}, {~0ull, 1, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.offset) + " + " + std::to_string(c.count));
        EXPECT_EQ(c.expected != nullptr, reader.Read(c.offset, c.count, bytes));
        EXPECT_EQ(c.expected ? std::string(c.expected) : std::string(),
                  std::string(bytes.begin(), bytes.end()));
    }
    // Held open, the file can still be written and deleted by others; a write shows in the
    // stamp of the next opening.
    HANDLE writer = CreateFileW((folder / L"ten.bin").c_str(), GENERIC_WRITE,
                                FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, writer);
    DWORD written = 0;
    EXPECT_TRUE(WriteFile(writer, "0123456789AB", 12, &written, nullptr));
    CloseHandle(writer);
    EXPECT_FALSE(FileReader(folder / L"ten.bin").Stamp() == reader.Stamp());
    EXPECT_TRUE(DeleteFileW((folder / L"ten.bin").c_str()));
    EXPECT_FALSE(FileReader(folder / L"missing.bin").IsOpen());
    EXPECT_FALSE(FileReader(L"").IsOpen());
}
