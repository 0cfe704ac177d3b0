/*
 * Builds icon and cursor files in memory and checks what the reader makes of them. A builder
 * returns encoded bytes together with the pixels and mask they stand for; the bytes go through
 * ReadIconFile and DecodeIconFileImage, or straight to DecodeIconImage, and the result is compared
 * pixel by pixel. Damaged images are made by cutting or altering sound ones. The later tests hold
 * CheckIconImage and IconImageReadSize to what a real decode does.
 */
#include "FormatBuilders.h"
#include "formats/IconFile.h"
#include "formats/IconImage.h"

#include <gtest/gtest.h>

#include <string>

using namespace lv::formats;
using namespace lvtest;

namespace {

// Compares a decoded image with the one the builder meant, pixel by pixel, and reports
// the first difference only.
void ExpectSameImage(const Image& expected, const Image& actual) {
    // A failed ASSERT leaves only this function, so the calling test carries on. The sizes are
    // settled first because the loop indexes both images by the expected width and height.
    ASSERT_EQ(expected.width, actual.width);
    ASSERT_EQ(expected.height, actual.height);
    EXPECT_EQ(expected.bitCount, actual.bitCount);
    ASSERT_EQ(expected.pixels.size(), actual.pixels.size());
    for (int y = 0; y < expected.height; ++y)
        for (int x = 0; x < expected.width; ++x) {
            std::size_t i = static_cast<std::size_t>(y) * expected.width + x;
            if (expected.pixels[i] != actual.pixels[i] || expected.mask[i] != actual.mask[i]) {
                ADD_FAILURE() << "pixel (" << x << ", " << y << "): expected " << std::hex
                              << expected.pixels[i] << " mask " << int(expected.mask[i]) << ", got "
                              << actual.pixels[i] << " mask " << int(actual.mask[i]);
                return;
            }
        }
}

} // namespace

