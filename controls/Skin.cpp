#include "controls/Skin.h"

#include "controls/Bitmaps.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

namespace lv {

namespace {

// Selects the painter in Draw; a new value needs a case there, or its bitmap is returned with
// nothing painted on it.
enum class Look { Face, Caption, Tile, Mascot, Glyph };

// What light and dark colour depends on look: the two ends of a gradient, the ground and lines of
// a glyph, or the glow and outline of the mascot.
struct PictureRecipe {
    const wchar_t* name;
    int width;
    int height;
    Look look;
    COLORREF light;
    COLORREF dark;
};

// The built-in skin: soft slate-blue faces, a warm caption and a lamp-shaped mascot.
// Positions matter: the background stands at 8 and 29 (the last counts) and the mascot at 21.
constexpr PictureRecipe kRecipes[] = {
    {L"CaptionLeft.bmp", 24, 22, Look::Caption, RGB(122, 146, 196), RGB(58, 82, 140)},
    {L"CaptionMiddle.bmp", 32, 22, Look::Caption, RGB(122, 146, 196), RGB(58, 82, 140)},
    {L"CaptionRight.bmp", 24, 22, Look::Caption, RGB(122, 146, 196), RGB(58, 82, 140)},
    {L"FrameLeft.bmp", 4, 32, Look::Face, RGB(176, 188, 214), RGB(88, 100, 132)},
    {L"FrameRight.bmp", 4, 32, Look::Face, RGB(176, 188, 214), RGB(88, 100, 132)},
    {L"FrameBottom.bmp", 32, 4, Look::Face, RGB(176, 188, 214), RGB(88, 100, 132)},
    {L"ButtonUp.bmp", 48, 24, Look::Face, RGB(232, 236, 246), RGB(150, 162, 190)},
    {L"ButtonDown.bmp", 48, 24, Look::Face, RGB(196, 204, 226), RGB(120, 132, 164)},
    {L"background.BMP", 64, 64, Look::Tile, RGB(216, 224, 238), RGB(196, 206, 228)},
    {L"ButtonHot.bmp", 48, 24, Look::Face, RGB(244, 246, 252), RGB(168, 180, 208)},
    {L"CheckOff.bmp", 13, 13, Look::Glyph, RGB(255, 255, 255), RGB(88, 100, 132)},
    {L"CheckOn.bmp", 13, 13, Look::Glyph, RGB(255, 255, 255), RGB(40, 120, 60)},
    {L"RadioOff.bmp", 13, 13, Look::Glyph, RGB(255, 255, 255), RGB(88, 100, 132)},
    {L"RadioOn.bmp", 13, 13, Look::Glyph, RGB(255, 255, 255), RGB(40, 80, 160)},
    {L"ScrollArrows.bmp", 16, 64, Look::Face, RGB(222, 228, 240), RGB(140, 152, 180)},
    {L"ScrollThumb.bmp", 16, 32, Look::Face, RGB(206, 214, 234), RGB(120, 132, 164)},
    {L"TrackBar.bmp", 32, 6, Look::Face, RGB(190, 198, 220), RGB(100, 112, 144)},
    {L"TrackThumb.bmp", 11, 21, Look::Face, RGB(232, 236, 246), RGB(120, 132, 164)},
    {L"ComboButton.bmp", 17, 21, Look::Face, RGB(232, 236, 246), RGB(140, 152, 180)},
    {L"EditFrame.bmp", 32, 21, Look::Face, RGB(255, 255, 255), RGB(120, 132, 164)},
    {L"ListFrame.bmp", 32, 32, Look::Face, RGB(255, 255, 255), RGB(120, 132, 164)},
    {L"Mascot.bmp", 65, 82, Look::Mascot, RGB(255, 214, 92), RGB(96, 104, 128)},
    {L"GroupFrame.bmp", 32, 32, Look::Face, RGB(226, 232, 244), RGB(130, 142, 172)},
    {L"TabActive.bmp", 64, 22, Look::Caption, RGB(244, 246, 252), RGB(196, 204, 226)},
    {L"TabInactive.bmp", 64, 22, Look::Caption, RGB(210, 218, 236), RGB(170, 180, 206)},
    {L"MenuBar.bmp", 32, 23, Look::Caption, RGB(236, 240, 248), RGB(200, 208, 228)},
    {L"MenuItem.bmp", 32, 20, Look::Caption, RGB(150, 174, 222), RGB(104, 128, 184)},
    {L"CloseButton.bmp", 18, 16, Look::Glyph, RGB(236, 150, 130), RGB(150, 40, 30)},
    {L"MinimizeButton.bmp", 18, 16, Look::Glyph, RGB(210, 220, 240), RGB(58, 82, 140)},
    {L"background.BMP", 64, 64, Look::Tile, RGB(216, 224, 238), RGB(196, 206, 228)},
    {L"MaximizeButton.bmp", 18, 16, Look::Glyph, RGB(210, 220, 240), RGB(58, 82, 140)},
    {L"RestoreButton.bmp", 18, 16, Look::Glyph, RGB(210, 220, 240), RGB(58, 82, 140)},
    {L"PanelFrame.bmp", 32, 32, Look::Face, RGB(226, 232, 244), RGB(130, 142, 172)},
    {L"SplashLogo.bmp", 133, 53, Look::Caption, RGB(255, 236, 170), RGB(214, 150, 60)},
};

// Goes step/steps of the way from a to b in each channel, in whole numbers. Red from 232 to 150 at
// step 12 of 48 gives 232 - 984/48 = 212; step 0 gives a and step == steps gives b.
COLORREF Blend(COLORREF a, COLORREF b, int step, int steps) {
    // A caption one pixel high would pass 0 steps, which must not reach the division.
    if (steps <= 0)
        return a;
    // The BYTE channels widen to int, so y - x may be negative; with step between 0 and steps the
    // result stays between x and y and fits a BYTE.
    auto mix = [&](int x, int y) { return static_cast<BYTE>(x + (y - x) * step / steps); };
    return RGB(mix(GetRValue(a), GetRValue(b)), mix(GetGValue(a), GetGValue(b)),
               mix(GetBValue(a), GetBValue(b)));
}

// FillRect leaves out the right and bottom edges, so y to y + 1 paints exactly one row.
void FillBox(HDC dc, int left, int top, int right, int bottom, COLORREF colour) {
    RECT box{left, top, right, bottom};
    UniqueBrush brush(CreateSolidBrush(colour));
    FillRect(dc, &box, brush.get());
}

void DrawFace(HDC dc, const PictureRecipe& r) {
    // Counting in twice the height stops the gradient just short of halfway to dark: a face 24
    // high ends at step 23 of 48.
    for (int y = 0; y < r.height; ++y)
        FillBox(dc, 0, y, r.width, y + 1, Blend(r.light, r.dark, y, r.height * 2));
    FillBox(dc, 0, 0, r.width, 1, RGB(255, 255, 255));
    FillBox(dc, 0, 0, 1, r.height, RGB(255, 255, 255));
    // The dark edges come after the white ones and so take the shared corners at top right and
    // bottom left.
    FillBox(dc, 0, r.height - 1, r.width, r.height, r.dark);
    FillBox(dc, r.width - 1, 0, r.width, r.height, r.dark);
}

// Dividing by height - 1 makes the last row exactly dark: a caption 22 high ends at step 21 of 21.
void DrawCaption(HDC dc, const PictureRecipe& r) {
    for (int y = 0; y < r.height; ++y)
        FillBox(dc, 0, y, r.width, y + 1, Blend(r.light, r.dark, y, r.height - 1));
}

// A quiet woven pattern in two close shades, with a faint diagonal grain so that a tile
// placed wrongly shows as a seam. Written straight into the canvas's top-down 32-bit pixels:
// a call per pixel would cost more than the rest of the skin.
void DrawTile(HBITMAP canvas, const PictureRecipe& r) {
    DIBSECTION dib{};
    if (GetObjectW(canvas, sizeof dib, &dib) != sizeof dib || !dib.dsBm.bmBits || dib.dsBm.bmBitsPixel != 32)
        return;
    auto* pixels = static_cast<std::uint32_t*>(dib.dsBm.bmBits);
    for (int y = 0; y < r.height; ++y)
        for (int x = 0; x < r.width; ++x) {
            const int weave = ((x / 8 + y / 8) % 2 == 0) ? (x % 8) : (y % 8);
            const COLORREF base = Blend(r.light, r.dark, weave, 7);
            const int grain = (x + 2 * y) % 6;
            const std::uint32_t blue = static_cast<std::uint32_t>(std::min(255, GetBValue(base) + grain));
            pixels[y * r.width + x] =
                (std::uint32_t{GetRValue(base)} << 16) | (std::uint32_t{GetGValue(base)} << 8) | blue;
        }
}

// A little desk lamp with a face on a magenta ground (magenta is the transparent colour).
void DrawMascot(HDC dc, const PictureRecipe& r) {
    FillBox(dc, 0, 0, r.width, r.height, RGB(255, 0, 255));
    UniquePen outline(CreatePen(PS_SOLID, 2, r.dark));
    // Each selection is declared after the object it selects and so ends first; DeleteObject fails
    // on a pen or brush still selected in a DC. The inner blocks do the same for each brush.
    SelectInDc pen(dc, outline.get());
    {
        UniqueBrush shade(CreateSolidBrush(RGB(120, 150, 210)));
        SelectInDc brush(dc, shade.get());
        // The parts are painted from back to front with fixed coordinates, made for the 65 x 82
        // recipe; another size there would not scale them. The glow drawn next overlaps the lower
        // edge of this hood.
        POINT hood[] = {{14, 8}, {50, 8}, {60, 30}, {4, 30}};
        Polygon(dc, hood, 4);
    }
    {
        UniqueBrush glow(CreateSolidBrush(r.light));
        SelectInDc brush(dc, glow.get());
        Ellipse(dc, 12, 24, 53, 62);
    }
    {
        UniqueBrush eyes(CreateSolidBrush(r.dark));
        SelectInDc brush(dc, eyes.get());
        Ellipse(dc, 22, 34, 28, 41);
        Ellipse(dc, 37, 34, 43, 41);
    }
    // Arc runs counterclockwise by default, so going from the left point to the right one draws
    // the lower half, a smile. Swapping the points would turn the mouth down.
    Arc(dc, 22, 40, 43, 54, 24, 48, 41, 48);
    MoveToEx(dc, 32, 62, nullptr);
    LineTo(dc, 32, 72);
    {
        UniqueBrush foot(CreateSolidBrush(RGB(160, 168, 190)));
        SelectInDc brush(dc, foot.get());
        // Drawn last so that its top edge covers the lower end of the stem.
        RoundRect(dc, 14, 71, 51, 80, 6, 6);
    }
}

void DrawGlyph(HDC dc, const PictureRecipe& r) {
    FillBox(dc, 0, 0, r.width, r.height, r.light);
    UniquePen mark(CreatePen(PS_SOLID, 1, r.dark));
    SelectInDc pen(dc, mark.get());
    // Rectangle also fills its inside with the current brush; the null brush keeps the ground. On
    // a 13 x 13 glyph the inner square covers pixels 3 to 9. The on and off recipes get the same
    // squares and differ only in their dark colour.
    SelectInDc brush(dc, GetStockObject(NULL_BRUSH));
    Rectangle(dc, 0, 0, r.width, r.height);
    Rectangle(dc, 3, 3, r.width - 3, r.height - 3);
}

UniqueBitmap Draw(const PictureRecipe& recipe) {
    UniqueBitmap bitmap = CreateCanvasBitmap(recipe.width, recipe.height);
    BitmapCanvas canvas(bitmap.get());
    if (!canvas)
        return UniqueBitmap{};
    switch (recipe.look) {
    case Look::Face:
        DrawFace(canvas.Dc(), recipe);
        break;
    case Look::Caption:
        DrawCaption(canvas.Dc(), recipe);
        break;
    case Look::Tile:
        GdiFlush();
        DrawTile(bitmap.get(), recipe);
        break;
    case Look::Mascot:
        DrawMascot(canvas.Dc(), recipe);
        break;
    case Look::Glyph:
        DrawGlyph(canvas.Dc(), recipe);
        break;
    }
    GdiFlush();
    return bitmap;
}

} // namespace

// A picture that could not be drawn still takes its place with a null bitmap, since dropping it
// would shift the positions of those after it.
std::vector<SkinPicture> BuiltInSkinPictures() {
    std::vector<SkinPicture> pictures;
    pictures.reserve(std::size(kRecipes));
    for (const PictureRecipe& recipe : kRecipes)
        pictures.push_back(SkinPicture{recipe.name, Draw(recipe)});
    return pictures;
}

void TSkin::ReplaceAll(std::vector<SkinPicture> pictures) {
    std::vector<std::wstring> names;
    names.reserve(pictures.size());
    for (const SkinPicture& picture : pictures)
        names.push_back(picture.name);
    // A position whose name is absent keeps its old value, which may lie past the end of a shorter
    // list; Picture then returns null.
    NoteSkinPositions(names, background_, mascot_);
    // The old list goes here along with its bitmaps, so handles obtained from Picture earlier must
    // not be used after this.
    pictures_ = std::move(pictures);
}

void TSkin::RestoreBuiltIn() {
    // The defaults are set first because ReplaceAll changes a position only when it finds the
    // name.
    background_ = kDefaultBackgroundPosition;
    mascot_ = kDefaultMascotPosition;
    ReplaceAll(BuiltInSkinPictures());
}

// The skin keeps ownership of the handle. Null also comes back for a picture that is in the list
// without a bitmap.
HBITMAP TSkin::Picture(int position) const {
    if (position < 0 || static_cast<size_t>(position) >= pictures_.size())
        return nullptr;
    return pictures_[static_cast<size_t>(position)].bitmap.get();
}

std::wstring TSkin::PictureName(int position) const {
    if (position < 0 || static_cast<size_t>(position) >= pictures_.size())
        return {};
    return pictures_[static_cast<size_t>(position)].name;
}

TSkin& CurrentSkin() {
    static TSkin skin;
    // A static initialiser runs once, so the comma expression draws the built-in pictures on the
    // first call only; later calls keep whatever skin was loaded since.
    static const bool loaded = (skin.RestoreBuiltIn(), true);
    (void)loaded;
    return skin;
}

} // namespace lv
