// The picture dialog's pure rules: where tiles go, what the status line says, how the
// filter is read and files are told apart, the result list, and the dialog's layout.
#include "controls/picture/FileFilter.h"
#include "controls/picture/PictureDialogLayout.h"
#include "controls/picture/PictureRequest.h"
#include "controls/picture/TileLayout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using lv::Box;
using lv::Extent;

TEST(IconTiles, RowsOfFourInTheFirstPreviewWidthThenWrapAtWidthLessFifty) {
    // 190 wide: x runs 10, 50, 90, 130; the next x (170) reaches 140, so a row holds four.
    const std::vector<Box> tiles = lv::LayOutIconTiles(9, 190);
    ASSERT_EQ(9u, tiles.size());
    // Tiles are 36 pixels square and step by 40 in both directions. The ninth tile, index 8,
    // follows two full rows and starts the third at y 90.
    const std::vector<Box> expected = {{10, 10, 36, 36},  {50, 10, 36, 36},  {90, 10, 36, 36},
                                       {130, 10, 36, 36}, {10, 50, 36, 36},  {50, 50, 36, 36},
                                       {90, 50, 36, 36},  {130, 50, 36, 36}, {10, 90, 36, 36}};
    EXPECT_EQ(expected, tiles);
}

// The wrap limit is the width less 50, and it is tested after a tile has been placed. At 550 the
// limit is 500, so x runs from 10 to 490, which makes 13 tiles. At 60 the limit is 10, which the
// first x already reaches, yet each row still gets one tile.
TEST(IconTiles, WidthDecidesTheRowLength) {
    struct Case {
        const char* name;
        int width;
        int perRow; // tiles in the first row
    } cases[] = {
        {"next x exactly at width - 50", 140, 2}, // x 10, 50; then 90 >= 90
        {"wide", 550, 13},
        {"narrower than two tiles", 60, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<Box> tiles = lv::LayOutIconTiles(20, c.width);
        ASSERT_EQ(20u, tiles.size());
        int perRow = 0;
        for (const Box& tile : tiles)
            perRow += tile.top == 10 ? 1 : 0;
        EXPECT_EQ(c.perRow, perRow);
        // The index equals the row length, so this is the first tile that no longer fits and it
        // must open the second row at the left edge.
        EXPECT_EQ((Box{10, 50, 36, 36}), tiles[static_cast<std::size_t>(c.perRow)]);
    }
    EXPECT_TRUE(lv::LayOutIconTiles(0, 190).empty());
    // A negative count is treated like zero and must not reach an allocation, where it would turn
    // into a huge size.
    EXPECT_TRUE(lv::LayOutIconTiles(-3, 190).empty());
}

TEST(ImageTiles, SixteenThirtyTwoAndFortyEightGiveTwentyThirtySixAndFiftyTwo) {
    const std::vector<Box> tiles = lv::LayOutImageTiles({{16, 16}, {32, 32}, {48, 48}}, 190);
    // The step depends on the image just placed: its width plus 12. From 10 the 16-pixel image
    // leads to 38, and from there the 32-pixel image leads to 82.
    const std::vector<Box> expected = {{10, 10, 20, 20}, {38, 10, 36, 36}, {82, 10, 52, 52}};
    EXPECT_EQ(expected, tiles);
}

TEST(ImageTiles, ANewRowStartsWhenXReachesWidthLessImageWidthAndEighteen) {
    // 32-pixel images at 150: x 10 → 54 (< 100) → 98 (< 100) → 142 (>= 100): wrap, y + 40.
    const std::vector<Box> tiles = lv::LayOutImageTiles(std::vector<Extent>(4, Extent{32, 32}), 150);
    const std::vector<Box> expected = {
        {10, 10, 36, 36}, {54, 10, 36, 36}, {98, 10, 36, 36}, {10, 50, 36, 36}};
    EXPECT_EQ(expected, tiles);
}

TEST(ActualSizeTiles, AllAsLargeAsTheLargestImageOnItsGrid) {
    // The largest width and the largest height are found separately. No image here is 48 x 48, but
    // 48 x 32 and 32 x 48 together make the tiles 52 x 52.
    const std::vector<Box> tiles = lv::LayOutActualSizeTiles({{16, 16}, {48, 32}, {32, 48}, {16, 16}}, 190);
    // Largest 48 x 48: tiles 52 x 52; x steps by 56: 10, 66, 122; then 178 >= 190 - 48 - 18.
    const std::vector<Box> expected = {
        {10, 10, 52, 52}, {66, 10, 52, 52}, {122, 10, 52, 52}, {10, 66, 52, 52}};
    EXPECT_EQ(expected, tiles);
    // An empty list has no largest image to measure, so it has to give an empty result.
    EXPECT_TRUE(lv::LayOutActualSizeTiles({}, 190).empty());
}

TEST(TilePictures, LargeIconsAreStretchedIntoTheTileImagesKeepTheirSize) {
    // The picture sits 2 pixels inside the tile on each side: 10 + 2 = 12 and 36 - 4 = 32.
    EXPECT_EQ((Box{12, 12, 32, 32}), lv::IconPictureBox(Box{10, 10, 36, 36}));
    EXPECT_EQ((Box{84, 12, 48, 48}), lv::ImagePictureBox(Box{82, 10, 52, 52}, Extent{48, 48}));
}

// Numbers are counted from 0 and shown from 1. At 24 and 32 bits the text says 16M whatever the
// colours field holds, as the values 257 and 32 in these cases show; at lower depths the colours
// field itself is printed.
TEST(StatusLine, NumberCountSizeAndColours) {
    struct Case {
        const char* name;
        int number;
        int count;
        std::optional<lv::TileImageInfo> info;
        std::wstring expected;
    } cases[] = {
        {"icon tile", 4, 20, std::nullopt, L" Icon 5 out of 20"},
        {"32-bit image", 2, 3, lv::TileImageInfo{48, 48, 32, 32},
         L" Icon 3 out of 3  48 x 48 x 16M (32 bit XP)"},
        {"24-bit image", 0, 2, lv::TileImageInfo{32, 32, 24, 257}, L" Icon 1 out of 2  32 x 32 x 16M"},
        {"256 colours", 1, 2, lv::TileImageInfo{16, 16, 8, 256}, L" Icon 2 out of 2  16 x 16 x 256"},
        {"16 colours", 0, 1, lv::TileImageInfo{32, 32, 4, 16}, L" Icon 1 out of 1  32 x 32 x 16"},
        {"monochrome", 0, 1, lv::TileImageInfo{32, 32, 1, 2}, L" Icon 1 out of 1  32 x 32 x 2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.expected, lv::TileStatusText(c.number, c.count, c.info));
    }
}

TEST(Filter, PairsOfDescriptionAndPatterns) {
    // The text splits at each bar into a description and its patterns. Spaces around a pattern are
    // dropped, so " *.EXE " becomes "*.EXE", and the last description, which has no patterns after
    // it, gives no entry.
    const auto entries = lv::ParseFilter(L"Icon files|*.ICO;*.CUR; *.EXE |All files (*.*)|*.*|Dangling");
    ASSERT_EQ(2u, entries.size());
    EXPECT_EQ(L"Icon files", entries[0].description);
    EXPECT_EQ((std::vector<std::wstring>{L"*.ICO", L"*.CUR", L"*.EXE"}), entries[0].patterns);
    EXPECT_EQ(L"All files (*.*)", entries[1].description);
    EXPECT_EQ(std::vector<std::wstring>{L"*.*"}, entries[1].patterns);
    EXPECT_TRUE(lv::ParseFilter(L"").empty());
    EXPECT_EQ(5u, lv::ParseFilter(lv::kDefaultPictureFilter).size());
}

// The pattern has to cover the whole name: "*.ico" does not match "icon.ico.bak", and "?" stands
// for exactly one character. As usual on Windows, "*.*" also matches a name without a dot. For
// "abcabcabd" the second star must move on after "abc" fails against "abd", until it reaches the
// last three letters.
TEST(Filter, PatternsMatchWithoutRegardToCase) {
    struct Case {
        const wchar_t* name;
        const wchar_t* pattern;
        bool matches;
    } cases[] = {
        {L"shell32.dll", L"*.DLL", true},   {L"Shell32.DLL", L"*.dll", true}, {L"readme", L"*.*", true},
        {L"icon.ico.bak", L"*.ico", false}, {L"a.ico", L"?.ico", true},       {L"ab.ico", L"?.ico", false},
        {L"x.icl", L"*.ICL", true},         {L"x.ic", L"*.ICL", false},       {L"", L"*", true},
        {L"abcabcabd", L"*abc*abd", true},  {L"file.nil", L"f*.n?l", true},   {L"file.exe", L"*.ex", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::wstring(c.name) + L" ~ " + c.pattern);
        EXPECT_EQ(c.matches, lv::MatchesPattern(c.name, c.pattern));
    }
}

// The list has a fixed length and holds the indexes of the marked tiles in rising order, closed by
// -1. With nothing marked the first entry is 0 and not -1, which is why MarkedTile then reads 0.
TEST(ResultList, MarkedTilesInOrderThenMinusOne) {
    const std::vector<int> none = lv::ResultListFor({false, false, false});
    ASSERT_EQ(lv::kMaxResultTiles, none.size());
    EXPECT_EQ(0, none[0]);
    EXPECT_EQ(-1, none[1]);

    const std::vector<int> some = lv::ResultListFor({false, true, false, true, true});
    EXPECT_EQ(1, some[0]);
    EXPECT_EQ(3, some[1]);
    EXPECT_EQ(4, some[2]);
    EXPECT_EQ(-1, some[3]);

    // More marked tiles than the list holds: the first 901 are kept.
    const std::vector<int> full = lv::ResultListFor(std::vector<bool>(1000, true));
    ASSERT_EQ(lv::kMaxResultTiles, full.size());
    // The 901 entries kept are the indexes 0 to 900. A full list has no room for the closing -1,
    // so a reader must also stop at its end.
    EXPECT_EQ(900, full.back());

    lv::PictureRequest request;
    EXPECT_EQ(0, request.MarkedTile()) << "an untouched request reads 0";
    request.resultList = some;
    EXPECT_EQ(1, request.MarkedTile());
}

// Every box must have a positive size, lie inside the client area and overlap no other, for
// ordinary sizes, for the smallest dialog and for a preview wish of 500 in a client area of 550.
TEST(DialogLayout, FirstUseAndResizedLayoutsKeepControlsInsideWithoutOverlap) {
    struct Case {
        const char* name;
        Extent client;
        int preview;
    } cases[] = {
        {"first use", {550, 290}, 190},
        {"minimum", lv::kPictureDialogMinimum, 190},
        {"large", {1000, 700}, 300},
        {"preview too wide", {550, 290}, 500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const lv::PictureDialogLayout layout = lv::LayOutPictureDialog(c.client, c.preview);
        // A control added to the layout is checked only once its box is listed here.
        const std::vector<Box> boxes = {layout.folderLabel,   layout.folderList, layout.fileList,
                                        layout.fileNameLabel, layout.fileName,   layout.preview,
                                        layout.status,        layout.stretch,    layout.ok,
                                        layout.cancel};
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_GE(boxes[i].left, 0);
            EXPECT_GE(boxes[i].top, 0);
            EXPECT_GT(boxes[i].width, 0);
            EXPECT_GT(boxes[i].height, 0);
            EXPECT_LE(boxes[i].Right(), c.client.width);
            EXPECT_LE(boxes[i].Bottom(), c.client.height);
            // Starting at i + 1 compares each pair once and never a box with itself.
            for (std::size_t j = i + 1; j < boxes.size(); ++j) {
                // Two boxes are apart when one ends where the other begins or earlier, on either
                // axis. Right and Bottom lie just past the box, so boxes that touch count as
                // apart.
                const bool apart = boxes[i].Right() <= boxes[j].left || boxes[j].Right() <= boxes[i].left ||
                                   boxes[i].Bottom() <= boxes[j].top || boxes[j].Bottom() <= boxes[i].top;
                EXPECT_TRUE(apart) << "boxes " << i << " and " << j << " overlap";
            }
        }
        EXPECT_LE(layout.fileList.Right(), layout.preview.left);
    }
    // A preview width that fits is used unchanged; the loop above checks only that the boxes fit
    // together.
    EXPECT_EQ(190, lv::LayOutPictureDialog({550, 290}, 190).preview.width);
    EXPECT_EQ((Extent{550, 290}), lv::ClampPictureDialogSize({550, 290}));
    // Both sides are below the minimum and are raised to it, while the size in the line before is
    // large enough and passes unchanged.
    EXPECT_EQ(lv::kPictureDialogMinimum, lv::ClampPictureDialogSize({10, 10}));
}

} // namespace
