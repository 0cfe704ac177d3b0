// The wallpaper's place in the mock desktop, the composed preview, and a JPEG wallpaper
// turned into a 256-colour bitmap file.
#include "formats/BmpFile.h"
#include "formats/FileBytes.h"
#include "formats/ImageHandles.h"
#include "formats/JpegFile.h"
#include "support/ScratchFolder.h"
#include "themes/WallpaperBitmap.h"
#include "themes/WallpaperLayout.h"
#include "themes/WallpaperPreview.h"
#include "Pictures.h"

#include "base/FileUtils.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

namespace lv {
namespace {

using formats::Image;
using S = TWallpaperStyle;

// Pixels are one 32-bit value each, row after row from the top-left corner, so index y * width + x
// is the pixel at x, y and index 0 is the picture's corner.
Image Solid(int width, int height, std::uint32_t bgra) {
    Image image;
    image.width = width;
    image.height = height;
    image.bitCount = 32;
    image.pixels.assign(static_cast<std::size_t>(width) * height, bgra);
    return image;
}

// The iterator pair carries zero bytes over too; a conversion through a C string would cut a
// binary picture off at its first zero.
std::string AsBytes(const std::vector<std::uint8_t>& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

// Boxes are in page coordinates, where the preview area is 389 x 297 with its corner at 38,18, so
// it ends before x 427 and y 315. Centring 100 x 50 gives 38 + (389 - 100) / 2 = 182 and 18 + (297
// - 50) / 2 = 141. Half pixels round down even when negative: a height of 400 gives 18 - 52 = -34,
// where rounding towards zero would give -33.
TEST(WallpaperLayout, Geometry) {
    struct Case {
        S style;
        int width, height;
        std::size_t cells;
        Box first, last;
        bool scaled;
    };
    const Case cases[] = {
        // A small picture centred: at its own size, its top-left corner at 182,141.
        {S::wlpsCenter, 100, 50, 1, {182, 141, 100, 50}, {182, 141, 100, 50}, false},
        // Tiled: a grid of 100 x 50 cells from the area's corner until it is covered
        // (4 columns, 6 rows for 389 x 297).
        {S::wlpsTile, 100, 50, 24, {38, 18, 100, 50}, {338, 268, 100, 50}, false},
        // At least as large as the area: the top-left part, whatever the style.
        {S::wlpsCenter, 800, 600, 1, {38, 18, 800, 600}, {38, 18, 800, 600}, false},
        {S::wlpsTile, 389, 297, 1, {38, 18, 389, 297}, {38, 18, 389, 297}, false},
        // Narrower only: still centred, and cut off by the area when drawn.
        {S::wlpsCenter, 100, 400, 1, {182, -34, 100, 400}, {182, -34, 100, 400}, false},
        {S::wlpsStretch, 10, 10, 1, {38, 18, 389, 297}, {38, 18, 389, 297}, true},
        {S::wlpsStretch, 4000, 3000, 1, {38, 18, 389, 297}, {38, 18, 389, 297}, true},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(testing::Message() << "case " << i);
        WallpaperPlacement placement = PlaceWallpaper(c.style, c.width, c.height);
        // The count has to hold before front() and back() are read, since both are undefined on an
        // empty list. For the tiled case those two are the top-left and bottom-right cells:
        // columns start at 38, 138, 238 and 338, rows at 18 to 268 in steps of 50.
        ASSERT_EQ(placement.cells.size(), c.cells);
        EXPECT_EQ(placement.cells.front(), c.first);
        EXPECT_EQ(placement.cells.back(), c.last);
        EXPECT_EQ(placement.scaled, c.scaled);
    }
    // A picture without a size has no cells at all; steps of zero width could never cover the
    // area.
    EXPECT_TRUE(PlaceWallpaper(S::wlpsTile, 0, 0).cells.empty());
}

TEST(WallpaperLayout, ComposedFrame) {
    const std::uint32_t red = formats::Bgra(255, 0, 0), blue = formats::Bgra(0, 0, 255);
    Image picture = Solid(100, 50, red);
    picture.pixels[0] = formats::Bgra(0, 255, 0); // marks the picture's own corner
    const Box& area = kPreviewArea;
    // The expectations use page coordinates as the layout does, while a frame starts at 0,0. Page
    // point 182,141 is therefore frame pixel 144,123.
    auto at = [&](const Image& frame, int pageX, int pageY) {
        return frame.At(pageX - area.left, pageY - area.top);
    };

    const PicturePart whole{&picture, {0, 0, 100, 50}, 100, 50};
    // Centre and tile draw from the picture at its own size, so the scaled image may be empty
    // here; the stretch call below supplies one.
    Image centred = ComposePreview(whole, {}, S::wlpsCenter, blue);
    ASSERT_EQ(centred.width, 389);
    ASSERT_EQ(centred.height, 297);
    EXPECT_EQ(at(centred, 182, 141), formats::Bgra(0, 255, 0));
    // This is the picture's last pixel, 182 + 99 and 141 + 49. One step further right, at 282, the
    // desktop colour must begin, so an error of one pixel in the place or size shows.
    EXPECT_EQ(at(centred, 281, 190), red);
    EXPECT_EQ(at(centred, 181, 141), blue) << "the desktop colour around a centred picture";
    EXPECT_EQ(at(centred, 282, 190), blue);

    Image tiled = ComposePreview(whole, {}, S::wlpsTile, blue);
    EXPECT_EQ(at(tiled, 38 + 300, 18 + 250), formats::Bgra(0, 255, 0)) << "the corner of the last cell";
    // The area's last pixel, 38 + 388 and 18 + 296. The cell from 338,268 runs past the area, and
    // only its part up to this point is drawn.
    EXPECT_EQ(at(tiled, 426, 314), red);

    Image stretched = ComposePreview(whole, ScaleImage(picture, 389, 297), S::wlpsStretch, blue);
    EXPECT_EQ(at(stretched, 426, 314), red);
    // Each source pixel is spread over about 3.9 columns and 5.9 rows, so the single marked pixel
    // still fills the frame's corner.
    EXPECT_EQ(at(stretched, 38, 18), formats::Bgra(0, 255, 0)) << "the corner pixel grows to cover its share";
}

TEST(WallpaperLayout, ShrinkingAveragesThePixelsCovered) {
    // Indices 1, 3, 5 and 7 are the odd columns of both rows. Each result pixel covers a 2 x 2
    // block with two black and two coloured pixels, so 200, 100, 50 averages to 100, 50, 25.
    // Picking one pixel per block would give either black or the full colour.
    Image stripes = Solid(4, 2, formats::Bgra(0, 0, 0));
    stripes.pixels[1] = stripes.pixels[3] = stripes.pixels[5] = stripes.pixels[7] =
        formats::Bgra(200, 100, 50);
    Image half = ScaleImage(stripes, 2, 1);
    ASSERT_EQ(half.pixels.size(), 2u);
    EXPECT_EQ(half.pixels[0], formats::Bgra(100, 50, 25));
    EXPECT_EQ(half.pixels[1], formats::Bgra(100, 50, 25));
}

TEST(WallpaperPreview, DecodesOnceAndComposesPerStyle) {
    lvtest::ScratchFolder folder;
    folder.WriteFile(L"wide.jpg", AsBytes(lvseed::MakeJpegFile(600, 200, {255, 0, 0}, {0, 0, 255})));
    folder.WriteFile(L"broken.jpg", "\xFF\xD8\xFFnot really");
    WallpaperPreview preview;
    EXPECT_FALSE(preview.HasPicture());
    ASSERT_TRUE(preview.Load(folder / L"wide.jpg"));
    EXPECT_EQ(preview.PictureWidth(), 600);
    EXPECT_EQ(preview.PictureHeight(), 200);
    // The file begins with the JPEG signature bytes but no valid picture data follows, so a look
    // at the signature alone cannot reject it.
    EXPECT_FALSE(preview.Load(folder / L"broken.jpg")) << "a damaged file keeps the picture shown";
    EXPECT_FALSE(preview.Load(folder / L"missing.jpg"));
    EXPECT_EQ(preview.PictureWidth(), 600);

    preview.SetBackground(RGB(0, 128, 128));
    preview.SetStyle(S::wlpsCenter);
    const Image centred = preview.Frame();
    // 600 wide but only 200 high: centred vertically, cut off at the sides.
    EXPECT_EQ(centred.At(0, 0), formats::Bgra(0, 128, 128));
    // The picture starts at frame row 48, from (297 - 200) / 2 rounded down, and covers rows 48 to
    // 247. Row 148 is inside it, and column 0 is covered because the picture is wider than the
    // area.
    EXPECT_NE(centred.At(0, 148), formats::Bgra(0, 128, 128));
    preview.SetStyle(S::wlpsStretch);
    const Image stretched = preview.Frame();
    EXPECT_NE(stretched.At(0, 0), formats::Bgra(0, 128, 128));

    // Painting copies the composed frame.
    HDC screen = GetDC(nullptr);
    MemoryDc dc(CreateCompatibleDC(screen));
    // The bitmap is made compatible with the screen, because a new memory DC holds a monochrome
    // bitmap and would yield a monochrome one. At offset 5,2 the frame needs 394 x 299 pixels,
    // which fits.
    UniqueBitmap target(CreateCompatibleBitmap(screen, 400, 300));
    ReleaseDC(nullptr, screen);
    // Declared last and so destroyed first, before the bitmap and the DC it was given.
    SelectInDc select(dc.get(), target.get());
    preview.Paint(dc.get(), 5, 2);
    const std::uint32_t expected = stretched.At(100, 100);
    // Frame pixel 100,100 lands at 105,102. Frame pixels hold red in bits 16 to 23, while a
    // COLORREF holds it in the low byte, so the channels are taken apart and put together again.
    EXPECT_EQ(GetPixel(dc.get(), 105, 102),
              RGB((expected >> 16) & 0xFF, (expected >> 8) & 0xFF, expected & 0xFF));
}

// The largest difference of one colour channel between two pixels.
int ChannelDistance(std::uint32_t a, std::uint32_t b) {
    // Bits 24 to 31 are left out of the comparison. The channels are cast to int before
    // subtracting, since an unsigned difference such as 10 - 20 would wrap round.
    int most = 0;
    for (int shift : {0, 8, 16})
        most = std::max(
            most, std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)));
    return most;
}

// A JPEG picture decoded only in part shows the same pixels as the whole decode would.
TEST(WallpaperPreview, PartialDecodesShowWhatTheWholePictureShows) {
    lvtest::ScratchFolder folder;
    struct Case {
        int width, height;
        S style;
    };
    // The sizes make different parts visible. For 120 x 2000 the top edge is at (297 - 2000) / 2,
    // rounded down to -852, so the frame shows picture rows 852 to 1148. For 2000 x 120 the rows
    // repeat at 0, 120 and 240.
    const Case cases[] = {
        {1000, 800, S::wlpsCenter}, // the top-left part
        {120, 2000, S::wlpsCenter}, // a band from the middle rows
        {2000, 120, S::wlpsTile},   // rows from the top, repeated
        {1600, 1200, S::wlpsStretch},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.width << " x " << c.height << " style " << static_cast<int>(c.style));
        const std::vector<std::uint8_t> jpeg =
            lvseed::MakeJpegFile(c.width, c.height, {250, 10, 10}, {10, 10, 250});
        folder.WriteFile(L"large.jpg", AsBytes(jpeg));
        WallpaperPreview preview;
        ASSERT_TRUE(preview.Load(folder / L"large.jpg"));
        preview.SetStyle(c.style);
        const Image frame = preview.Frame();

        const formats::DecodeResult whole = formats::DecodeJpegFile(jpeg);
        ASSERT_EQ(whole.error, formats::ImageError::None);
        // The reference is composed from the complete decode by the same function. Its background
        // is black, which a preview must also start with, because SetBackground is not called here
        // and the narrow picture leaves bars at its sides.
        const Image expected =
            ComposePreview(PicturePart{&whole.image, {0, 0, c.width, c.height}, c.width, c.height},
                           ScaleImage(whole.image, 389, 297), c.style, formats::Bgra(0, 0, 0));
        int worst = 0;
        for (std::size_t i = 0; i < frame.pixels.size(); ++i)
            worst = std::max(worst, ChannelDistance(frame.pixels[i], expected.pixels[i]));
        // Full-scale parts are the same pixels; a picture reduced by libjpeg's scaling
        // before it is shrunk differs a little.
        EXPECT_LE(worst, c.style == S::wlpsStretch ? 24 : 0);
    }
}

