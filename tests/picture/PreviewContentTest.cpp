// What the preview builds for each kind of file, read from generated files on disk: the
// tiles with their sizes and status details, the picture, and nothing at all for files
// that cannot be read.
#include "FormatBuilders.h"
#include "controls/Bitmaps.h"
#include "formats/FileReader.h"
#include "formats/ModuleResources.h"
#include "formats/ResourceTypes.h"
#include "controls/picture/PreviewContent.h"
#include "controls/picture/TilePictures.h"
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using lv::Box;
using lv::PreviewContent;
using lvtest::ByteVector;
using lvtest::MakeIconImage;
using lvtest::TestImage;

// Writes generated files into a scratch folder, loads them as the preview panel would and checks
// the result. LoadPreview reads a file once and lays out its tiles, or gives a single picture, for
// a panel of this width in pixels. The tiles carry no pixels: TilePictures decodes a tile's
// picture when it is asked for, after Reset has told it which content is shown. The content's path
// and stamp tie the two steps together, so a file that changed in between gives no pictures.
constexpr int kPanel = 190;

// Copies by range, not from a pointer, so zero bytes inside the file's content do not end the
// string early.
std::string AsString(const ByteVector& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

std::string Narrow(const std::wstring& text) {
    return std::string(text.begin(), text.end()); // the names here are ASCII
}

// Cuts the test program's path after its last separator, which is kept, and adds the name. The
// library looked for this way has to lie in the same folder as the test program.
std::wstring BesideTheProgram(const wchar_t* name) {
    wchar_t path[MAX_PATH];
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring folder(path);
    folder.resize(folder.find_last_of(L"\\/") + 1);
    return folder + name;
}

// Holds the scratch folder together with one TilePictures and the path and stamp it was last reset
// for, so that tests can ask for one picture after another as the panel does.
class PreviewContentTest : public ::testing::Test {
protected:
    // Returns the full path, ready for LoadPreview. Writing the same name again replaces the
    // content, which the test of an edited file depends on.
    std::wstring Write(const std::wstring& name, const ByteVector& bytes) {
        folder.WriteFile(name, AsString(bytes));
        return folder / name;
    }
    // The tile's picture as the panel gets it when the tile comes into view.
    std::shared_ptr<const lv::formats::Image> Picture(const PreviewContent& content, std::size_t tile) {
        // Reset is called only when another file, or another state of the same file, is asked for.
        // Resetting on each call would throw away what was decoded, and the count of decoded
        // images could not show that tiles share one.
        if (shownPath != content.path || !(shownStamp == content.stamp)) {
            pictures.Reset(content);
            shownPath = content.path;
            shownStamp = content.stamp;
        }
        // at() throws for a tile that does not exist, so a wrong index fails the test instead of
        // reading past the list.
        return pictures.Picture(content.tiles.at(tile));
    }
    lvtest::ScratchFolder folder;
    lv::TilePictures pictures;
    std::wstring shownPath;
    lv::formats::FileStamp shownStamp;
};

TEST_F(PreviewContentTest, IconFileOfThreeSizesGivesThreeImageTilesWithTheirDetails) {
    const std::wstring path = Write(
        L"three.ico", lvtest::MakeIconFile(1, {MakeIconImage(16, 16, 32, 1), MakeIconImage(32, 32, 8, 2),
                                               MakeIconImage(48, 48, 32, 3)}));
    const PreviewContent content = lv::LoadPreview(path, false, kPanel);
    ASSERT_EQ(3u, content.tiles.size());
    // A tile is its image plus 4 pixels each way, and tiles in this row are 8 apart. The first
    // ends at 10 + 20 = 30, so the second starts at 38; that one ends at 74 and the third starts
    // at 82. Its right edge, 134, is still within the panel's 190, so there is one row.
    const std::vector<Box> expected = {{10, 10, 20, 20}, {38, 10, 36, 36}, {82, 10, 52, 52}};
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(expected[i], content.tiles[i].box);
        EXPECT_TRUE(Picture(content, i)) << "the image is decoded";
        ASSERT_TRUE(content.tiles[i].info.has_value());
    }
    // The second image was made with 8 bits per pixel, which gives 2 to the power of 8, or 256,
    // colours.
    EXPECT_EQ(8, content.tiles[1].info->bitCount);
    EXPECT_EQ(256, content.tiles[1].info->colours);
    EXPECT_EQ(48, content.tiles[2].info->width);
    EXPECT_EQ(48, content.tiles[2].info->height);
    EXPECT_EQ(32, content.tiles[2].info->bitCount);
    // An icon file is shown through its tiles; the single picture is for files that have none.
    EXPECT_FALSE(content.picture);
}

