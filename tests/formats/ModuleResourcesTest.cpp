#include "FormatBuilders.h"
#include "formats/IconFile.h"
#include "formats/ModuleResources.h"

#include <gtest/gtest.h>

#include <string>

using namespace lv::formats;
using namespace lvtest;

namespace {

std::vector<TestImage> GroupA() {
    return {MakeIconImage(32, 32, 4, 1), MakeIconImage(16, 16, 8, 2)};
}
std::vector<TestImage> GroupB() {
    return {MakeIconImage(48, 48, 32, 3)};
}

// Checks the directory entry first, since its values go into the icon file built next. A failed
// ASSERT leaves only this helper, so the calling test carries on with its next image.
void ExpectDecodesTo(const ModuleImage& image, const TestImage& expected) {
    EXPECT_EQ(expected.width, image.entry.width);
    EXPECT_EQ(expected.height, image.entry.height);
    EXPECT_EQ(expected.bitCount, image.entry.bitCount);
    // As the picture dialog draws it: a one-image icon file built around the bytes.
    ByteVector file =
        BuildSingleImageFile(kIconFileType, image.entry.width, image.entry.height, image.entry.colorCount,
                             image.entry.planes, image.entry.bitCount, image.image);
    auto icon = ReadIconFile(file);
    ASSERT_TRUE(icon);
    IconImageResult decoded = DecodeIconFileImage(*icon, 0);
    ASSERT_EQ(ImageError::None, decoded.error);
    EXPECT_EQ(expected.expected.pixels, decoded.image.pixels);
    // The mask is compared as well, because wrong transparency would not show in the pixels alone.
    EXPECT_EQ(expected.expected.mask, decoded.image.mask);
}

} // namespace

TEST(ModuleResources, PortableExecutableBothWidths) {
    auto a = GroupA(), b = GroupB();
    std::vector<PeResourceSpec> resources = {
        {kRtIcon, 10, {}, a[0].bytes},
        {kRtIcon, 11, {}, a[1].bytes},
        {kRtIcon, 12, {}, b[0].bytes},
        {kRtGroupIcon, 7, {}, MakeGroup(a, {10, 11})},
        {kRtGroupIcon, 0, u"SECOND", MakeGroup(b, {12})},
        {kRtCursor, 20, {}, MakeCursorResource(MakeIconImage(32, 32, 1, 4), 4, 6)},
        {kRtGroupCursor, 3, {}, MakeGroup({MakeIconImage(32, 32, 1, 4)}, {20}, true)},
    };
    for (bool wide : {false, true}) {
        SCOPED_TRACE(wide ? "PE32+" : "PE32");
        ByteVector file = MakePeFile(resources, wide);
        ModuleReadResult read = ReadModuleResources(file);
        ASSERT_TRUE(read.Ok()) << read.error;
        const ModuleResources& r = read.resources;
        EXPECT_EQ(ModuleLayout::Pe, r.layout);
        // Named groups come before numbered ones in the directory, and icon indexes
        // follow the directory's order.
        ASSERT_EQ(2u, r.iconGroups.size());
        EXPECT_TRUE(r.iconGroups[0].id.named);
        EXPECT_EQ(std::u16string(u"SECOND"), r.iconGroups[0].id.Name());
        EXPECT_EQ(ResourceId::Number(7), r.iconGroups[1].id);
        EXPECT_EQ(&r.iconGroups[1], FindIconGroup(r, 1));
        EXPECT_EQ(&r.iconGroups[1], FindIconGroup(r, -7));
        EXPECT_EQ(nullptr, FindIconGroup(r, 2));
        EXPECT_EQ(nullptr, FindIconGroup(r, -8));

        std::vector<ModuleImage> images = ModuleImages(r, false);
        ASSERT_EQ(3u, images.size());
        ExpectDecodesTo(images[0], b[0]);
        ExpectDecodesTo(images[1], a[0]);
        ExpectDecodesTo(images[2], a[1]);

        std::vector<ModuleImage> cursors = ModuleImages(r, true);
        ASSERT_EQ(1u, cursors.size());
        EXPECT_EQ(4, cursors[0].hotspotX);
        EXPECT_EQ(6, cursors[0].hotspotY);
        EXPECT_EQ(32, cursors[0].entry.height);
        EXPECT_EQ(ImageError::None, DecodeIconImage(cursors[0].image).error);
    }
}

TEST(ModuleResources, NewExecutableByHand) {
    auto a = GroupA(), b = GroupB();
    std::vector<NeResourceSpec> resources = {
        {kRtIcon, 1, a[0].bytes},
        {kRtIcon, 2, a[1].bytes},
        {kRtIcon, 3, b[0].bytes},
        {kRtGroupIcon, 1, MakeGroup(b, {3})},
        {kRtGroupIcon, 2, MakeGroup(a, {1, 2})},
    };
    // Resource positions are stored in units of 1 << shift bytes: single bytes for 0, 16 for 4 and
    // 512 for 9. The images must come out the same for each.
    for (unsigned shift : {0u, 4u, 9u}) {
        SCOPED_TRACE("alignment shift " + std::to_string(shift));
        ByteVector file = MakeNeFile(resources, {"PROGRAM"}, shift);
        ModuleReadResult read = ReadModuleResources(file);
        ASSERT_TRUE(read.Ok()) << read.error;
        EXPECT_EQ(ModuleLayout::Ne, read.resources.layout);
        ASSERT_EQ(2u, read.resources.iconGroups.size());
        EXPECT_EQ(ResourceId::Number(2), read.resources.iconGroups[1].id);
        std::vector<ModuleImage> images = ModuleImages(read.resources, false);
        ASSERT_EQ(3u, images.size());
        // Group 1 holds icon 3, so the order of the groups decides, not that of the icon ids.
        ExpectDecodesTo(images[0], b[0]);
        ExpectDecodesTo(images[1], a[0]);
        ExpectDecodesTo(images[2], a[1]);
    }
}

