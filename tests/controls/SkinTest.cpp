/*
 * Checks how a skin finds its background and mascot by name, and what it does when a name is
 * missing. The name rule is tried first on plain lists, then the built-in pictures are checked at
 * the indexes the program uses, and last a skin object has its pictures replaced and restored.
 * Positions outlive the pictures: a replacement moves only those whose names it contains.
 */
#include "controls/Bitmaps.h"
#include "controls/Skin.h"
#include "controls/SkinPositions.h"

#include <gtest/gtest.h>

namespace {

TEST(SkinPositions, TakeTheLastPictureOfEachNameIgnoringCase) {
    const struct {
        const char* name;
        std::vector<std::wstring> names;
        int background, mascot;
    } cases[] = {
        {"both once", {L"a.bmp", L"Background.bmp", L"MASCOT.BMP"}, 1, 2},
        {"last of several counts",
         {L"background.bmp", L"x", L"background.BMP", L"mascot.bmp", L"Mascot.bmp"},
         2,
         4},
        {"missing names keep the old positions", {L"a.bmp", L"b.bmp"}, 29, 21},
        {"only a mascot", {L"mascot.bmp"}, 29, 0},
        {"near misses do not count", {L"background.bmp.old", L"xmascot.bmp", L"background"}, 29, 21},
        {"empty skin", {}, 29, 21},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both are read and written by the call, so each case starts again from 29 and 21. With
        // "background.bmp" at 0 and "background.BMP" at 2 the result is 2; with neither name it
        // stays 29.
        int background = 29, mascot = 21;
        lv::NoteSkinPositions(c.names, background, mascot);
        EXPECT_EQ(c.background, background);
        EXPECT_EQ(c.mascot, mascot);
    }
}

TEST(BuiltInSkin, HasItsPicturesWhereTheProgramLooks) {
    const std::vector<lv::SkinPicture> pictures = lv::BuiltInSkinPictures();
    ASSERT_EQ(34u, pictures.size());
    EXPECT_EQ(L"background.BMP", pictures[8].name);
    EXPECT_EQ(L"background.BMP", pictures[29].name);
    EXPECT_EQ(L"Mascot.bmp", pictures[21].name);
    for (size_t i = 0; i < pictures.size(); ++i) {
        SCOPED_TRACE(i);
        const SIZE size = lv::BitmapSize(pictures[i].bitmap.get());
        EXPECT_GT(size.cx, 0);
        EXPECT_GT(size.cy, 0);
    }
    const SIZE mascot = lv::BitmapSize(pictures[21].bitmap.get());
    EXPECT_EQ(65, mascot.cx) << "the dialogs' design size of the picture";
    EXPECT_EQ(82, mascot.cy);
    // The background's weave as the system reads the picture back: rows from the top, red
    // green and blue in their places.
    HBITMAP tile = pictures[29].bitmap.get();
    // The three channels differ, so swapped red and blue would show, and the points lie on
    // different rows and columns, so a flipped picture would too.
    EXPECT_EQ(lv::BitmapPixel(tile, 0, 0), RGB(216, 224, 238));
    EXPECT_EQ(lv::BitmapPixel(tile, 7, 0), RGB(196, 206, 229));
    EXPECT_EQ(lv::BitmapPixel(tile, 0, 9), RGB(214, 222, 237));
    EXPECT_EQ(lv::BitmapPixel(tile, 63, 63), RGB(196, 206, 231));
}

TEST(Skin, ReplacingThePicturesKeepsPositionsTheNewSkinLacks) {
    lv::TSkin skin;
    skin.RestoreBuiltIn();
    EXPECT_EQ(29, skin.BackgroundPosition());
    EXPECT_EQ(21, skin.MascotPosition());
    EXPECT_EQ(skin.Picture(29), skin.Background());
    EXPECT_EQ(skin.Picture(21), skin.Mascot());

    // A loaded skin without a background picture: the tile is whatever stands at 29.
    std::vector<lv::SkinPicture> loaded;
    for (int i = 0; i < 30; ++i)
        loaded.push_back(
            {i == 3 ? L"mascot.bmp" : L"p" + std::to_wstring(i) + L".bmp", lv::CreateCanvasBitmap(4, 4)});
    // Taken before the move, which hands the bitmaps over to the skin and leaves the vector
    // without them.
    HBITMAP atTwentyNine = loaded[29].bitmap.get();
    skin.ReplaceAll(std::move(loaded));
    EXPECT_EQ(29, skin.BackgroundPosition());
    EXPECT_EQ(3, skin.MascotPosition());
    EXPECT_EQ(atTwentyNine, skin.Background());
    // Thirty pictures make 0 to 29 valid; an index on either side gives null.
    EXPECT_EQ(nullptr, skin.Picture(30));
    EXPECT_EQ(nullptr, skin.Picture(-1));

    skin.RestoreBuiltIn();
    EXPECT_EQ(34u, skin.Count());
    EXPECT_EQ(21, skin.MascotPosition());
    EXPECT_EQ(L"Mascot.bmp", skin.PictureName(21));
}

} // namespace