TEST_F(PreviewContentTest, AFileWrittenSinceItsTilesWereReadShowsNoPictures) {
    // The tiles were laid out from the file as it was; another program (the icon editor)
    // has saved it since, with other images at other places.
    const std::wstring path = Write(
        L"edited.ico", lvtest::MakeIconFile(1, {MakeIconImage(16, 16, 8, 1), MakeIconImage(32, 32, 8, 2)}));
    const PreviewContent before = lv::LoadPreview(path, false, kPanel);
    ASSERT_EQ(2u, before.tiles.size());
    Write(L"edited.ico",
          lvtest::MakeIconFile(1, {MakeIconImage(32, 32, 4, 3), MakeIconImage(16, 16, 32, 4)}));
    // Hides the fixture's member of the same name, so that the test itself decides when Reset
    // runs: after the file was written again, but with the content read before.
    lv::TilePictures pictures;
    pictures.Reset(before);
    EXPECT_FALSE(pictures.Picture(before.tiles[0]));
    EXPECT_FALSE(pictures.Picture(before.tiles[1]));
    // Nothing was decoded at all: the change is noticed before the old offsets are used on the new
    // bytes.
    EXPECT_EQ(0u, pictures.Decoded());
    // Chosen again, it shows what it holds now.
    const PreviewContent after = lv::LoadPreview(path, false, kPanel);
    pictures.Reset(after);
    ASSERT_TRUE(pictures.Picture(after.tiles[1]));
    // The order of the images was swapped by the second write. The second tile was 32 pixels wide
    // before and is 16 now, so this picture can only come from the new content.
    EXPECT_EQ(16, pictures.Picture(after.tiles[1])->width);
}

// Each frame is a whole cursor file holding one 32 x 32 image, so a tile is 32 + 4 = 36 pixels
// wide.
TEST_F(PreviewContentTest, AnimatedCursorShowsOneTilePerFrameAtItsOwnSize) {
    std::vector<ByteVector> frames;
    for (int i = 0; i < 3; ++i)
        frames.push_back(lvtest::MakeIconFile(2, {MakeIconImage(32, 32, 4, i)}, 1, 1));
    const std::wstring path = Write(L"walk.ani", lvtest::MakeAniFile(frames, {6, 6, 6}));
    const PreviewContent content = lv::LoadPreview(path, false, kPanel);
    ASSERT_EQ(3u, content.tiles.size());
    for (std::size_t i = 0; i < content.tiles.size(); ++i) {
        const lv::PreviewTile& tile = content.tiles[i];
        EXPECT_EQ(36, tile.box.width);
        EXPECT_TRUE(Picture(content, i));
        EXPECT_FALSE(tile.info.has_value()) << "frames report their number only";
    }
}

// The library is a real module built with the tests and holds twenty icons. Without the
// actual-size option each icon gives one tile, whatever number of images it has, and its picture
// is 32 pixels wide.
TEST_F(PreviewContentTest, LibraryIconsAreThirtySixPixelTilesInIconOrder) {
    const PreviewContent content =
        lv::LoadPreview(BesideTheProgram(L"picture_twenty_icons.dll"), false, kPanel);
    ASSERT_EQ(20u, content.tiles.size());
    EXPECT_EQ((Box{10, 10, 36, 36}), content.tiles[0].box);
    // Tile 4 is the fifth. It no longer fits within 190 pixels, so it goes back to x = 10 and down
    // by its height and a gap of 4: 10 + 36 + 4 = 50.
    EXPECT_EQ((Box{10, 50, 36, 36}), content.tiles[4].box) << "four to a row in the first preview width";
    for (std::size_t i = 0; i < content.tiles.size(); ++i) {
        const auto picture = Picture(content, i);
        ASSERT_TRUE(picture);
        EXPECT_EQ(32, picture->width);
        EXPECT_EQ(lv::TileKind::Icon, content.tiles[i].kind);
    }
    EXPECT_EQ(0, content.GdiObjects()) << "tiles hold pixels, not handles";
}

