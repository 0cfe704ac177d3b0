/*
 * Checks how a preview picks its reader from the file extension and what the tiles it gets hold.
 * The tests build icon, cursor, library and program files in memory, read them back as tiles and
 * compare sizes, names, hotspots and pixels with what went in. Status texts are compared word for
 * word, since they are shown as they stand. Bytes that are no module must give no tiles and an
 * error text.
 */
#include "FormatBuilders.h"
#include "formats/IconFile.h"
#include "formats/ModuleResources.h"
#include "formats/PreviewFiles.h"

#include <gtest/gtest.h>

using namespace lv::formats;
using namespace lvtest;

TEST(PreviewFiles, KindByExtension) {
    struct Case {
        const char16_t* extension;
        PreviewKind kind;
    } cases[] = {
        {u".ani", PreviewKind::AniFrames},  {u".ICO", PreviewKind::IconImages},
        {u".cur", PreviewKind::IconImages}, {u".icl", PreviewKind::IconTiles},
        {u".NIL", PreviewKind::IconTiles},  {u".Dll", PreviewKind::IconTiles},
        {u".exe", PreviewKind::IconTiles},  {u".skl", PreviewKind::IconTiles},
        {u".bmp", PreviewKind::Picture},    {u".jpg", PreviewKind::Picture},
        {u"", PreviewKind::Picture},        {u".C", PreviewKind::Picture},
        {u".DL", PreviewKind::Picture},
    };
    for (const Case& c : cases) {
        // The characters are narrowed one by one into a std::string so that a failing case is
        // named in the output; the extensions here are all ASCII.
        SCOPED_TRACE(std::string(c.extension, c.extension + std::char_traits<char16_t>::length(c.extension)));
        EXPECT_EQ(c.kind, PreviewKindFor(c.extension));
    }
    EXPECT_TRUE(IsIconLibraryExtension(u".cul"));
    EXPECT_FALSE(IsIconLibraryExtension(u".dll"));
}

TEST(PreviewFiles, IconFileOfThreeSizesGivesThreeTilesAndTheThirdsStatus) {
    // The three images differ in both size and depth, so a tile out of order or with another
    // image's header shows up in the checks below.
    ByteVector file = MakeIconFile(kIconFileType, {MakeIconImage(16, 16, 4, 1), MakeIconImage(32, 32, 8, 2),
                                                   MakeIconImage(48, 48, 32, 3)});
    std::vector<PreviewTile> tiles = ReadImageTiles(file, PreviewKind::IconImages);
    ASSERT_EQ(3u, tiles.size());
    EXPECT_EQ(16, tiles[0].width);
    EXPECT_EQ(32, tiles[1].width);
    EXPECT_EQ(48, tiles[2].width);
    for (const PreviewTile& t : tiles)
        EXPECT_EQ(ImageError::None, t.error);
    // The position is passed counting from 1, while the tile vector counts from 0: icon 3 is
    // tiles[2].
    EXPECT_EQ(" Icon 3 out of 3  48 x 48 x 16M (32 bit XP)", TileStatusText(3, 3, &tiles[2]));
    EXPECT_EQ(" Icon 1 out of 3  16 x 16 x 16", TileStatusText(1, 3, &tiles[0]));
}

TEST(PreviewFiles, StatusTexts) {
    PreviewTile tile;
    tile.width = tile.height = 32;
    // Up to 8 bits the text gives the number of colours, as 8 bits make 256; 24 and 32 bits both
    // read 16M, and only the 32-bit text has the XP suffix.
    struct Case {
        int bits;
        const char* text;
    } cases[] = {{1, " Icon 2 out of 9  32 x 32 x 2"},
                 {8, " Icon 2 out of 9  32 x 32 x 256"},
                 {24, " Icon 2 out of 9  32 x 32 x 16M"},
                 {32, " Icon 2 out of 9  32 x 32 x 16M (32 bit XP)"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bits);
        tile.bitCount = c.bits;
        tile.colourCount = IconColourCount(c.bits);
        EXPECT_EQ(c.text, TileStatusText(2, 9, &tile));
    }
    // Without a tile the text stops after the position, with no size or colours.
    EXPECT_EQ(" Icon 5 out of 20", TileStatusText(5, 20, nullptr));
}