TEST(IconFile, DecodesEveryDepthAndSizeOfOneFile) {
    // One file holding 16, 32 and 48 pixel images of each depth, as icon editors write them.
    struct Case {
        int bits;
        bool alpha;
    } cases[] = {{1, false}, {4, false}, {8, false}, {24, false}, {32, true}, {32, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE("depth " + std::to_string(c.bits) + (c.alpha ? " with alpha" : " without alpha"));
        std::vector<TestImage> images;
        for (int size : {16, 32, 48})
            images.push_back(MakeIconImage(size, size, c.bits, size + c.bits, c.alpha));
        ByteVector bytes = MakeIconFile(kIconFileType, images);
        auto file = ReadIconFile(bytes);
        ASSERT_TRUE(file);
        EXPECT_FALSE(file->IsCursor());
        ASSERT_EQ(3u, file->entries.size());
        for (std::size_t i = 0; i < images.size(); ++i) {
            SCOPED_TRACE("image " + std::to_string(i));
            EXPECT_EQ(images[i].width, file->entries[i].width);
            EXPECT_EQ(c.bits, file->entries[i].bitCount);
            IconImageResult decoded = DecodeIconFileImage(*file, i);
            ASSERT_EQ(ImageError::None, decoded.error) << ImageErrorText(decoded.error);
            ExpectSameImage(images[i].expected, decoded.image);
        }
    }
}

// Five rows each, so a wrong row length shifts the later ones. At 1 bit, a 33 pixel row needs 5
// bytes and takes 8; at 24 bits, a 3 pixel row needs 9 and takes 12. At 32 bits only the mask rows
// need padding.
TEST(IconFile, OddWidthsPadTheirRows) {
    // Rows are padded to four bytes; widths that are not a multiple of 32 pixels show
    // whether the padding of colour rows and mask rows is skipped correctly.
    for (int bits : {1, 4, 8, 24, 32})
        for (int width : {1, 3, 7, 33}) {
            SCOPED_TRACE("depth " + std::to_string(bits) + " width " + std::to_string(width));
            TestImage t = MakeIconImage(width, 5, bits, width);
            IconImageResult decoded = DecodeIconImage(t.bytes);
            ASSERT_EQ(ImageError::None, decoded.error);
            ExpectSameImage(t.expected, decoded.image);
        }
}

TEST(IconFile, CursorsKeepTheirHotspot) {
    // A cursor's directory entry keeps the hotspot in the two words where an icon's keeps planes
    // and bit count, so 5 and 9 must come back as a position.
    ByteVector bytes = MakeIconFile(kCursorFileType, {MakeIconImage(32, 32, 1, 1)}, 5, 9);
    auto file = ReadIconFile(bytes);
    ASSERT_TRUE(file);
    EXPECT_TRUE(file->IsCursor());
    EXPECT_EQ(5, file->entries[0].HotspotX());
    EXPECT_EQ(9, file->entries[0].HotspotY());
    EXPECT_EQ(ImageError::None, DecodeIconFileImage(*file, 0).error);
}

TEST(IconFile, DirectoryZeroMeans256Pixels) {
    // The directory has one byte for each side, so 256 is stored as 0.
    TestImage big = MakeIconImage(256, 256, 32, 0);
    ByteVector bytes = MakeIconFile(kIconFileType, {big});
    auto file = ReadIconFile(bytes);
    ASSERT_TRUE(file);
    EXPECT_EQ(256, file->entries[0].width);
    EXPECT_EQ(256, file->entries[0].height);
    IconImageResult decoded = DecodeIconFileImage(*file, 0);
    ASSERT_EQ(ImageError::None, decoded.error);
    EXPECT_EQ(256, decoded.image.width);
}

TEST(IconFile, RejectsHeadersThatAreNotIconHeaders) {
    struct Case {
        const char* name;
        // The header is three 16-bit words: reserved 0, type 1 or 2, image count. Five bytes fall
        // one short of it; the last case has 12 bytes where the header and one 16-byte entry need
        // 22.
        ByteVector bytes;
    } cases[] = {
        {"empty", {}},
        {"five bytes", {0, 0, 1, 0, 1}},
        {"reserved not zero", {1, 0, 1, 0, 1, 0}},
        {"type 3", {0, 0, 3, 0, 1, 0}},
        {"no images", {0, 0, 1, 0, 0, 0}},
        {"directory cut", {0, 0, 1, 0, 1, 0, 32, 32, 0, 0, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(ReadIconFile(c.bytes));
    }
}

TEST(IconFile, PngImagesAreRecognisedNotDecoded) {
    // The bytes end with the IHDR fields, which is all a peek needs. PNG numbers are big-endian:
    // 0, 0, 1, 0 is 256 wide and 0, 0, 0, 128 is 128 high; 8 bits a channel with colour type 6,
    // four channels, make 32 bits.
    ByteVector png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0,   0, 0, 13, 'I', 'H', 'D',
                      'R',  0,   0,   1,   0,    0,    0,    0,    128, 8, 6, 0,  0,   0};
    IconImageInfo info = PeekIconImage(png);
    EXPECT_EQ(ImageError::Png, info.error);
    EXPECT_EQ(256, info.width);
    EXPECT_EQ(128, info.height);
    EXPECT_EQ(32, info.bitCount);
    EXPECT_EQ(ImageError::Png, DecodeIconImage(png).error);
}

// Up to 8 bits the count is two to the power of the depth. 16 and 24 bits share 257, one more than
// a palette of 8-bit indexes can hold, and 32 bits answers 32, so the result is not a true count
// there.
TEST(IconFile, ColourCountsAsTheDialogReportsThem) {
    struct Case {
        int bits, colours;
    } cases[] = {{1, 2}, {4, 16}, {8, 256}, {16, 257}, {24, 257}, {32, 32}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bits);
        EXPECT_EQ(c.colours, IconColourCount(c.bits));
    }
}

TEST(IconFile, SingleImageFileWrapsAnImageForReading) {
    TestImage t = MakeIconImage(48, 48, 8, 3);
    ByteVector bytes = BuildSingleImageFile(kIconFileType, 48, 48, 0, 1, 8, t.bytes);
    // 6 bytes of header and one 16-byte entry come before the image.
    ASSERT_EQ(22 + t.bytes.size(), bytes.size());
    auto file = ReadIconFile(bytes);
    ASSERT_TRUE(file);
    ASSERT_EQ(1u, file->entries.size());
    EXPECT_EQ(22u, file->entries[0].offset);
    IconImageResult decoded = DecodeIconFileImage(*file, 0);
    ASSERT_EQ(ImageError::None, decoded.error);
    ExpectSameImage(t.expected, decoded.image);
}

TEST(IconFile, ImagesOutsideTheFileKeepTheirPlace) {
    std::vector<TestImage> images = {MakeIconImage(16, 16, 4, 1), MakeIconImage(32, 32, 4, 2)};
    ByteVector bytes = MakeIconFile(kIconFileType, images);
    ByteWriter w{bytes};
    // This offset plus an image size over 16 bytes passes 2^32, so a 32-bit sum would wrap to a
    // small number. The entry must stay, without bytes, or index 1 would no longer name the second
    // image.
    w.Put32(6 + 12, 0xFFFFFFF0u); // the first entry's offset
    auto file = ReadIconFile(w.bytes);
    ASSERT_TRUE(file);
    ASSERT_EQ(2u, file->entries.size());
    EXPECT_TRUE(file->entries[0].image.empty());
    EXPECT_NE(ImageError::None, DecodeIconFileImage(*file, 0).error);
    EXPECT_EQ(ImageError::None, DecodeIconFileImage(*file, 1).error);
}

namespace {

// less must not exceed the size, or the unsigned subtraction wraps to a huge one.
ByteVector Cut(ByteVector bytes, std::size_t less) {
    bytes.resize(bytes.size() - less);
    return bytes;
}

ByteVector WithByte(ByteVector bytes, std::size_t at, std::uint8_t value) {
    bytes[at] = value;
    return bytes;
}

} // namespace

TEST(IconFile, CheckSaysWhatTheDecodeWouldSayWithoutDecoding) {
    const ByteVector png = MakePngImage(4, 4, 0x11223344);
    // The cuts are counted from the end: a 32 x 32 mask takes 32 rows of 4 bytes, 128 in all, so
    // cutting 200 also takes 72 colour bytes, and 32 * 32 + 128 + 4 takes pixels, mask and the
    // last palette entry. Altered bytes sit in the image header: 0 header size, 5 the width's
    // second byte (16 + 7 * 256 = 1,808), 14 bit count, 16 compression.
    struct Case {
        const char* name;
        ByteVector bytes;
        ImageError expected;
    } cases[] = {
        {"1 bit", MakeIconImage(16, 16, 1, 1).bytes, ImageError::None},
        {"4 bits", MakeIconImage(16, 16, 4, 1).bytes, ImageError::None},
        {"8 bits", MakeIconImage(48, 48, 8, 1).bytes, ImageError::None},
        {"24 bits", MakeIconImage(20, 20, 24, 1).bytes, ImageError::None},
        {"32 bits", MakeIconImage(32, 32, 32, 1).bytes, ImageError::None},
        {"32 bits without its mask", Cut(MakeIconImage(32, 32, 32, 1).bytes, 128), ImageError::None},
        {"8 bits, mask cut", Cut(MakeIconImage(32, 32, 8, 1).bytes, 1), ImageError::Truncated},
        {"4 bits, colour bits cut", Cut(MakeIconImage(32, 32, 4, 1).bytes, 200), ImageError::Truncated},
        {"8 bits, palette cut", Cut(MakeIconImage(32, 32, 8, 1).bytes, 32 * 32 + 128 + 4),
         ImageError::Truncated},
        {"run-length compressed", WithByte(MakeIconImage(16, 16, 8, 1).bytes, 16, 1),
         ImageError::Unsupported},
        {"7 bits a pixel", WithByte(MakeIconImage(16, 16, 8, 1).bytes, 14, 7), ImageError::Unsupported},
        {"header of 20 bytes", WithByte(MakeIconImage(16, 16, 8, 1).bytes, 0, 20), ImageError::BadHeader},
        {"2,000 pixels wide", WithByte(MakeIconImage(16, 16, 1, 1).bytes, 5, 0x07), ImageError::TooLarge},
        {"png", png, ImageError::Png},
        {"empty", {}, ImageError::BadHeader},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.expected, CheckIconImage(c.bytes));
        // Ties the quick check to the decoder, so that a change to one alone fails here.
        EXPECT_EQ(DecodeIconImage(c.bytes).error, CheckIconImage(c.bytes));
    }
}