// Two icons hold three images, and with the actual-size option each image gets its own tile. The
// tiles are all as large as the largest image needs, 48 + 4 = 52, and stand 56 apart: 10, 66, 122.
// The same images are packed in two kinds of container, which must give the same tiles.
TEST_F(PreviewContentTest, ActualSizeShowsEveryImageOfEveryIconAtTheLargestSize) {
    const std::vector<std::vector<TestImage>> groups = {
        {MakeIconImage(16, 16, 4, 1), MakeIconImage(32, 32, 8, 2)}, {MakeIconImage(48, 48, 32, 3)}};
    const ByteVector library = lvtest::MakeIconLibrary(groups, {"FIRST", "SECOND"});
    // A group lists its images by number. The numbers 1, 2 and 3 given here must match those of
    // the icon resources in the module below, or the groups would point at nothing.
    ByteVector groupOne = lvtest::MakeGroup(groups[0], {1, 2});
    ByteVector groupTwo = lvtest::MakeGroup(groups[1], {3});
    const ByteVector program = lvtest::MakePeFile({{lv::formats::kRtIcon, 1, {}, groups[0][0].bytes},
                                                   {lv::formats::kRtIcon, 2, {}, groups[0][1].bytes},
                                                   {lv::formats::kRtIcon, 3, {}, groups[1][0].bytes},
                                                   {lv::formats::kRtGroupIcon, 1, {}, groupOne},
                                                   {lv::formats::kRtGroupIcon, 2, {}, groupTwo}},
                                                  true);
    struct Case {
        const wchar_t* name;
        const ByteVector* bytes;
    } cases[] = {{L"icons.icl", &library}, {L"icons.nil", &library}, {L"icons.dll", &program}};
    for (const Case& c : cases) {
        SCOPED_TRACE(Narrow(c.name));
        const PreviewContent content = lv::LoadPreview(Write(c.name, *c.bytes), true, kPanel);
        EXPECT_EQ("", content.error);
        ASSERT_EQ(3u, content.tiles.size());
        const std::vector<Box> expected = {{10, 10, 52, 52}, {66, 10, 52, 52}, {122, 10, 52, 52}};
        for (std::size_t i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(expected[i], content.tiles[i].box);
            EXPECT_TRUE(Picture(content, i));
        }
        ASSERT_TRUE(content.tiles[2].info.has_value());
        EXPECT_EQ(48, content.tiles[2].info->width);
        EXPECT_EQ(32, content.tiles[2].info->bitCount);
        // The first image has 4 bits per pixel, hence 16 colours, although its tile is as large as
        // that of the 48-pixel image.
        EXPECT_EQ(16, content.tiles[0].info->colours);
    }
}

TEST_F(PreviewContentTest, ActualSizeReportsTheReaderErrorAndShowsNothing) {
    // A program file starts with MZ and holds, at byte 60, the offset of its newer header. That
    // offset is 64 here, where the letters LE name a format that is neither PE nor NE, so the
    // reader gets past the first check and must stop at the second.
    ByteVector notAModule(128, 0);
    notAModule[0] = 'M';
    notAModule[1] = 'Z';
    notAModule[60] = 64;
    notAModule[64] = 'L';
    notAModule[65] = 'E';
    const PreviewContent wrongLayout = lv::LoadPreview(Write(L"old.dll", notAModule), true, kPanel);
    EXPECT_TRUE(wrongLayout.Empty());
    EXPECT_EQ(lv::formats::kErrorNotPeOrNe, wrongLayout.error);

    // The file is never written. A file that cannot be opened has to be told apart from one with
    // the wrong layout, although both show nothing.
    const PreviewContent missing = lv::LoadPreview(folder / L"absent.exe", true, kPanel);
    EXPECT_TRUE(missing.Empty());
    EXPECT_EQ(lv::formats::kErrorCannotOpen, missing.error);
}

