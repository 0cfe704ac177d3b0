/*
 * Builds icon libraries in memory, reads them back with ReadIconLibrary and compares the result
 * with what went in. The reader returns one flat image list beside the group names, so the tests
 * check that each image keeps its group number and its directory entry. The second argument of the
 * reader marks a .nil file, whose names are ignored. A file that is not a new executable gives an
 * empty result.
 */
#include "FormatBuilders.h"
#include "formats/IconFile.h"
#include "formats/IconLibrary.h"

#include <gtest/gtest.h>

using namespace lv::formats;
using namespace lvtest;

namespace {

// The groups hold two, one and three images, so a reader that assumed equal groups would go wrong.
// The last argument differs for each image, which keeps two 32 x 32 pictures from being taken for
// each other.
std::vector<std::vector<TestImage>> ThreeGroups() {
    return {{MakeIconImage(16, 16, 4, 1), MakeIconImage(32, 32, 8, 2)},
            {MakeIconImage(32, 32, 1, 3)},
            {MakeIconImage(48, 48, 24, 4), MakeIconImage(32, 32, 32, 5), MakeIconImage(16, 16, 32, 6)}};
}

} // namespace

TEST(IconLibrary, PairsImagesWithDirectoryEntriesInOrder) {
    auto groups = ThreeGroups();
    ByteVector file = MakeIconLibrary(groups, {"SUN", "MOON", "STAR"});
    auto library = ReadIconLibrary(file, false);
    ASSERT_TRUE(library);
    EXPECT_FALSE(library->cursors);
    ASSERT_EQ((std::vector<std::u16string>{u"SUN", u"MOON", u"STAR"}), library->groupNames);
    ASSERT_EQ(6u, library->images.size());
    // Counts through the flat list while g follows the groups: k 0 and 1 belong to group 0, k 2 to
    // group 1 and k 3 to 5 to group 2.
    std::size_t k = 0;
    for (std::size_t g = 0; g < groups.size(); ++g)
        for (const TestImage& t : groups[g]) {
            SCOPED_TRACE(k);
            const LibraryImage& image = library->images[k++];
            EXPECT_EQ(g, image.group);
            EXPECT_EQ(t.width, image.entry.width);
            EXPECT_EQ(t.bitCount, image.entry.bitCount);
            IconImageResult decoded = DecodeIconImage(image.image);
            ASSERT_EQ(ImageError::None, decoded.error);
            EXPECT_EQ(t.expected.pixels, decoded.image.pixels);
        }
}

TEST(IconLibrary, NamesFallBackToUntitled) {
    auto groups = ThreeGroups();
    struct Case {
        const char* name;
        ByteVector file;
        bool nil;
        std::vector<std::u16string> names;
    } cases[] = {
        {"\"@\" stands for no name",
         MakeIconLibrary(groups, {"SUN", "@", "STAR"}),
         false,
         {u"SUN", u"Untitled", u"STAR"}},
        {"fewer names than groups",
         MakeIconLibrary(groups, {"SUN"}),
         false,
         {u"SUN", u"Untitled", u"Untitled"}},
        {"no resident names", MakeIconLibrary(groups, {}), false, {u"Untitled", u"Untitled", u"Untitled"}},
        {".nil files are always untitled",
         MakeIconLibrary(groups, {"SUN", "MOON", "STAR"}),
         true,
         {u"Untitled", u"Untitled", u"Untitled"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto library = ReadIconLibrary(c.file, c.nil);
        ASSERT_TRUE(library);
        EXPECT_EQ(c.names, library->groupNames);
    }
    // A module not named "ICL": its names are not group names.
    std::vector<NeResourceSpec> resources = {{kRtIcon, 1, groups[1][0].bytes},
                                             {kRtGroupIcon, 1, MakeGroup(groups[1], {1})}};
    // The first name in the list is the module name, so "SUN" would be the name of group 0 if the
    // module were called "ICL".
    ByteVector bytes = MakeNeFile(resources, {"OTHER", "SUN"});
    auto other = ReadIconLibrary(bytes, false);
    ASSERT_TRUE(other);
    EXPECT_EQ((std::vector<std::u16string>{u"Untitled"}), other->groupNames);
}

TEST(IconLibrary, CursorLibrariesTakeTheHotspotOff) {
    TestImage t = MakeIconImage(32, 32, 1, 7);
    // A cursor resource starts with its hotspot, here 8 and 12, ahead of the bitmap header.
    std::vector<NeResourceSpec> resources = {{kRtCursor, 1, MakeCursorResource(t, 8, 12)},
                                             {kRtGroupCursor, 1, MakeGroup({t}, {1}, true)}};
    ByteVector file = MakeNeFile(resources, {"ICL", "ARROW"});
    auto library = ReadIconLibrary(file, false);
    ASSERT_TRUE(library);
    EXPECT_TRUE(library->cursors);
    ASSERT_EQ(1u, library->images.size());
    EXPECT_EQ(8, library->images[0].hotspotX);
    EXPECT_EQ(12, library->images[0].hotspotY);
    // The picture's own height is expected, not the doubled one that counts the mask.
    EXPECT_EQ(32, library->images[0].entry.height);
    IconImageResult decoded = DecodeIconImage(library->images[0].image);
    ASSERT_EQ(ImageError::None, decoded.error);
    EXPECT_EQ(t.expected.pixels, decoded.image.pixels);
}

TEST(IconLibrary, RejectsFilesThatAreNotNewExecutables) {
    ByteVector pe = MakePeFile({}, false);
    EXPECT_FALSE(ReadIconLibrary(pe, false));
    EXPECT_FALSE(ReadIconLibrary({}, false));
    // The signature is right, but the file ends long before the header offset at byte 60.
    ByteVector mzOnly = {'M', 'Z'};
    EXPECT_FALSE(ReadIconLibrary(mzOnly, false));
}