TEST(PreviewFiles, AnimatedCursorGivesOneTilePerFrame) {
    std::vector<ByteVector> frames;
    // The loop index goes into each frame's image, so the pixel check on tile 3 also proves the
    // frame order. The hotspot 1, 2 is the same for every frame.
    for (int i = 0; i < 4; ++i)
        frames.push_back(MakeIconFile(kCursorFileType, {MakeIconImage(32, 32, 4, i)}, 1, 2));
    ByteVector ani = MakeAniFile(frames);
    std::vector<PreviewTile> tiles = ReadImageTiles(ani, PreviewKind::AniFrames);
    ASSERT_EQ(4u, tiles.size());
    EXPECT_EQ(1, tiles[3].hotspotX);
    EXPECT_EQ(2, tiles[3].hotspotY);
    EXPECT_EQ(MakeIconImage(32, 32, 4, 3).expected.pixels, tiles[3].image.pixels);
}

TEST(PreviewFiles, ActualSizeTilesOfLibrariesAndPrograms) {
    std::vector<std::vector<TestImage>> groups = {{MakeIconImage(16, 16, 4, 1), MakeIconImage(32, 32, 8, 2)},
                                                  {MakeIconImage(48, 48, 32, 3)}};
    // The first group's two images become tiles 0 and 1 and share the name SUN; the second group's
    // only image is tile 2, and its name "@" is shown as Untitled.
    ByteVector icl = MakeIconLibrary(groups, {"SUN", "@"});
    std::string error;
    std::vector<PreviewTile> tiles = ReadActualSizeTiles(icl, u".icl", error);
    EXPECT_TRUE(error.empty());
    ASSERT_EQ(3u, tiles.size());
    EXPECT_EQ(u"SUN", tiles[1].name);
    EXPECT_EQ(u"Untitled", tiles[2].name);
    EXPECT_EQ(48, tiles[2].width);
    EXPECT_EQ(32, tiles[2].colourCount);

    ByteVector pe = MakePeFile(
        {{kRtIcon, 1, {}, groups[1][0].bytes}, {kRtGroupIcon, 1, {}, MakeGroup(groups[1], {1})}}, false);
    // The same error string is passed again, so it must also be empty after this second read.
    tiles = ReadActualSizeTiles(pe, u".DLL", error);
    EXPECT_TRUE(error.empty());
    ASSERT_EQ(1u, tiles.size());
    EXPECT_EQ(groups[1][0].expected.pixels, tiles[0].image.pixels);

    // A hundred letters x carry no module signature. The program path must give this exact text,
    // the library path only some text.
    ByteVector notAModule(100, 'x');
    tiles = ReadActualSizeTiles(notAModule, u".exe", error);
    EXPECT_TRUE(tiles.empty());
    EXPECT_EQ("Invalid image", error);
    tiles = ReadActualSizeTiles(notAModule, u".icl", error);
    EXPECT_TRUE(tiles.empty());
    EXPECT_FALSE(error.empty());
}

TEST(PreviewFiles, PicturesBySignature) {
    // The larger image is stored second, so the width of 48 shows that the first entry is not
    // simply taken.
    ByteVector ico = MakeIconFile(kIconFileType, {MakeIconImage(16, 16, 4, 1), MakeIconImage(48, 48, 8, 2)});
    DecodeResult picture = ReadPicture(ico);
    ASSERT_EQ(ImageError::None, picture.error);
    EXPECT_EQ(48, picture.image.width);
    ByteVector unknown = {'G', 'I', 'F', '8', '9', 'a'};
    EXPECT_EQ(ImageError::Unsupported, ReadPicture(unknown).error);
}
