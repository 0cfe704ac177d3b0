// Each control's drawing function rendered into a bitmap; the pixels that define the look.
#include "DrawingCanvas.h"

#include "controls/Balloon.h"
#include "controls/CALine.h"
#include "controls/EPanel.h"
#include "controls/Label3D.h"
#include "controls/PictureDrawing.h"
#include "controls/ShapeDrawing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>
#include <utility>
#include <vector>

namespace {

using namespace lvtest;
using lv::ShapeKind;

struct Pixel {
    int x, y;
    COLORREF colour;
};

// Uses EXPECT so that one run lists every wrong pixel of a case; the coordinates in the message
// tell which one.
void ExpectPixels(const DrawingCanvas& canvas, const std::vector<Pixel>& pixels) {
    for (const Pixel& p : pixels)
        EXPECT_EQ(Hex(p.colour), Hex(canvas.At(p.x, p.y))) << "at " << p.x << "," << p.y;
}

TEST(ShapeDrawing, BevelFramesHaveTheirColoursOnTheRightEdges) {
    // 40 x 30, body red, outline black. Raised: top/left white, bottom/right grey (both
    // far corners grey); sunken the other way round.
    const struct {
        // Most entries sample row 15 from left to right, halfway down, so they read off the
        // frame's bands in order without touching a corner. In ca3DFatBorder the bands are 5 wide:
        // white to x = 4, body from 5, grey from 40 - 5 = 35. In caDoubleBorder two 2-pixel bevels
        // enclose 2 pixels of body, so the body proper starts at 6.
        const char* name;
        ShapeKind kind;
        // Magenta marks pixels that no drawing touched: all of them for caClear, and the corners
        // outside the curve for caEllipse.
        std::vector<Pixel> pixels;
    } cases[] = {
        {"ca3dBorder",
         ShapeKind::ca3dBorder,
         {{0, 0, kWhite},
          {20, 0, kWhite},
          {0, 15, kWhite},
          {1, 1, kWhite},
          {39, 0, kGrey},
          {0, 29, kGrey},
          {39, 29, kGrey},
          {38, 28, kGrey},
          {39, 15, kGrey},
          {20, 29, kGrey},
          {2, 2, kRed},
          {20, 15, kRed}}},
        {"caDepressed",
         ShapeKind::caDepressed,
         {{0, 0, kGrey},
          {1, 1, kGrey},
          {20, 0, kGrey},
          {39, 29, kWhite},
          {38, 28, kWhite},
          {39, 0, kWhite},
          {2, 2, kRed}}},
        {"ca3DFatBorder",
         ShapeKind::ca3DFatBorder,
         {{0, 15, kWhite},
          {2, 15, kWhite},
          {4, 15, kWhite},
          {5, 15, kRed},
          {35, 15, kGrey},
          {39, 15, kGrey}}},
        {"caDoubleDepressed",
         ShapeKind::caDoubleDepressed,
         {{0, 15, kGrey}, {4, 15, kGrey}, {5, 15, kRed}, {35, 15, kWhite}, {39, 15, kWhite}}},
        {"caDoubleBorder",
         ShapeKind::caDoubleBorder,
         {{0, 15, kWhite},
          {1, 15, kWhite},
          {2, 15, kRed},
          {3, 15, kRed},
          {4, 15, kWhite},
          {5, 15, kWhite},
          {6, 15, kRed},
          {34, 15, kGrey},
          {36, 15, kRed},
          {39, 15, kGrey}}},
        {"ca3DFrame",
         ShapeKind::ca3DFrame,
         {{0, 15, kWhite},
          {1, 15, kWhite},
          {3, 15, kRed},
          {5, 15, kGrey},
          {6, 15, kGrey},
          {33, 15, kWhite},
          {34, 15, kWhite},
          {39, 15, kGrey}}},
        {"caChiseled",
         ShapeKind::caChiseled,
         {{0, 15, kGrey},
          {1, 15, kGrey},
          {5, 15, kWhite},
          {6, 15, kWhite},
          {33, 15, kGrey},
          {39, 15, kWhite}}},
        {"caLowBeveled",
         ShapeKind::caLowBeveled,
         {{0, 15, kBlack},
          {1, 15, kRed},
          {2, 15, kGrey},
          {3, 15, kWhite},
          {36, 15, kGrey},
          {37, 15, kWhite},
          {39, 15, kBlack}}},
        {"caHiBeveled",
         ShapeKind::caHiBeveled,
         {{0, 15, kBlack}, {2, 15, kWhite}, {3, 15, kGrey}, {36, 15, kWhite}, {37, 15, kGrey}}},
        {"caRectangle",
         ShapeKind::caRectangle,
         {{0, 15, kBlack}, {39, 15, kBlack}, {20, 0, kBlack}, {1, 15, kRed}}},
        {"caClear", ShapeKind::caClear, {{0, 0, kMagenta}, {20, 15, kMagenta}}},
        {"caEllipse", ShapeKind::caEllipse, {{0, 0, kMagenta}, {20, 15, kRed}, {0, 15, kBlack}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new canvas for each case, so nothing drawn earlier can make a pixel pass.
        DrawingCanvas canvas(40, 30);
        lv::ShapeStyle style;
        style.shape = c.kind;
        style.color = kRed;
        // A mapper without a palette leaves colours unchanged, which the exact comparisons depend
        // on.
        lv::DrawShape(canvas.Dc(), canvas.Rect(), style, lv::ColourMapper{});
        ExpectPixels(canvas, c.pixels);
    }
}

// The frame is 2 pixels wide, so on 30 x 20 the body runs from 2,2 to 27,17, and the test samples
// exactly those two corners.
TEST(ShapeDrawing, SwatchShowsItsColourInsideASunkenFrame) {
    // The colour swatches: caDepressed, no gradient, the chosen colour as body.
    DrawingCanvas canvas(30, 20);
    lv::ShapeStyle style;
    style.shape = ShapeKind::caDepressed;
    style.gradStyle = 0;
    style.color = RGB(10, 200, 30);
    lv::DrawShape(canvas.Dc(), canvas.Rect(), style, lv::ColourMapper{});
    ExpectPixels(canvas,
                 {{0, 0, kGrey}, {29, 19, kWhite}, {2, 2, RGB(10, 200, 30)}, {27, 17, RGB(10, 200, 30)}});
}

// Eleven pixels make ten steps between the end colours, so each step adds 25, 10 and 5 without
// rounding: column 3 must be RGB(75, 30, 15). The first and last pixels have to be the end colours
// themselves.
TEST(ShapeDrawing, GradientsStepLinearlyByColumnOrRow) {
    const COLORREF from = RGB(0, 0, 0), to = RGB(250, 100, 50);
    {
        SCOPED_TRACE("GradStyle 1: left to right");
        DrawingCanvas canvas(11, 4);
        lv::FillGradient(canvas.Dc(), canvas.Rect(), from, to, 1, 0, lv::ColourMapper{});
        for (int x = 0; x <= 10; ++x)
            for (int y : {0, 3})
                EXPECT_EQ(Hex(RGB(25 * x, 10 * x, 5 * x)), Hex(canvas.At(x, y))) << x << "," << y;
    }
    {
        SCOPED_TRACE("GradStyle 2: top to bottom");
        DrawingCanvas canvas(4, 11);
        lv::FillGradient(canvas.Dc(), canvas.Rect(), from, to, 2, 0, lv::ColourMapper{});
        for (int y = 0; y <= 10; ++y)
            for (int x : {0, 3})
                EXPECT_EQ(Hex(RGB(25 * y, 10 * y, 5 * y)), Hex(canvas.At(x, y))) << x << "," << y;
    }
    {
        SCOPED_TRACE("GradStyle 0: none");
        DrawingCanvas canvas(4, 4);
        lv::FillGradient(canvas.Dc(), canvas.Rect(), from, to, 0, 0, lv::ColourMapper{});
        EXPECT_EQ(Hex(kMagenta), Hex(canvas.At(2, 2)));
    }
    // The remaining forms are checked only for coverage, not for their pattern. No blend of the
    // two end colours comes near magenta, so a magenta pixel is one that was missed.
    for (int form = 3; form <= 10; ++form) {
        SCOPED_TRACE(form);
        DrawingCanvas canvas(20, 20);
        lv::FillGradient(canvas.Dc(), canvas.Rect(), from, to, form, 30, lv::ColourMapper{});
        for (int y = 0; y < 20; y += 3)
            for (int x = 0; x < 20; x += 3)
                ASSERT_NE(Hex(kMagenta), Hex(canvas.At(x, y))) << "every form fills the whole area";
    }
}

// With 30 rows there are 29 steps, and 232 / 29 = 8 of blue for each row. Row 2, the first below
// the frame, must be 16 and row 27 must be 216: the gradient runs over the full height and the
// frame then covers its ends. A gradient that started inside the frame would have 0 at row 2.
TEST(ShapeDrawing, GradientKindsFillFirstThenFrame) {
    DrawingCanvas canvas(40, 30);
    lv::ShapeStyle style;
    style.shape = ShapeKind::caGrad3DBorder;
    style.color = RGB(0, 0, 0);
    style.color2 = RGB(0, 0, 232);
    lv::DrawShape(canvas.Dc(), canvas.Rect(), style, lv::ColourMapper{});
    ExpectPixels(canvas, {{0, 0, kWhite}, {39, 29, kGrey}, {20, 2, RGB(0, 0, 16)}, {20, 27, RGB(0, 0, 216)}});
}

TEST(ShapeDrawing, OnAPaletteDisplayEveryColourIsAPaletteEntry) {
    const COLORREF entries[] = {RGB(0, 0, 0), RGB(255, 255, 255), RGB(255, 0, 0), RGB(0, 0, 255),
                                RGB(128, 128, 128)};
    // LOGPALETTE already contains one entry, so this is room for one more than needed.
    std::vector<BYTE> storage(sizeof(LOGPALETTE) + sizeof(PALETTEENTRY) * std::size(entries));
    auto* logical = reinterpret_cast<LOGPALETTE*>(storage.data());
    // The version number that CreatePalette expects.
    logical->palVersion = 0x300;
    logical->palNumEntries = static_cast<WORD>(std::size(entries));
    for (size_t i = 0; i < std::size(entries); ++i)
        logical->palPalEntry[i] = {GetRValue(entries[i]), GetGValue(entries[i]), GetBValue(entries[i]), 0};
    lv::UniquePalette palette(CreatePalette(logical));
    // The mapper is given the bare handle, so the palette is declared first and outlives it.
    const lv::ColourMapper mapper(palette.get());

    // The expected entry is the nearest one: red differs by 25, 20 and 10 in the three channels,
    // far less than any other entry. In the next line grey differs by 8, 2 and 3.
    EXPECT_EQ(Hex(RGB(255, 0, 0)), Hex(mapper.Map(RGB(230, 20, 10))));
    EXPECT_EQ(Hex(RGB(128, 128, 128)), Hex(mapper.Map(RGB(120, 130, 125))));

    DrawingCanvas canvas(4, 64);
    lv::FillGradient(canvas.Dc(), canvas.Rect(), RGB(0, 0, 0), RGB(255, 255, 255), 2, 0, mapper);
    int distinct = 0;
    // A value no row can have, so the first row counts as a change.
    COLORREF last = CLR_INVALID;
    for (int y = 0; y < 64; ++y) {
        const COLORREF c = canvas.At(1, y);
        EXPECT_NE(std::end(entries), std::find(std::begin(entries), std::end(entries), c))
            << y << ": " << Hex(c);
        // Counts changes between neighbouring rows, not different colours. Black, grey and white
        // in one band each give 3; a colour that came back further down, or a dithered mix, would
        // give more.
        distinct += c != last;
        last = c;
    }
    EXPECT_EQ(3, distinct) << "black, grey and white bands";
}

// The first two pixels of each case are the line's ends. LineTo leaves out its last pixel, so the
// far end is worth checking. The third pixel shows where the line must not be: beside it for the
// edges, in an unused corner for the diagonals.
TEST(LineDrawing, LiesOnTheChosenEdgeOrDiagonal) {
    const struct {
        const char* name;
        lv::LineAlign align;
        std::vector<Pixel> pixels;
    } cases[] = {
        {"caTop", lv::LineAlign::caTop, {{0, 0, kBlack}, {19, 0, kBlack}, {10, 1, kMagenta}}},
        {"caBottom", lv::LineAlign::caBottom, {{0, 9, kBlack}, {19, 9, kBlack}, {10, 8, kMagenta}}},
        {"caLeft", lv::LineAlign::caLeft, {{0, 0, kBlack}, {0, 9, kBlack}, {1, 5, kMagenta}}},
        {"caRight", lv::LineAlign::caRight, {{19, 0, kBlack}, {19, 9, kBlack}, {18, 5, kMagenta}}},
        {"caTopBottom", lv::LineAlign::caTopBottom, {{0, 0, kBlack}, {19, 9, kBlack}, {0, 9, kMagenta}}},
        {"caBottomTop", lv::LineAlign::caBottomTop, {{0, 9, kBlack}, {19, 0, kBlack}, {0, 0, kMagenta}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DrawingCanvas canvas(20, 10);
        lv::LineStyle style;
        style.lineAlign = c.align;
        lv::DrawCALine(canvas.Dc(), canvas.Rect(), style, lv::ColourMapper{});
        ExpectPixels(canvas, c.pixels);
    }
}

// The stem's point lies at the middle of the side plus the offset: 60 / 2 + 8 = 38 for left and
// right, 120 / 2 + 8 = 68 for top and bottom. The base reaches 4 to either side of that, so the
// style's width is half the opening: 34 to 42. The body gives up 12 pixels on the stem's side
// only.
TEST(BalloonLayout, PutsTheStemOnTheChosenSide) {
    lv::BalloonStyle style; // stem 12, width 4
    style.stemOffset = 8;
    const RECT client{0, 0, 120, 60};
    const struct {
        const char* name;
        lv::StemPos pos;
        RECT body;
        // The body is a RECT whose right and bottom lie outside it, while these are pixels to draw
        // on. On the right side the body ends at 108, so the base sits in column 107 and the point
        // in 119, not 120.
        POINT point, base0, base1;
    } cases[] = {
        {"left", lv::StemPos::spLeft, {12, 0, 120, 60}, {0, 38}, {12, 34}, {12, 42}},
        {"right", lv::StemPos::spRight, {0, 0, 108, 60}, {119, 38}, {107, 34}, {107, 42}},
        {"top", lv::StemPos::spTop, {0, 12, 120, 60}, {68, 0}, {64, 12}, {72, 12}},
        {"bottom", lv::StemPos::spBottom, {0, 0, 120, 48}, {68, 59}, {64, 47}, {72, 47}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        style.stemPos = c.pos;
        const lv::BalloonGeometry g = lv::BalloonLayout(client, style);
        EXPECT_TRUE(EqualRect(&c.body, &g.body));
        EXPECT_EQ(c.point.x, g.stemPoint.x);
        EXPECT_EQ(c.point.y, g.stemPoint.y);
        EXPECT_EQ(c.base0.x, g.stemBase[0].x);
        EXPECT_EQ(c.base0.y, g.stemBase[0].y);
        EXPECT_EQ(c.base1.x, g.stemBase[1].x);
        EXPECT_EQ(c.base1.y, g.stemBase[1].y);
        // Text keeps 5 pixels from the body's sides and 3 from its top and bottom, whichever side
        // the stem is on.
        const RECT text{c.body.left + 5, c.body.top + 3, c.body.right - 5, c.body.bottom - 3};
        EXPECT_TRUE(EqualRect(&text, &g.textArea));
    }
}

// With no offset the base runs from 12,26 to 12,34. The outline is open only between those ends,
// from y = 27 to 33, so 27 is white and 26 black.
TEST(BalloonDrawing, StemPointsOutAndOpensIntoTheBody) {
    DrawingCanvas canvas(120, 60);
    lv::BalloonStyle style; // stem on the left, middle at y 30
    lv::DrawBalloon(canvas.Dc(), canvas.Rect(), style, L"", nullptr);
    ExpectPixels(canvas, {
                             {0, 30, kBlack},   // the stem's point on the client edge
                             {0, 20, kMagenta}, // beside the stem: untouched
                             {1, 40, kMagenta}, //
                             {6, 30, kWhite},   // inside the stem
                             {12, 30, kWhite},  // the base line joins stem and body
                             {12, 27, kWhite},  //
                             {12, 26, kBlack},  // its ends keep the outline
                             {12, 20, kBlack},  // the body's left edge
                             {12, 1, kMagenta}, // outside the rounded corner
                             {60, 0, kBlack},   // top edge
                             {119, 30, kBlack}, // right edge
                             {60, 30, kWhite},  // body
                         });
}

// Counts the pixels of one colour in an area whose right and bottom edges are excluded, and
// reports the rows they span on request. When nothing matches, minY and maxY keep the caller's
// values.
int CountColour(const DrawingCanvas& canvas, COLORREF colour, const RECT& area, int* minY = nullptr,
                int* maxY = nullptr) {
    int count = 0;
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x)
            if (canvas.At(x, y) == colour) {
                ++count;
                // The first match sets minY whatever it held before. maxY has no such start, so
                // the caller must pass in a value no greater than the area's top, such as 0.
                if (minY && (count == 1 || y < *minY))
                    *minY = y;
                if (maxY && y > *maxY)
                    *maxY = y;
            }
    return count;
}

TEST(BalloonDrawing, TextIsCentredVerticallyAndShowsAmpersands) {
    // Without antialiasing the glyph pixels are pure black, so they can be counted by exact
    // colour.
    lv::UniqueFont font(CreateFontW(-12, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0,
                                    NONANTIALIASED_QUALITY, 0, L"Arial"));
    lv::BalloonStyle style;
    // Lies well within the body, so the balloon's black outline and stem are not counted as text.
    const RECT inside{20, 6, 110, 94};
    {
        DrawingCanvas canvas(120, 100);
        lv::DrawBalloon(canvas.Dc(), canvas.Rect(), style, L"IIIIII", font.get());
        int top = 0, bottom = 0;
        ASSERT_GT(CountColour(canvas, kBlack, inside, &top, &bottom), 0);
        const int middle = (top + bottom) / 2;
        // The balloon is 100 high, so the middle is 50. The tolerance allows for letters that do
        // not sit exactly in the middle of their line's height.
        EXPECT_NEAR(50, middle, 3) << "one line sits in the middle of a tall balloon";
    }
    DrawingCanvas plain(120, 100), accel(120, 100);
    // As plain text all four ampersands are drawn; with accelerator handling each pair becomes
    // one, leaving two.
    lv::DrawBalloon(plain.Dc(), plain.Rect(), style, L"&&&&", font.get());
    style.showAccelChar = true;
    lv::DrawBalloon(accel.Dc(), accel.Rect(), style, L"&&&&", font.get());
    const int literal = CountColour(plain, kBlack, inside);
    const int prefixed = CountColour(accel, kBlack, inside);
    EXPECT_GT(literal, 0);
    // The ideal ratio is 2, and the test asks for more than 1.5: with 40 pixels for two
    // ampersands, the four must have over 60.
    EXPECT_GT(literal, prefixed * 3 / 2) << "four ampersands shown, against two as accelerator escapes";
}

// Works on the current user's real registry. The two values are deleted before and after, so the
// first read meets a state without them and later runs start the same way.
TEST(BalloonColours, ComeFromTheRegistryAndAreNeverWritten) {
    const wchar_t* key = L"Software\\Oakhollow";
    auto remove = [&] {
        HKEY k;
        // Opens without creating, so a missing key is fine and cleaning up leaves no new key
        // behind.
        if (RegOpenKeyExW(HKEY_CURRENT_USER, key, 0, KEY_SET_VALUE, &k) == ERROR_SUCCESS) {
            RegDeleteValueW(k, L"BalloonPen");
            RegDeleteValueW(k, L"BalloonBknd");
            RegCloseKey(k);
        }
    };
    remove();
    // Start values that are neither black nor white, so the defaults must really be assigned by
    // the call.
    COLORREF pen = 1, back = 1;
    lv::ReadBalloonColours(pen, back);
    EXPECT_EQ(Hex(kBlack), Hex(pen));
    EXPECT_EQ(Hex(kWhite), Hex(back));
    HKEY k;
    // If the key does not exist at all, nothing can have been written and there is nothing more to
    // check.
    if (RegOpenKeyExW(HKEY_CURRENT_USER, key, 0, KEY_READ, &k) == ERROR_SUCCESS) {
        EXPECT_NE(ERROR_SUCCESS, RegQueryValueExW(k, L"BalloonPen", nullptr, nullptr, nullptr, nullptr));
        EXPECT_NE(ERROR_SUCCESS, RegQueryValueExW(k, L"BalloonBknd", nullptr, nullptr, nullptr, nullptr));
        RegCloseKey(k);
    }

    ASSERT_EQ(ERROR_SUCCESS,
              RegCreateKeyExW(HKEY_CURRENT_USER, key, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &k, nullptr));
    // Colours are stored as decimal text of a COLORREF, with red in the lowest byte: 255 is
    // 0x0000FF, pure red, and 65280 is 0x00FF00, pure green.
    const wchar_t penText[] = L"255", backText[] = L"65280";
    // sizeof counts the terminating null, which REG_SZ data should include.
    RegSetValueExW(k, L"BalloonPen", 0, REG_SZ, reinterpret_cast<const BYTE*>(penText), sizeof(penText));
    RegSetValueExW(k, L"BalloonBknd", 0, REG_SZ, reinterpret_cast<const BYTE*>(backText), sizeof(backText));
    RegCloseKey(k);
    lv::ReadBalloonColours(pen, back);
    EXPECT_EQ(Hex(RGB(255, 0, 0)), Hex(pen));
    EXPECT_EQ(Hex(RGB(0, 255, 0)), Hex(back));
    remove();
}

// A 10 x 10 picture: magenta ground with a blue 4 x 4 square at 3,3 and a green
// bottom-left pixel.
lv::UniqueBitmap TestPicture() {
    lv::UniqueBitmap picture = lv::CreateCanvasBitmap(10, 10);
    lv::BitmapCanvas canvas(picture.get());
    // The right and bottom edges are not filled, so the square covers 3 to 6 in both directions.
    RECT all{0, 0, 10, 10}, square{3, 3, 7, 7};
    lv::UniqueBrush ground(CreateSolidBrush(kMagenta)), blue(CreateSolidBrush(RGB(0, 0, 255)));
    FillRect(canvas.Dc(), &all, ground.get());
    FillRect(canvas.Dc(), &square, blue.get());
    // Makes the picture unsymmetrical, so a flipped copy shows, and gives the bottom-left pixel a
    // colour of its own for the transparent case.
    SetPixelV(canvas.Dc(), 0, 9, RGB(0, 255, 0));
    return picture;
}

// On a 30 x 30 area centring moves the picture by (30 - 10) / 2 = 10, so the square's corner 3,3
// appears at 13,13. Stretching multiplies by 3: the square covers 9 to 20, and 22 falls back to
// source column 7, which is magenta. Tiles repeat every 10 pixels, hence 13 and 23.
TEST(PictureDrawing, PlacesThePictureAsSet) {
    const lv::UniqueBitmap picture = TestPicture();
    const COLORREF blue = RGB(0, 0, 255), green = RGB(0, 255, 0), ground = RGB(1, 2, 3);
    const struct {
        const char* name;
        // Filled by position: the cases set stretched, centred, tiled and transparent in that
        // order, so moving a field would change what they test.
        lv::PicturePlacement placement;
        std::vector<Pixel> pixels;
    } cases[] = {
        {"top left", {}, {{3, 3, blue}, {0, 9, green}, {13, 13, ground}, {0, 0, kMagenta}}},
        {"centred", {false, true}, {{13, 13, blue}, {10, 19, green}, {3, 3, ground}}},
        {"stretched", {true}, {{9, 9, blue}, {20, 20, blue}, {22, 22, kMagenta}, {0, 29, green}}},
        {"tiled", {false, false, true}, {{3, 3, blue}, {13, 13, blue}, {23, 3, blue}, {10, 19, green}}},
        {"transparent",
         {false, false, false, true},
         {{3, 3, blue}, {0, 0, kMagenta}, {0, 9, ground}, {8, 8, kMagenta}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A ground colour found nowhere in the picture, so uncovered and transparent pixels can be
        // recognised.
        DrawingCanvas canvas(30, 30, ground);
        lv::DrawPicture(canvas.Dc(), canvas.Rect(), picture.get(), c.placement);
        ExpectPixels(canvas, c.pixels);
    }
}

// The left-out colour is taken from the top-left pixel, here magenta, so the green pixel at 0,9
// stays inside. Transparent drawing in the test above goes by the bottom-left pixel instead: there
// green vanishes and magenta stays.
TEST(PictureDrawing, OpaqueRegionLeavesOutTheTopLeftColour) {
    const lv::UniqueBitmap picture = TestPicture();
    const lv::UniqueRegion region = lv::OpaqueRegion(picture.get());
    ASSERT_TRUE(region);
    const struct {
        int x, y;
        bool inside;
    } points[] = {{3, 3, true},  {6, 6, true}, {7, 7, false}, {2, 3, false},
                  {0, 0, false}, {0, 9, true}, {5, 1, false}};
    for (const auto& p : points)
        EXPECT_EQ(p.inside, PtInRegion(region.get(), p.x, p.y) != FALSE) << p.x << "," << p.y;
    // No bitmap gives an empty region handle, not a region of no area.
    EXPECT_FALSE(lv::OpaqueRegion(nullptr));
}

// The leftmost and rightmost columns holding a colour.
std::pair<int, int> Columns(const DrawingCanvas& canvas, COLORREF colour) {
    // If the colour is absent these start values come back unchanged, with left greater than
    // right.
    int left = canvas.Width(), right = -1;
    for (int y = 0; y < canvas.Height(); ++y)
        for (int x = 0; x < canvas.Width(); ++x)
            if (canvas.At(x, y) == colour) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    return {left, right};
}

TEST(Label3DDrawing, RaisedAndLoweredCopiesLieOnOppositeSides) {
    lv::UniqueFont font(CreateFontW(-21, 0, 0, 0, FW_BOLD, 0, 0, 0, DEFAULT_CHARSET, 0, 0,
                                    NONANTIALIASED_QUALITY, 0, L"Arial"));
    const COLORREF face = RGB(128, 128, 128), background = RGB(0, 128, 0);
    lv::Label3DStyle raised;
    raised.fontColor = face;
    const lv::Label3DStyle lowered = lv::WithLabelStyle(raised, lv::LabelStyle::lsLowered);
    // The raised default offset is -1. Choosing the opposite style flips the sign, while choosing
    // the style already set must leave it alone.
    EXPECT_EQ(1, lowered.offset) << "changing the style turns the offset round";
    EXPECT_EQ(-1, lv::WithLabelStyle(lowered, lv::LabelStyle::lsRaised).offset);
    EXPECT_EQ(-1, lv::WithLabelStyle(raised, lv::LabelStyle::lsRaised).offset);

    for (const auto& [name, style, lightShift, darkShift] :
         {std::tuple{"raised", raised, 1, -1}, std::tuple{"lowered", lowered, -1, 1}}) {
        SCOPED_TRACE(name);
        // The background differs from the face, white and black, so Columns finds only text
        // pixels.
        DrawingCanvas canvas(40, 30, background);
        lv::DrawLabel3D(canvas.Dc(), RECT{5, 2, 40, 30}, L"I", font.get(), style);
        const auto faceColumns = Columns(canvas, face);
        const auto light = Columns(canvas, kWhite);
        const auto dark = Columns(canvas, kBlack);
        // Fails when no face pixel was drawn, before the column numbers are compared.
        ASSERT_LE(faceColumns.first, faceColumns.second);
        // The copy shifted right shows its right edge one further; the one shifted left its left edge.
        if (lightShift > 0) {
            EXPECT_EQ(faceColumns.second + 1, light.second);
            EXPECT_EQ(faceColumns.first - 1, dark.first);
        } else {
            EXPECT_EQ(faceColumns.first - 1, light.first);
            EXPECT_EQ(faceColumns.second + 1, dark.second);
        }
        (void)darkShift;
    }
}

// The origin is where the first tile starts in the panel's own coordinates, from just above minus
// one tile up to 0. A panel at x = 100 is 36 pixels into its second 64-pixel tile, so it starts at
// -36. Anchored on the right of a 300 wide window, tiles begin at 300 - 4 * 64 = 44, and 44 - 100
// = -56.
TEST(TileOrigin, AnchorsTheGridAtTheWindowsCorner) {
    const SIZE tile{64, 32};
    const SIZE window{300, 200};
    const struct {
        const char* name;
        RECT panel;
        lv::TileAlignment alignment;
        // When set, the grid hangs on the panel's own corner and its place in the window no longer
        // counts: the panel is 200 wide, 200 - 3 * 64 = 8, and one tile further left is -56.
        bool absolute;
        POINT origin;
    } cases[] = {
        {"panel at the corner", {0, 0, 100, 200}, lv::TileAlignment::taTopLeft, false, {0, 0}},
        {"panel further right", {100, 10, 300, 200}, lv::TileAlignment::taTopLeft, false, {-36, -10}},
        {"panel exactly one tile in", {64, 32, 300, 200}, lv::TileAlignment::taTopLeft, false, {0, 0}},
        {"top right", {100, 0, 300, 200}, lv::TileAlignment::taTopRight, false, {-56, 0}},
        {"bottom left", {0, 0, 300, 150}, lv::TileAlignment::taBottomLeft, false, {0, -24}},
        {"bottom right", {10, 10, 300, 200}, lv::TileAlignment::taBottomRight, false, {-30, -2}},
        {"absolute: own corner", {100, 10, 300, 200}, lv::TileAlignment::taTopLeft, true, {0, 0}},
        {"absolute: own right corner", {100, 10, 300, 200}, lv::TileAlignment::taTopRight, true, {-56, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const POINT origin = lv::TileOrigin(c.panel, window, tile, c.alignment, c.absolute);
        EXPECT_EQ(c.origin.x, origin.x);
        EXPECT_EQ(c.origin.y, origin.y);
    }
}

} // namespace
