// The preview's rules without windows: how a file is read, by its extension checked
// against its first bytes, and what its tiles hold, with the limits that keep the work
// and memory to what the file really contains.
#include "FormatBuilders.h"
#include "formats/FileKind.h"
#include "formats/IconFile.h"
#include "formats/ModuleResources.h"
#include "formats/Preview.h"

#include <gtest/gtest.h>

#include <set>

using namespace lv::formats;
using namespace lvtest;

namespace {

// A PNG stream whose header claims width x height (8-bit RGBA) and holds nothing else.
ByteVector PngHeader(std::uint32_t width, std::uint32_t height) {
    // After the signature come the chunk length 13 and the type IHDR; 13 is two 4-byte sides plus
    // the five bytes that describe the format.
    ByteVector png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    for (std::uint32_t v : {width, height})
        for (int shift = 24; shift >= 0; shift -= 8)
            png.push_back(static_cast<std::uint8_t>(v >> shift));
    // The first five bytes say 8 bits per channel, RGBA and default methods. The four zeros after
    // them fill the CRC field and are not computed from the header.
    for (int b : {8, 6, 0, 0, 0, 0, 0, 0, 0})
        png.push_back(static_cast<std::uint8_t>(b));
    return png;
}

// An icon file of `count` directory entries that all point at the one image given.
ByteVector SharedImageIconFile(const ByteVector& image, int count, int entryWidth = 0) {
    // An icon directory starts with a reserved 0 and type 1, then the count, low byte first: 5000
    // is 0x1388 and is stored as 88 13.
    ByteVector file = {0, 0, 1, 0, static_cast<std::uint8_t>(count), static_cast<std::uint8_t>(count >> 8)};
    // The image follows the 6-byte header and the 16-byte entries, so it starts at 22 for one
    // entry and at 80006 for 5000.
    const std::uint32_t offset = 6 + 16 * static_cast<std::uint32_t>(count);
    for (int i = 0; i < count; ++i) {
        // Width and height take one byte each, where 0 stands for 256. The 1 is the number of
        // planes and the 32 the bits per pixel; the image's size and offset follow, both low byte
        // first. As every entry gets the same size and offset, the file grows by only 16 bytes per
        // entry.
        const std::uint8_t entry[16] = {static_cast<std::uint8_t>(entryWidth),
                                        static_cast<std::uint8_t>(entryWidth),
                                        0,
                                        0,
                                        1,
                                        0,
                                        32,
                                        0,
                                        static_cast<std::uint8_t>(image.size()),
                                        static_cast<std::uint8_t>(image.size() >> 8),
                                        static_cast<std::uint8_t>(image.size() >> 16),
                                        static_cast<std::uint8_t>(image.size() >> 24),
                                        static_cast<std::uint8_t>(offset),
                                        static_cast<std::uint8_t>(offset >> 8),
                                        static_cast<std::uint8_t>(offset >> 16),
                                        static_cast<std::uint8_t>(offset >> 24)};
        file.insert(file.end(), entry, entry + 16);
    }
    file.insert(file.end(), image.begin(), image.end());
    return file;
}

// Besides the plain cases, this covers extensions cut short (.ex, .d), a name without one, and a
// dot that belongs to a folder: in C:\dir.dll\file the file itself has no extension, so it counts
// as a picture.
TEST(Preview, KindByExtension) {
    struct Case {
        const wchar_t* path;
        PreviewKind kind;
    } cases[] = {
        {L"C:\\a\\walk.ani", PreviewKind::AnimatedCursor},
        {L"x.ICO", PreviewKind::IconFile},
        {L"x.cur", PreviewKind::IconFile},
        {L"shell32.dll", PreviewKind::IconSource},
        {L"x.exe", PreviewKind::IconSource},
        {L"x.icl", PreviewKind::IconSource},
        {L"x.nil", PreviewKind::IconSource},
        {L"x.cul", PreviewKind::IconSource},
        {L"x.cpl", PreviewKind::IconSource},
        {L"x.vbx", PreviewKind::IconSource},
        {L"x.ocx", PreviewKind::IconSource},
        {L"x.drv", PreviewKind::IconSource},
        {L"x.skl", PreviewKind::IconSource},
        {L"x.bmp", PreviewKind::Picture},
        {L"x.jpg", PreviewKind::Picture},
        {L"noextension", PreviewKind::Picture},
        {L"x.ex", PreviewKind::Picture},
        {L"x.d", PreviewKind::Picture},
        {L"C:\\dir.dll\\file", PreviewKind::Picture},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.path)));
        // The path goes through UpperExtension first, so lower-case names are matched too, and
        // IsIconLibraryExtension below is likewise given upper-case text.
        EXPECT_EQ(c.kind, PreviewKindOf(UpperExtension(c.path)));
    }
    EXPECT_TRUE(IsIconLibraryExtension(L".NIL"));
    EXPECT_FALSE(IsIconLibraryExtension(L".DLL"));
}