TEST_F(PreviewContentTest, FilesThatCannotBeReadShowNoTiles) {
    // The bytes look random but are the same in each run: 11, 48, 85 and so on, repeating after
    // 256. An icon file starts with two zero bytes, so the very start is already wrong.
    ByteVector garbage(300);
    for (std::size_t i = 0; i < garbage.size(); ++i)
        garbage[i] = static_cast<std::uint8_t>(i * 37 + 11);
    ByteVector truncated = lvtest::MakeIconFile(1, {MakeIconImage(32, 32, 8, 1)});
    // The header takes 6 bytes and a directory entry 16, so 10 bytes end in the middle of the
    // first entry.
    truncated.resize(10);
    // The count is stored low byte first: 0 and 1 make 256 images. The 22 bytes have room for the
    // header and a single entry, so the count promises far more than is there; a reader looking at
    // the low byte alone would see none.
    const ByteVector countLowByteZero = {0, 0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    ByteVector aniWithoutFrames = lvtest::MakeAniFile({lvtest::MakeIconFile(2, {MakeIconImage(16, 16, 1)})});
    aniWithoutFrames.resize(aniWithoutFrames.size() / 2);
    ByteVector library = lvtest::MakeIconLibrary({{MakeIconImage(16, 16, 4, 1)}}, {"ONE"});
    library[60] = 0xF0; // the header offset leads nowhere

    struct Case {
        const wchar_t* name;
        ByteVector bytes;
        bool actualSize;
    } cases[] = {
        {L"empty.ico", {}, false},
        {L"truncated.ico", truncated, false},
        {L"count-low-byte-zero.ico", countLowByteZero, false},
        {L"garbage.ico", garbage, false},
        {L"garbage.cur", garbage, false},
        {L"garbage.ani", garbage, false},
        {L"cut.ani", aniWithoutFrames, false},
        {L"garbage.dll", garbage, false},
        {L"garbage-actual.dll", garbage, true},
        {L"garbage.icl", garbage, true},
        {L"bad-header.icl", library, true},
        {L"garbage.bmp", garbage, false},
        {L"garbage.emf", garbage, false},
        {L"empty.jpg", {0xFF, 0xD8, 0xFF}, false},
    };
    // Both results are checked for every row, since a file may fail either as tiles or as a
    // picture, depending on its kind.
    for (const Case& c : cases) {
        SCOPED_TRACE(Narrow(c.name));
        const PreviewContent content = lv::LoadPreview(Write(c.name, c.bytes), c.actualSize, kPanel);
        EXPECT_TRUE(content.tiles.empty());
        EXPECT_FALSE(content.picture);
    }
}

TEST_F(PreviewContentTest, OtherFilesAreShownAsOnePicture) {
    const std::wstring bitmapPath = folder / L"picture.bmp";
    {
        // The inner block frees the bitmap as soon as it is saved, so what is checked afterwards
        // comes from the file.
        lv::UniqueBitmap bitmap = lv::CreateCanvasBitmap(40, 30);
        ASSERT_TRUE(lv::SaveBitmapFile(bitmap.get(), bitmapPath));
    }
    const PreviewContent bitmap = lv::LoadPreview(bitmapPath, false, kPanel);
    EXPECT_TRUE(bitmap.tiles.empty());
    ASSERT_TRUE(bitmap.picture);
    EXPECT_EQ(40, lv::BitmapSize(bitmap.picture.get()).cx);

    const std::wstring metafilePath = folder / L"drawing.emf";
    {
        HDC recorder = CreateEnhMetaFileW(nullptr, metafilePath.c_str(), nullptr, nullptr);
        ASSERT_NE(nullptr, recorder);
        Rectangle(recorder, 0, 0, 60, 40);
        // Closing the recording finishes the file and returns a handle. Deleting that handle
        // releases it but leaves the file on disk, which is what the preview is then given.
        DeleteEnhMetaFile(CloseEnhMetaFile(recorder));
    }
    // The program has no reader of metafiles: they are not handed to the system's player.
    const PreviewContent metafile = lv::LoadPreview(metafilePath, false, kPanel);
    EXPECT_TRUE(metafile.Empty());
}

// An icon file of `count` directory entries that all point at the one image given, each
// entry claiming `entrySide` (0: 256) pixels.
ByteVector SharedImageIconFile(const ByteVector& image, int count, int entrySide = 0) {
    // The header is two zero bytes, the type 1 for icons and the count, low byte first. A count of
    // 5000 becomes 136 and 19, as 19 * 256 + 136 = 5000.
    ByteVector file = {0, 0, 1, 0, static_cast<std::uint8_t>(count), static_cast<std::uint8_t>(count >> 8)};
    // The image follows the whole directory: with 5000 entries it starts at 6 + 80000 = 80006.
    const std::uint32_t offset = 6 + 16 * static_cast<std::uint32_t>(count);
    auto put32 = [&file](std::uint32_t v) {
        for (int shift = 0; shift < 32; shift += 8)
            file.push_back(static_cast<std::uint8_t>(v >> shift));
    };
    for (int i = 0; i < count; ++i) {
        // Width, height, colour count and a reserved byte, then one plane and 32 bits per pixel as
        // two-byte numbers. With the size and offset added below, that makes the 16 bytes of an
        // entry.
        for (int b : {entrySide, entrySide, 0, 0, 1, 0, 32, 0})
            file.push_back(static_cast<std::uint8_t>(b));
        put32(static_cast<std::uint32_t>(image.size()));
        put32(offset);
    }
    // Appended once, however many entries there are, so the file stays small while its directory
    // claims thousands of images.
    file.insert(file.end(), image.begin(), image.end());
    return file;
}

TEST_F(PreviewContentTest, HostileFilesShowWhatTheyHoldWithoutAHandlePerTile) {
    // 5,000 entries that all point at one 1024 x 1024 image: decoded once, shared.
    const PreviewContent shared = lv::LoadPreview(
        Write(L"shared.ico", SharedImageIconFile(MakeIconImage(1024, 1024, 1, 3).bytes, 5000)), false,
        kPanel);
    ASSERT_EQ(5000u, shared.tiles.size());
    const auto first = Picture(shared, 0);
    ASSERT_TRUE(first);
    // Compares the pointers, not the pixels: the first and the last tile must hold the very same
    // image object.
    EXPECT_EQ(first, Picture(shared, 4999));
    EXPECT_EQ(1u, pictures.Decoded());
    // The entries claim 256 pixels, written as 0, so the 1024 must have been read from the image
    // itself.
    EXPECT_EQ(1024, shared.tiles.back().info->width);
    EXPECT_EQ(0, shared.GdiObjects());

    // 4,000 icons in an icon library: one tile each.
    std::vector<std::vector<TestImage>> groups(4000, {MakeIconImage(32, 32, 4, 1)});
    const PreviewContent library =
        lv::LoadPreview(Write(L"many.icl", lvtest::MakeIconLibrary(groups, {"MANY"})), false, kPanel);
    // All 4000 icons are laid out, but no picture was asked for; the tiles alone must not cost any
    // GDI objects.
    EXPECT_EQ(4000u, library.tiles.size());
    EXPECT_EQ(0, library.GdiObjects());

    // A video under "All files": its first bytes are no picture's, so nothing is read.
    ByteVector video = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'A', 'V', 'I', ' '};
    // Animated cursors are RIFF files too, so the first four letters do not settle it; the form
    // type after the size does, and here it says AVI. The filling makes the file 1 MB long.
    video.resize(1 << 20, 0x5A);
    EXPECT_TRUE(lv::LoadPreview(Write(L"film.avi", video), false, kPanel).Empty());
}