TEST(ModuleResources, ReportsTheDialogsErrorTexts) {
    // A sound file that several cases below copy and damage in one place. Its new header starts at
    // 64.
    ByteVector ne = MakeNeFile({{kRtIcon, 1, MakeIconImage(16, 16, 4).bytes}}, {"X"});
    struct Case {
        const char* name;
        ByteVector bytes;
        std::string error;
    } cases[] = {
        {"empty", {}, "Invalid image"},
        {"not MZ", ByteVector(200, 'A'), "Invalid image"},
        {"MZ without header offset", {'M', 'Z', 0, 0}, "Invalid image"},
        {"neither PE nor NE",
         [&] {
             ByteVector b = ne;
             b[64] = 'L';
             b[65] = 'E';
             return b;
         }(),
         "Invalid image, must be a PE or NE."},
        {"header offset past the end",
         [&] {
             // The MZ part is still readable, so this counts as an unknown kind of module and gets
             // the longer text, unlike a file without a usable header offset.
             ByteWriter w{ne};
             w.Put32(60, 0xFFFFFFF0u);
             return w.bytes;
         }(),
         "Invalid image, must be a PE or NE."},
        {"NE with resource table past the end",
         [&] {
             ByteWriter w{ne};
             w.Put16(64 + 36, 0xFFF0);
             return w.bytes;
         }(),
         "Invalid image"},
        {"PE with unknown optional header",
         [] {
             ByteVector b = MakePeFile({}, true);
             // The optional header's magic number follows the 4-byte signature and 20-byte file
             // header. Changing its low byte turns 0x20B into 0x277, neither PE32 nor PE32+.
             b[kPeHeader + 24] = 0x77;
             return b;
         }(),
         "Invalid image"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.error, ReadModuleResources(c.bytes).error);
    }
    // These two concern opening a file, which a reader of bytes in memory never does, so the
    // constants are compared directly.
    EXPECT_STREQ("File name is NIL", kErrorNoFileName);
    EXPECT_STREQ("Unable to open file", kErrorCannotOpen);
}

TEST(ModuleResources, GroupEntriesWithoutImagesAreLeftOut) {
    auto a = GroupA();
    std::vector<NeResourceSpec> resources = {{kRtIcon, 1, a[0].bytes},
                                             {kRtGroupIcon, 1, MakeGroup(a, {1, 99})}};
    ByteVector file = MakeNeFile(resources, {"P"});
    ModuleReadResult read = ReadModuleResources(file);
    ASSERT_TRUE(read.Ok());
    ASSERT_EQ(1u, read.resources.iconGroups.size());
    // The group keeps both entries as the file lists them; only ModuleImages drops the one for
    // icon 99, which has no resource.
    EXPECT_EQ(2u, read.resources.iconGroups[0].entries.size());
    EXPECT_EQ(1u, ModuleImages(read.resources, false).size());
}

// Whatever a file claims, the readers keep the groups that can be shown and the first
// image of each number (the one a group's entry reaches), in both layouts.
TEST(ModuleResources, KeepsWhatCanBeShown) {
    const TestImage first = MakeIconImage(16, 16, 4, 1), second = MakeIconImage(16, 16, 4, 2);
    const ByteVector group = MakeGroup({first}, {1});
    const std::size_t groups = kMaxModuleGroups + 10;
    std::vector<NeResourceSpec> ne = {{kRtIcon, 1, first.bytes}, {kRtIcon, 1, second.bytes}};
    std::vector<PeResourceSpec> pe = {{kRtIcon, 1, {}, first.bytes}, {kRtIcon, 1, {}, second.bytes}};
    for (std::size_t g = 0; g < groups; ++g) {
        ne.push_back({kRtGroupIcon, static_cast<std::uint16_t>(g + 1), group});
        pe.push_back({kRtGroupIcon, static_cast<std::uint16_t>(g + 1), {}, group});
    }
    struct Case {
        const char* layout;
        ByteVector file;
    } cases[] = {{"new executable", MakeNeFile(ne, {"MANY"})}, {"portable executable", MakePeFile(pe, true)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layout);
        ModuleReadResult read = ReadModuleResources(c.file);
        ASSERT_TRUE(read.Ok()) << read.error;
        ASSERT_EQ(kMaxModuleGroups, read.resources.iconGroups.size());
        EXPECT_EQ(ResourceId::Number(kMaxModuleGroups), read.resources.iconGroups.back().id);
        EXPECT_EQ(nullptr, FindIconGroup(read.resources, static_cast<int>(kMaxModuleGroups)));
        ASSERT_EQ(1u, read.resources.icons.size()) << "one image of number 1";
        IconImageResult decoded = DecodeIconImage(read.resources.FindIcon(1));
        ASSERT_EQ(ImageError::None, decoded.error);
        EXPECT_EQ(first.expected.pixels, decoded.image.pixels);
    }
}