// Two steps are checked for each sample: KindOfFile names the content from its bytes, and
// ContentFitsPreview says whether that content may be read the way the extension asked for.
TEST(Preview, FirstBytesDecideWhetherTheFileIsReadAtAll) {
    const ByteVector ico = MakeIconFile(kIconFileType, {MakeIconImage(16, 16, 4, 1)});
    const ByteVector cur = MakeIconFile(kCursorFileType, {MakeIconImage(16, 16, 4, 1)});
    const ByteVector ani = MakeAniFile({ico});
    const ByteVector video = {0, 0, 0, 0x18, 'f', 't', 'y', 'p', 'm', 'p', '4', '2', 0, 0, 0, 0};
    // An animated cursor is a RIFF file too, so the first four bytes cannot tell the two apart;
    // the form type at offset 8 does.
    const ByteVector avi = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'A', 'V', 'I', ' ', 'L', 'I', 'S', 'T'};
    // An enhanced metafile starts with record type 1 and has its signature " EMF" at offset 40, so
    // a reader needs at least 44 bytes to know it.
    const ByteVector emf = [] {
        ByteVector b(64, 0);
        b[0] = 1;
        b[40] = ' ', b[41] = 'E', b[42] = 'M', b[43] = 'F';
        return b;
    }();
    struct Case {
        const char* name;
        ByteVector head;
        FileKind kind;
        PreviewKind fitsAs; // the one kind it may be read as; Picture with `picture` false: none
        bool picture;
    } cases[] = {
        {"icon", ico, FileKind::IconFile, PreviewKind::IconFile, true},
        {"cursor", cur, FileKind::CursorFile, PreviewKind::IconFile, true},
        {"animated cursor", ani, FileKind::AnimatedCursor, PreviewKind::AnimatedCursor, false},
        {"program", {'M', 'Z', 0x90, 0}, FileKind::Module, PreviewKind::IconSource, false},
        {"bitmap", {'B', 'M', 0, 0}, FileKind::Bitmap, PreviewKind::Picture, true},
        {"jpeg", {0xFF, 0xD8, 0xFF, 0xE0}, FileKind::Jpeg, PreviewKind::Picture, true},
        {"png", PngHeader(16, 16), FileKind::Png, PreviewKind::Picture, false},
        {"enhanced metafile", emf, FileKind::EnhMetafile, PreviewKind::Picture, false},
        {"metafile", {1, 0, 9, 0, 0, 3}, FileKind::Metafile, PreviewKind::Picture, false},
        {"mp4 video", video, FileKind::Unknown, PreviewKind::Picture, false},
        {"avi video", avi, FileKind::Unknown, PreviewKind::Picture, false},
        {"empty", {}, FileKind::Unknown, PreviewKind::Picture, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.kind, KindOfFile(c.head));
        for (PreviewKind kind : {PreviewKind::AnimatedCursor, PreviewKind::IconFile, PreviewKind::IconSource,
                                 PreviewKind::Picture}) {
            // Pictures go by the flag alone, the other three by fitsAs. An icon therefore fits
            // IconFile and Picture but not AnimatedCursor or IconSource, while an unknown file,
            // with Picture and false, fits none of the four.
            const bool expected = kind == PreviewKind::Picture ? c.picture : kind == c.fitsAs;
            EXPECT_EQ(expected, ContentFitsPreview(kind, c.kind)) << int(kind);
        }
    }
    // A video under "All files" is not even decoded as a picture.
    EXPECT_EQ(ImageError::Unsupported, ReadPreviewPicture(avi).error);
}

// A tile's picture as the preview decodes it when the tile is shown: the bytes of its
// range, at its shown size.
DecodeResult TilePicture(Bytes file, const PreviewImage& tile,
                         const IconDecoder& decode = PureIconDecoder()) {
    if (tile.image.Empty() || tile.image.offset + tile.image.size > file.size())
        return {ImageError::Truncated, {}};
    return DecodeTilePicture(
        file.subspan(static_cast<std::size_t>(tile.image.offset), static_cast<std::size_t>(tile.image.size)),
        tile.shownWidth, tile.shownHeight, decode);
}

TEST(Preview, IconFileTilesReportEachImagesOwnHeader) {
    const std::vector<TestImage> images = {MakeIconImage(16, 16, 4, 1), MakeIconImage(32, 32, 8, 2),
                                           MakeIconImage(48, 48, 32, 3)};
    const ByteVector file = MakeIconFile(kIconFileType, images);
    const auto tiles = ReadImageTiles(file, PreviewKind::IconFile);
    ASSERT_EQ(3u, tiles.size());
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(images[i].width, tiles[i].width);
        EXPECT_EQ(images[i].width, tiles[i].shownWidth);
        EXPECT_EQ(images[i].bytes.size(), tiles[i].image.size);
        const DecodeResult picture = TilePicture(file, tiles[i]);
        ASSERT_EQ(ImageError::None, picture.error);
        EXPECT_EQ(images[i].expected.pixels, picture.image.pixels);
    }
    EXPECT_EQ(16, tiles[0].colours);
    EXPECT_EQ(32, tiles[2].bitCount);
}