TEST_F(PreviewContentTest, PngImagesShowAtTheirOwnSizeAndProportions) {
    // A real 300 x 200 PNG image and a header claiming 20000 x 20000, both behind
    // directory entries that say 256 x 256.
    ByteVector claim = lvtest::MakePngImage(1, 1, 0xFF0000FF);
    // In a PNG file the width starts at byte 16, after the 8-byte signature and the first chunk's
    // length and name, and the height follows it. Both are stored high byte first: 0x4E20 is 78 *
    // 256 + 32 = 20000. The pixels behind this header are still those of a 1 x 1 image.
    claim[16] = 0, claim[17] = 0, claim[18] = 0x4E, claim[19] = 0x20; // width 20000
    claim[20] = 0, claim[21] = 0, claim[22] = 0x4E, claim[23] = 0x20; // height 20000
    struct Case {
        const wchar_t* name;
        ByteVector image;
        // The real size is what the status line reports, the shown one what the tile uses. The
        // longer side is brought down to 256 and the other follows in proportion: 200 * 256 / 300
        // = 170.67, cut to 170. A square stays square.
        lv::Extent real, shown;
        bool decoded;
    } cases[] = {
        {L"wide.ico", lvtest::MakePngImage(300, 200, 0x00FF00FF), {300, 200}, {256, 170}, true},
        {L"huge.ico", claim, {20000, 20000}, {256, 256}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Narrow(c.name));
        const PreviewContent content =
            lv::LoadPreview(Write(c.name, SharedImageIconFile(c.image, 1)), false, kPanel);
        ASSERT_EQ(1u, content.tiles.size());
        const lv::PreviewTile& tile = content.tiles[0];
        ASSERT_TRUE(tile.info.has_value());
        EXPECT_EQ(c.real.width, tile.info->width);
        EXPECT_EQ(c.real.height, tile.info->height);
        EXPECT_EQ(c.shown, tile.shown);
        EXPECT_EQ((Box{10, 10, c.shown.width + 4, c.shown.height + 4}), tile.box);
        // The huge image still gets its tile and its details, but no picture: a claimed size alone
        // must not lead to an attempt to decode it.
        EXPECT_EQ(c.decoded, Picture(content, 0) != nullptr);
        // The tile's index counts from 0 and the text from 1. For the first row it reads Icon 1
        // out of 1, then 300 x 200 x 16M (32 bit XP).
        EXPECT_EQ(L" Icon 1 out of 1  " + std::to_wstring(c.real.width) + L" x " +
                      std::to_wstring(c.real.height) + L" x 16M (32 bit XP)",
                  lv::TileStatusText(0, 1, tile.info));
    }
}

} // namespace
