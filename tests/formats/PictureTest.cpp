/*
 * Checks the bitmap and JPEG decoders on pixel values and on the error each kind of damage gives.
 * Bitmaps are put together byte by byte by MakeBmp, so a test controls row order, depth and
 * palette. The JPEG tests read good-photo.jpg from the corpus, which must therefore exist, and
 * derive their damaged input from it.
 */
#include "FormatBuilders.h"
#include "SampleFiles.h"
#include "formats/BmpFile.h"
#include "formats/JpegFile.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace lv::formats;
using namespace lvtest;

namespace {

// A bitmap file of the given depth, 3 x 2 pixels, rows as given (top row first).
ByteVector MakeBmp(int bits, bool topDown, const std::vector<std::vector<std::uint8_t>>& rowsTopFirst,
                   const std::vector<std::uint32_t>& palette = {}) {
    ByteWriter w;
    std::uint32_t height = static_cast<std::uint32_t>(rowsTopFirst.size());
    // Pixel data follows the 14-byte file header, the 40-byte info header and four bytes per
    // palette colour.
    std::uint32_t bitsAt = static_cast<std::uint32_t>(14 + 40 + 4 * palette.size());
    w.Text("BM");
    // The file size stays 0, so the decoder has to get by without it.
    w.U32(0);
    w.U32(0);
    w.U32(bitsAt);
    w.U32(40);
    // The width is fixed, so each row passed in must hold the bytes of exactly three pixels.
    w.U32(3);
    // A negative height marks rows stored from the top: 2 becomes 0xFFFFFFFE.
    w.U32(topDown ? static_cast<std::uint32_t>(-static_cast<std::int32_t>(height)) : height);
    w.U16(1);
    w.U16(static_cast<std::uint32_t>(bits));
    w.U32(0);
    w.U32(0);
    w.U32(0);
    w.U32(0);
    w.U32(static_cast<std::uint32_t>(palette.size()));
    w.U32(0);
    for (std::uint32_t c : palette)
        w.U32(c);
    for (std::uint32_t i = 0; i < height; ++i) {
        // Bottom-up files start with the last row, so for height 2 the rows are taken in the order
        // 1, 0.
        const auto& row = rowsTopFirst[topDown ? i : height - 1 - i];
        w.Append(row);
        // Fills the row to a multiple of four bytes, as the format demands: 9 bytes become 12. The
        // length is counted from bitsAt because 54 is not itself a multiple of four.
        w.PadTo((w.bytes.size() - bitsAt + 3) / 4 * 4 + bitsAt);
    }
    return w.bytes;
}

} // namespace

TEST(Bitmap, ReadsRowsInEitherOrder) {
    // 24-bit rows of blue, green, red bytes.
    std::vector<std::vector<std::uint8_t>> rows = {{255, 0, 0, 0, 255, 0, 0, 0, 255},
                                                   {0, 0, 0, 9, 9, 9, 255, 255, 255}};
    for (bool topDown : {false, true}) {
        SCOPED_TRACE(topDown ? "top-down" : "bottom-up");
        DecodeResult r = DecodeBmpFile(MakeBmp(24, topDown, rows));
        ASSERT_EQ(ImageError::None, r.error);
        ASSERT_EQ(3, r.image.width);
        ASSERT_EQ(2, r.image.height);
        // Bgra takes red, green, blue, whereas the file stores blue first, so the bytes 255, 0, 0
        // are pure blue.
        EXPECT_EQ(Bgra(0, 0, 255), r.image.At(0, 0));
        EXPECT_EQ(Bgra(0, 255, 0), r.image.At(1, 0));
        EXPECT_EQ(Bgra(255, 0, 0), r.image.At(2, 0));
        EXPECT_EQ(Bgra(9, 9, 9), r.image.At(1, 1));
    }
}