TEST(IconFile, ReadSizeIsWhatTheImageNeedsAndNoMore) {
    const ByteVector junk(3000, 0x5A);
    struct Case {
        const char* name;
        TestImage image;
    } cases[] = {
        {"16 x 16 x 4", MakeIconImage(16, 16, 4, 2)},
        {"48 x 48 x 8", MakeIconImage(48, 48, 8, 3)},
        {"128 x 128 x 32, beyond the head", MakeIconImage(128, 128, 32, 4)},
        {"256 x 256 x 1", MakeIconImage(256, 256, 1, 5)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ByteVector range = c.image.bytes;
        range.insert(range.end(), junk.begin(), junk.end());
        // The size is worked out from the first bytes alone, while the full length of the range is
        // passed beside them.
        const Bytes head = Bytes(range).first(std::min(range.size(), kIconImageHeadBytes));
        const std::uint64_t needed = IconImageReadSize(head, range.size());
        EXPECT_EQ(c.image.bytes.size(), needed);
        const IconImageResult part = DecodeIconImage(Bytes(range).first(static_cast<std::size_t>(needed)));
        ASSERT_EQ(ImageError::None, part.error);
        EXPECT_EQ(c.image.expected.pixels, part.image.pixels);
        // With a range 10 bytes too short the answer is that range, so a caller does not read past
        // it.
        EXPECT_EQ(needed - 10, IconImageReadSize(head, needed - 10)) << "never more than the range";
    }
    // A PNG image claiming a range of 50 MB is read no further than a stream of its size
    // can reach; one whose header cannot be read, not beyond its head.
    const ByteVector png = MakePngImage(256, 256, 0x10203040);
    // 50u << 20 claims 52,428,800 bytes; the answer must stay under 2,097,152.
    const std::uint64_t pngNeeds = IconImageReadSize(png, 50u << 20);
    EXPECT_GE(pngNeeds, png.size());
    EXPECT_LT(pngNeeds, 2u << 20);
    EXPECT_EQ(40u, IconImageReadSize(Bytes(png).first(40), 40));
    const ByteVector garbage(100, 0x33);
    EXPECT_EQ(100u, IconImageReadSize(garbage, 50u << 20));
}