TEST(Preview, FiveThousandEntriesOfOneLargeImageShareItsRange) {
    const TestImage large = MakeIconImage(1024, 1024, 1, 7);
    const ByteVector file = SharedImageIconFile(large.bytes, 5000);
    const auto tiles = ReadImageTiles(file, PreviewKind::IconFile);
    ASSERT_EQ(5000u, tiles.size());
    std::set<std::pair<std::uint64_t, std::uint64_t>> ranges;
    for (const PreviewImage& tile : tiles)
        ranges.insert({tile.image.offset, tile.image.size});
    EXPECT_EQ(1u, ranges.size()) << "one image, decoded once for all its tiles";
    // The real size is reported; what is decoded is brought to the size shown.
    EXPECT_EQ(1024, tiles[4999].width);
    EXPECT_EQ(kMaxShownSide, tiles[4999].shownWidth);
    const DecodeResult picture = TilePicture(file, tiles[4999]);
    ASSERT_EQ(ImageError::None, picture.error);
    EXPECT_EQ(kMaxShownSide, picture.image.width);
    EXPECT_EQ(kMaxShownSide, picture.image.height);
}

TEST(Preview, PngImagesReportTheSizeTheirHeaderGives) {
    // The directory entry says 0 (256) for both; the headers say otherwise.
    struct Case {
        std::uint32_t width, height;
        int shownWidth, shownHeight;
        bool decodable; // a side of at most kMaxIconSide
    } cases[] = {{300, 200, 256, 170, true}, {20000, 20000, 256, 256, false}, {64, 512, 32, 256, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        const ByteVector file = SharedImageIconFile(PngHeader(c.width, c.height), 1);
        const auto tiles = ReadImageTiles(file, PreviewKind::IconFile);
        ASSERT_EQ(1u, tiles.size());
        EXPECT_EQ(int(c.width), tiles[0].width);
        EXPECT_EQ(int(c.height), tiles[0].height);
        EXPECT_EQ(32, tiles[0].bitCount);
        EXPECT_EQ(c.shownWidth, tiles[0].shownWidth);
        EXPECT_EQ(c.shownHeight, tiles[0].shownHeight);
        EXPECT_EQ(c.decodable, !tiles[0].image.Empty());
        if (c.decodable) {
            // The pure decoder leaves PNG to the system.
            EXPECT_EQ(ImageError::Png, TilePicture(file, tiles[0]).error);
        }
    }
}

TEST(Preview, EveryTileOfAFileOfManyLargeImagesHasItsPicture) {
    // 130 different 256 x 256 images: 8.5 M pixels, more than a preview keeps at once;
    // each tile still decodes its own when shown.
    std::vector<TestImage> images;
    for (int i = 0; i < 130; ++i)
        images.push_back(MakeIconImage(256, 256, 1, i));
    const ByteVector file = MakeIconFile(kIconFileType, images);
    const auto tiles = ReadImageTiles(file, PreviewKind::IconFile);
    ASSERT_EQ(130u, tiles.size());
    for (std::size_t i : {std::size_t{0}, std::size_t{64}, std::size_t{129}}) {
        SCOPED_TRACE(i);
        EXPECT_EQ(256, tiles[i].width);
        const DecodeResult picture = TilePicture(file, tiles[i]);
        ASSERT_EQ(ImageError::None, picture.error);
        EXPECT_EQ(images[i].expected.pixels, picture.image.pixels);
    }
}

TEST(Preview, AnimatedCursorGivesOneTilePerFrameAndLeavesOutFramesThatCannotBeDecoded) {
    std::vector<ByteVector> frames;
    for (int i = 0; i < 4; ++i)
        frames.push_back(MakeIconFile(kCursorFileType, {MakeIconImage(32, 32, 4, i)}, 1, 2));
    const ByteVector whole = MakeAniFile(frames);
    const auto tiles = ReadImageTiles(whole, PreviewKind::AnimatedCursor);
    ASSERT_EQ(4u, tiles.size());
    const DecodeResult last = TilePicture(whole, tiles[3]);
    ASSERT_EQ(ImageError::None, last.error);
    EXPECT_EQ(MakeIconImage(32, 32, 4, 3).expected.pixels, last.image.pixels);

    // The second frame's image loses its mask, the third claims a compression.
    ByteVector cut = frames[1];
    cut.resize(cut.size() - 64); // the image is cut at the end of its frame
    ByteVector compressed = frames[2];
    compressed[22 + 16] = 1;
    const ByteVector damaged = MakeAniFile({frames[0], cut, compressed, frames[3]});
    const auto kept = ReadImageTiles(damaged, PreviewKind::AnimatedCursor);
    ASSERT_EQ(2u, kept.size());
    EXPECT_EQ(MakeIconImage(32, 32, 4, 3).expected.pixels, TilePicture(damaged, kept[1]).image.pixels);
}

TEST(Preview, TilesOfLibrariesAndPrograms) {
    const std::vector<std::vector<TestImage>> groups = {
        {MakeIconImage(16, 16, 4, 1), MakeIconImage(32, 32, 8, 2)}, {MakeIconImage(48, 48, 32, 3)}};
    const ByteVector icl = MakeIconLibrary(groups, {"SUN", "@"});
    const ByteVector pe = MakePeFile({{kRtIcon, 1, {}, groups[0][0].bytes},
                                      {kRtIcon, 2, {}, groups[0][1].bytes},
                                      {kRtIcon, 3, {}, groups[1][0].bytes},
                                      {kRtGroupIcon, 1, {}, MakeGroup(groups[0], {1, 2})},
                                      {kRtGroupIcon, 2, {}, MakeGroup(groups[1], {3})}},
                                     false);
    struct Case {
        const char* name;
        const ByteVector* bytes;
        bool library;
    } cases[] = {{"icon library", &icl, true}, {"program", &pe, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        const auto actual = ReadActualSizeTiles(*c.bytes, c.library, false, error);
        EXPECT_EQ("", error);
        ASSERT_EQ(3u, actual.size());
        EXPECT_EQ(48, actual[2].width);
        EXPECT_EQ(32, actual[2].colours);
        EXPECT_EQ(groups[1][0].expected.pixels, TilePicture(*c.bytes, actual[2]).image.pixels);
        // One tile per icon: its 32-pixel image, and the 48-pixel one brought to 32.
        const auto icons = ReadIconTiles(*c.bytes, c.library, false, error);
        ASSERT_EQ(2u, icons.size());
        const DecodeResult first = TilePicture(*c.bytes, icons[0]), second = TilePicture(*c.bytes, icons[1]);
        ASSERT_EQ(ImageError::None, first.error);
        ASSERT_EQ(ImageError::None, second.error);
        EXPECT_EQ(groups[0][1].expected.pixels, first.image.pixels);
        EXPECT_EQ(32, second.image.width);
        EXPECT_EQ(32, second.image.height);
    }
    std::string error;
    const ByteVector notAModule(100, 'x');
    EXPECT_TRUE(ReadActualSizeTiles(notAModule, false, false, error).empty());
    EXPECT_EQ(kErrorInvalidImage, error);
    EXPECT_TRUE(ReadIconTiles(notAModule, true, false, error).empty());
    EXPECT_FALSE(error.empty());
}

TEST(Preview, TilePicturesAreDecodedAtTheSizeShownAndNoLarger) {
    const TestImage image = MakeIconImage(48, 48, 32, 5);
    struct Case {
        int width, height;
        ImageError error;
    } cases[] = {{48, 48, ImageError::None},      {32, 32, ImageError::None},
                 {256, 256, ImageError::None},    {0, 32, ImageError::TooLarge},
                 {32, -1, ImageError::TooLarge},  {257, 32, ImageError::TooLarge},
                 {32, 1000, ImageError::TooLarge}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        const DecodeResult result = DecodeTilePicture(image.bytes, c.width, c.height, PureIconDecoder());
        EXPECT_EQ(c.error, result.error);
        if (c.error == ImageError::None) {
            EXPECT_EQ(c.width, result.image.width);
            EXPECT_EQ(c.height, result.image.height);
        } else {
            EXPECT_TRUE(result.image.pixels.empty());
        }
    }
    EXPECT_EQ(ImageError::Truncated,
              DecodeTilePicture(Bytes(image.bytes).first(100), 48, 48, PureIconDecoder()).error);
}

TEST(Preview, PicturesBySignature) {
    const ByteVector ico =
        MakeIconFile(kIconFileType, {MakeIconImage(16, 16, 4, 1), MakeIconImage(48, 48, 8, 2)});
    // The 16 x 16 image is stored first and is the one expected, although a larger and deeper one
    // follows it.
    const DecodeResult picture = ReadPreviewPicture(ico);
    ASSERT_EQ(ImageError::None, picture.error);
    EXPECT_EQ(16, picture.image.width);
    const ByteVector gif = {'G', 'I', 'F', '8', '9', 'a'};
    EXPECT_EQ(ImageError::Unsupported, ReadPreviewPicture(gif).error);
}

} // namespace