TEST(Bitmap, PalettedAndAlphaLessBitmaps) {
    DecodeResult paletted =
        DecodeBmpFile(MakeBmp(8, false, {{0, 1, 2}, {2, 1, 0}}, {0x000000FF, 0x0000FF00, 0x00FF0000}));
    ASSERT_EQ(ImageError::None, paletted.error);
    // Palette colours are stored blue first too, so 0x000000FF is blue. The second row begins with
    // index 2, which is red.
    EXPECT_EQ(Bgra(0, 0, 255), paletted.image.At(0, 0));
    EXPECT_EQ(Bgra(255, 0, 0), paletted.image.At(0, 1));
    // A 32-bit bitmap with every fourth byte 0 is opaque, not invisible.
    DecodeResult noAlpha = DecodeBmpFile(MakeBmp(
        32, false, {{50, 50, 50, 0, 50, 50, 50, 0, 50, 50, 50, 0}, std::vector<std::uint8_t>(12, 0)}));
    ASSERT_EQ(ImageError::None, noAlpha.error);
    EXPECT_EQ(Bgra(50, 50, 50, 255), noAlpha.image.At(0, 0));
}

TEST(Bitmap, RefusesWhatItCannotRead) {
    ByteVector cut = MakeBmp(24, false, {{1, 2, 3, 4, 5, 6, 7, 8, 9}});
    // The row takes 12 bytes with padding. Removing four leaves 8 of the 9 pixel bytes, so real
    // data is missing and not just padding.
    cut.resize(cut.size() - 4);
    EXPECT_EQ(ImageError::Truncated, DecodeBmpFile(cut).error);
    EXPECT_EQ(ImageError::BadHeader, DecodeBmpFile(ByteVector{'B', 'M', 0}).error);
    ByteVector rle = MakeBmp(8, false, {{0, 0, 0}}, {0});
    ByteWriter w{rle};
    w.Put32(14 + 16, 1);
    EXPECT_EQ(ImageError::Unsupported, DecodeBmpFile(w.bytes).error);
}

TEST(Jpeg, DecodesThePhotoOfTheCorpus) {
    // 40 x 24 pixels: red rises from left to right, green from top to bottom, blue 128.
    std::vector<std::uint8_t> bytes = ReadSample(CorpusPath(L"good-photo.jpg"));
    ASSERT_TRUE(LooksLikeJpeg(bytes));
    DecodeResult r = DecodeJpegFile(bytes);
    ASSERT_EQ(ImageError::None, r.error) << ImageErrorText(r.error);
    ASSERT_EQ(40, r.image.width);
    ASSERT_EQ(24, r.image.height);
    // JPEG is lossy, so each colour may be off by up to 11. Alpha must be exactly 255, as the
    // format has none.
    auto near = [](std::uint32_t pixel, int r, int g, int b) {
        return std::abs(int((pixel >> 16) & 255) - r) < 12 && std::abs(int((pixel >> 8) & 255) - g) < 12 &&
               std::abs(int(pixel & 255) - b) < 12 && (pixel >> 24) == 255;
    };
    EXPECT_TRUE(near(r.image.At(0, 0), 0, 0, 128)) << std::hex << r.image.At(0, 0);
    EXPECT_TRUE(near(r.image.At(39, 23), 249, 244, 128)) << std::hex << r.image.At(39, 23);
}

TEST(Jpeg, DamagedFilesEndInAnErrorNotInAnExit) {
    std::vector<std::uint8_t> bytes = ReadSample(CorpusPath(L"good-photo.jpg"));
    ASSERT_GT(bytes.size(), 100u);
    // The signature is intact but the file stops within the headers. That counts as damage, while
    // bytes without the signature are a bad header.
    std::vector<std::uint8_t> header(bytes.begin(), bytes.begin() + 30);
    EXPECT_EQ(ImageError::Damaged, DecodeJpegFile(header).error);
    std::vector<std::uint8_t> soiOnly = {0xFF, 0xD8, 0xFF};
    EXPECT_EQ(ImageError::Damaged, DecodeJpegFile(soiOnly).error);
    EXPECT_EQ(ImageError::BadHeader, DecodeJpegFile(std::vector<std::uint8_t>{1, 2, 3}).error);
    // A picture too large for the limit is refused before its pixels are made.
    EXPECT_EQ(ImageError::TooLarge, DecodeJpegFile(bytes, 100).error);
}