TEST(WallpaperBitmap, JpegBecomesA256ColourBitmap) {
    lvtest::ScratchFolder folder;
    folder.WriteFile(L"sea.jpg", AsBytes(lvseed::MakeJpegFile(120, 80, {0, 60, 200}, {250, 250, 0})));
    const std::wstring target = folder / L"WALL.BMP";
    folder.WriteFile(L"WALL.BMP", "an older, longer file that must be replaced entirely by the new bitmap");
    ASSERT_EQ(MakeWallpaperBitmap(folder / L"sea.jpg", target), WallpaperConversion::Written);

    std::vector<std::uint8_t> bytes;
    std::string error;
    ASSERT_TRUE(formats::ReadFileBytes(target, bytes, error));
    // The headers take 14 + 40 bytes and the palette 256 entries of 4 bytes. The length is checked
    // before the fields are read by offset.
    ASSERT_GE(bytes.size(), 54u + 1024u);
    // BMP fields are little-endian and not all aligned to their size, so they are put together
    // from single bytes.
    auto u16 = [&](std::size_t at) { return bytes[at] | bytes[at + 1] << 8; };
    auto u32 = [&](std::size_t at) { return static_cast<std::uint32_t>(u16(at) | u16(at + 2) << 16); };
    EXPECT_EQ(bytes[0], 'B');
    EXPECT_EQ(bytes[1], 'M');
    EXPECT_EQ(u32(2), bytes.size());
    EXPECT_EQ(u32(18), 120u);
    EXPECT_EQ(u32(22), 80u);
    EXPECT_EQ(u16(28), 8) << "8 bits per pixel";
    EXPECT_EQ(u32(46), 256u) << "a palette of 256 entries";
    // Rows are padded to a multiple of 4 bytes; 120 already is one, so the pixels take exactly
    // 9600 bytes and the file 10678.
    EXPECT_EQ(bytes.size(), 54u + 1024u + 120u * 80u);

    // The 256 colours keep the picture: on average each channel stays within a few steps
    // of the full-colour decode (dithering spreads the error, it does not add one).
    formats::DecodeResult decoded = formats::DecodeBmpFile(bytes);
    ASSERT_EQ(decoded.error, formats::ImageError::None);
    std::vector<std::uint8_t> jpeg;
    ASSERT_TRUE(formats::ReadFileBytes(folder / L"sea.jpg", jpeg, error));
    formats::DecodeResult full = formats::DecodeJpegFile(jpeg);
    ASSERT_EQ(full.error, formats::ImageError::None);
    // The shifts select blue, green and red in turn. Averages are compared because dithering moves
    // single pixels far from their original colour.
    for (int shift : {0, 8, 16}) {
        double paletted = 0, original = 0;
        for (std::size_t i = 0; i < full.image.pixels.size(); ++i) {
            paletted += (decoded.image.pixels[i] >> shift) & 0xFF;
            original += (full.image.pixels[i] >> shift) & 0xFF;
        }
        EXPECT_NEAR(paletted / full.image.pixels.size(), original / full.image.pixels.size(), 3.0)
            << "channel at bit " << shift;
    }
}

TEST(WallpaperBitmap, WhatIsNotAJpegWritesNothing) {
    lvtest::ScratchFolder folder;
    folder.WriteFile(L"fake.jpg", "BM this is a bitmap named .jpg");
    const std::wstring target = folder / L"WALL.BMP";
    // The content decides, not the extension. A file that can be read but is no JPEG is reported
    // by the return value, while one that cannot be opened raises FileError.
    EXPECT_EQ(MakeWallpaperBitmap(folder / L"fake.jpg", target), WallpaperConversion::NotAJpeg);
    EXPECT_FALSE(PathExists(target));
    try {
        MakeWallpaperBitmap(folder / L"missing.jpg", target);
        // Reached only when nothing was thrown; without it a call that returned normally would
        // pass unnoticed.
        ADD_FAILURE() << "a missing file raises";
    } catch (const FileError& e) {
        EXPECT_EQ(e.Message(), L"Cannot open file \"" + (folder / L"missing.jpg") + L"\"");
    }
    // Checked again after the exception: a failed open of the source must not leave an empty
    // target behind.
    EXPECT_FALSE(PathExists(target));
}

} // namespace
} // namespace lv
