// Skin files: the description and the pictures in their order, and the damage that makes
// the reader refuse the whole file.
#include "FormatBuilders.h"
#include "formats/BmpFile.h"
#include "formats/SkinFile.h"

#include <gtest/gtest.h>

namespace {

using namespace lv::formats;
using namespace lvtest;

ByteVector Text(const std::string& text) {
    return ByteVector(text.begin(), text.end());
}

TEST(SkinFile, ReadsTheDescriptionAndThePicturesInOrder) {
    const ByteVector frame = MakeBmpFile(8, 8, 24, 1);
    const ByteVector background = MakeBmpFile(16, 16, 8, 2);
    // The number after each name is the entry's kind: 1 for the description, 2 for a picture. The
    // description is put between two pictures to show that taking it out leaves the pictures in
    // file order.
    const ByteVector file = MakeSkinFile({{"frame.bmp", 2, frame},
                                          {"skin.ini", 1, Text("[Skin]\r\nName=Harbor\r\n")},
                                          {"background.bmp", 2, background},
                                          {"not a picture", 2, Text("text")}});
    const auto skin = ReadSkinFile(file);
    ASSERT_TRUE(skin);
    EXPECT_EQ(skin->descriptionName, "skin.ini");
    EXPECT_EQ(skin->description, "[Skin]\r\nName=Harbor\r\n");
    ASSERT_EQ(skin->pictures.size(), 3u) << "the description is not a picture";
    EXPECT_EQ(skin->pictures[0].name, "frame.bmp");
    EXPECT_EQ(skin->pictures[1].name, "background.bmp");
    // Compared byte for byte with the input, so a wrong offset or length shows even if the bitmap
    // would still decode.
    EXPECT_EQ(ByteVector(skin->pictures[1].data.begin(), skin->pictures[1].data.end()), background);
    EXPECT_EQ(DecodeBmpFile(skin->pictures[1].data).image.width, 16);
    // A picture that is not a bitmap keeps its place.
    EXPECT_EQ(skin->pictures[2].name, "not a picture");
    EXPECT_NE(DecodeBmpFile(skin->pictures[2].data).error, ImageError::None);
}

TEST(SkinFile, NoEntriesAndNoDescriptionAreSound) {
    const auto empty = ReadSkinFile(MakeSkinFile({}));
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->pictures.empty());
    EXPECT_TRUE(empty->description.empty());
    const auto pictures = ReadSkinFile(MakeSkinFile({{"a.bmp", 2, MakeBmpFile(4, 4, 1)}}));
    ASSERT_TRUE(pictures);
    EXPECT_EQ(pictures->pictures.size(), 1u);
}

TEST(SkinFile, DamageRefusesTheWholeFile) {
    // Entry 0 is the description and entry 1 the picture. The cases below damage entry 1, so
    // setting its kind to 1 makes a second description.
    const ByteVector sound =
        MakeSkinFile({{"skin.ini", 1, Text("[Skin]")}, {"background.bmp", 2, MakeBmpFile(8, 8, 24)}});
    // The undamaged file has to be accepted first; otherwise the refusals below would prove
    // nothing.
    ASSERT_TRUE(ReadSkinFile(sound));
    struct Case {
        const char* name;
        std::size_t at;
        std::uint32_t value;
        int width; // 2 or 4 bytes
    };
    // Offsets 0 to 6 lie in the file header. Within an entry record the name's offset is at 0, its
    // length at 4, the kind at 6, the data's offset at 8 and its length at 12. A data offset of
    // 0xFFFFFFFF plus any length above 0 overflows 32 bits, so a plain check of the sum against
    // the file size could pass.
    const Case cases[] = {
        {"signature", 0, 'X', 2},
        {"version", 4, 2, 2},
        {"count beyond the table", 6, 3, 2},
        {"count above the limit", 6, 0xFFFF, 2},
        {"name past the end", SkinEntryRecord(1), 0xFFFFFFF0u, 4},
        {"name length zero", SkinEntryRecord(1) + 4, 0, 2},
        {"name length above 255", SkinEntryRecord(1) + 4, 256, 2},
        {"kind unknown", SkinEntryRecord(1) + 6, 3, 2},
        {"second description", SkinEntryRecord(1) + 6, 1, 2},
        {"data offset wraps", SkinEntryRecord(1) + 8, 0xFFFFFFFFu, 4},
        {"data length past the end", SkinEntryRecord(1) + 12, 0x7FFFFFFFu, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case starts again from the sound bytes, so exactly one field is wrong at a time.
        ByteWriter w{sound};
        if (c.width == 2)
            w.Put16(c.at, c.value);
        else
            w.Put32(c.at, c.value);
        EXPECT_FALSE(ReadSkinFile(w.bytes));
    }
    // A NUL inside a name.
    ByteVector nul = MakeSkinFile({{std::string("back\0ground.bmp", 15), 2, MakeBmpFile(4, 4, 1)}});
    EXPECT_FALSE(ReadSkinFile(nul));
    // Every cut of the file short of its end.
    for (std::size_t size = 0; size < sound.size(); ++size)
        EXPECT_FALSE(ReadSkinFile(Bytes(sound.data(), size))) << size;
}

} // namespace
