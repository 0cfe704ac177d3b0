// What the preview builds for each kind of file, read from generated files on disk: the
// tiles with their sizes and status details, the picture, and nothing at all for files
// that cannot be read.
#include "FormatBuilders.h"
#include "controls/Bitmaps.h"
#include "formats/ModuleResources.h"
#include "formats/ResourceTypes.h"
#include "controls/picture/PreviewContent.h"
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

constexpr int kPanel = 190;

std::string AsString(const ByteVector& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

std::string Narrow(const std::wstring& text) {
    return std::string(text.begin(), text.end()); // the names here are ASCII
}

std::wstring BesideTheProgram(const wchar_t* name) {
    wchar_t path[MAX_PATH];
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring folder(path);
    folder.resize(folder.find_last_of(L"\\/") + 1);
    return folder + name;
}

class PreviewContentTest : public ::testing::Test {
protected:
    std::wstring Write(const std::wstring& name, const ByteVector& bytes) {
        folder.WriteFile(name, AsString(bytes));
        return folder / name;
    }
    lvtest::ScratchFolder folder;
};

TEST_F(PreviewContentTest, IconFileOfThreeSizesGivesThreeImageTilesWithTheirDetails) {
    const std::wstring path = Write(
        L"three.ico", lvtest::MakeIconFile(1, {MakeIconImage(16, 16, 32, 1), MakeIconImage(32, 32, 8, 2),
                                               MakeIconImage(48, 48, 32, 3)}));
    const PreviewContent content = lv::LoadPreview(path, false, kPanel);
    ASSERT_EQ(3u, content.tiles.size());
    const std::vector<Box> expected = {{10, 10, 20, 20}, {38, 10, 36, 36}, {82, 10, 52, 52}};
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(expected[i], content.tiles[i].box);
        EXPECT_TRUE(content.tiles[i].icon) << "the image is decoded";
        ASSERT_TRUE(content.tiles[i].info.has_value());
    }
    EXPECT_EQ(8, content.tiles[1].info->bitCount);
    EXPECT_EQ(256, content.tiles[1].info->colours);
    EXPECT_EQ(48, content.tiles[2].info->width);
    EXPECT_EQ(48, content.tiles[2].info->height);
    EXPECT_EQ(32, content.tiles[2].info->bitCount);
    EXPECT_FALSE(content.picture);
}

TEST_F(PreviewContentTest, AnimatedCursorShowsOneTilePerFrameAtItsOwnSize) {
    std::vector<ByteVector> frames;
    for (int i = 0; i < 3; ++i)
        frames.push_back(lvtest::MakeIconFile(2, {MakeIconImage(32, 32, 4, i)}, 1, 1));
    const std::wstring path = Write(L"walk.ani", lvtest::MakeAniFile(frames, {6, 6, 6}));
    const PreviewContent content = lv::LoadPreview(path, false, kPanel);
    ASSERT_EQ(3u, content.tiles.size());
    for (const lv::PreviewTile& tile : content.tiles) {
        EXPECT_EQ(36, tile.box.width);
        EXPECT_TRUE(tile.icon);
        EXPECT_FALSE(tile.info.has_value()) << "frames report their number only";
    }
}

TEST_F(PreviewContentTest, LibraryIconsThroughTheShellAreThirtySixPixelTilesInIconOrder) {
    const PreviewContent content =
        lv::LoadPreview(BesideTheProgram(L"picture_twenty_icons.dll"), false, kPanel);
    ASSERT_EQ(20u, content.tiles.size());
    EXPECT_EQ((Box{10, 10, 36, 36}), content.tiles[0].box);
    EXPECT_EQ((Box{10, 50, 36, 36}), content.tiles[4].box) << "four to a row in the first preview width";
    for (const lv::PreviewTile& tile : content.tiles) {
        EXPECT_TRUE(tile.icon);
        EXPECT_EQ(lv::TileKind::Icon, tile.kind);
    }
}

TEST_F(PreviewContentTest, ActualSizeShowsEveryImageOfEveryIconAtTheLargestSize) {
    const std::vector<std::vector<TestImage>> groups = {
        {MakeIconImage(16, 16, 4, 1), MakeIconImage(32, 32, 8, 2)}, {MakeIconImage(48, 48, 32, 3)}};
    const ByteVector library = lvtest::MakeIconLibrary(groups, {"FIRST", "SECOND"});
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
            EXPECT_TRUE(content.tiles[i].icon);
        }
        ASSERT_TRUE(content.tiles[2].info.has_value());
        EXPECT_EQ(48, content.tiles[2].info->width);
        EXPECT_EQ(32, content.tiles[2].info->bitCount);
        EXPECT_EQ(16, content.tiles[0].info->colours);
    }
}

TEST_F(PreviewContentTest, ActualSizeReportsTheReaderErrorAndShowsNothing) {
    ByteVector notAModule(128, 0);
    notAModule[0] = 'M';
    notAModule[1] = 'Z';
    notAModule[60] = 64;
    notAModule[64] = 'L';
    notAModule[65] = 'E';
    const PreviewContent wrongLayout = lv::LoadPreview(Write(L"old.dll", notAModule), true, kPanel);
    EXPECT_TRUE(wrongLayout.Empty());
    EXPECT_EQ(lv::formats::kErrorNotPeOrNe, wrongLayout.error);

    const PreviewContent missing = lv::LoadPreview(folder / L"absent.exe", true, kPanel);
    EXPECT_TRUE(missing.Empty());
    EXPECT_EQ(lv::formats::kErrorCannotOpen, missing.error);
}

TEST_F(PreviewContentTest, FilesThatCannotBeReadShowNoTiles) {
    ByteVector garbage(300);
    for (std::size_t i = 0; i < garbage.size(); ++i)
        garbage[i] = static_cast<std::uint8_t>(i * 37 + 11);
    ByteVector truncated = lvtest::MakeIconFile(1, {MakeIconImage(32, 32, 8, 1)});
    truncated.resize(10);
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
        DeleteEnhMetaFile(CloseEnhMetaFile(recorder));
    }
    const PreviewContent metafile = lv::LoadPreview(metafilePath, false, kPanel);
    EXPECT_TRUE(metafile.tiles.empty());
    EXPECT_TRUE(metafile.picture);
}

} // namespace
