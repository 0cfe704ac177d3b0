/*
 * Draws shapes with solid, hatched or gradient fills, pen outlines and bevelled frames. DrawShape
 * works from back to front: the gradient, an inner reversed gradient for the double kinds, the
 * body with its outline, then the bevels from DrawFrame. Each gradient kind borrows the frame of a
 * basic kind through FrameOf, and its inner gradient begins at the inset from InnerInset, which
 * has to agree with the width of that frame. Gradient, body and pen colours pass through the
 * ColourMapper, while bevel colours are used as they are.
 */
#include "controls/ShapeDrawing.h"

#include "base/Handles.h"

#include <algorithm>
#include <cmath>

namespace lv {

namespace {

// In an outline, "first" colours the right and bottom edges and "second" the left and top. White
// at the upper left and grey at the lower right look raised; swapping them looks sunken.
constexpr COLORREF kRaisedFirst = kBevelGrey, kRaisedSecond = kBevelWhite;

// The right and bottom edges are exclusive, and an empty or inverted box draws nothing, so callers
// need not check narrow shapes.
void Fill(HDC dc, int left, int top, int right, int bottom, COLORREF colour) {
    if (right <= left || bottom <= top)
        return;
    RECT box{left, top, right, bottom};
    UniqueBrush brush(CreateSolidBrush(colour));
    FillRect(dc, &box, brush.get());
}

// Can return an inverted rectangle when r is smaller than twice the inset; the outline and
// gradient helpers skip such boxes.
RECT Inset(const RECT& r, int by) {
    return RECT{r.left + by, r.top + by, r.right - by, r.bottom - by};
}

void Raised(HDC dc, const RECT& r, int inset) {
    DrawBevelOutline(dc, Inset(r, inset), kRaisedFirst, kRaisedSecond);
}
void Sunken(HDC dc, const RECT& r, int inset) {
    DrawBevelOutline(dc, Inset(r, inset), kRaisedSecond, kRaisedFirst);
}

// Eight outlines over a 5-pixel band: the fat frame.
void Fat(HDC dc, const RECT& r, bool raised) {
    for (int i = 0; i < 8; ++i) {
        // Integer division gives insets 0, 0, 1, 1, 2, 3, 3, 4, so each of the five pixel rings is
        // drawn and the repeats paint the same pixels again.
        const int inset = i * 5 / 8;
        raised ? Raised(dc, r, inset) : Sunken(dc, r, inset);
    }
}

// An elliptical bevel: the upper-left half in second, the lower-right half in first.
void EllipseOutline(HDC dc, const RECT& r, COLORREF first, COLORREF second) {
    if (r.right - r.left < 2 || r.bottom - r.top < 2)
        return;
    SelectInDc noFill(dc, GetStockObject(NULL_BRUSH));
    {
        UniquePen pen(CreatePen(PS_SOLID, 1, second));
        // The pen is declared before its selection, so the selection object is destroyed first; a
        // pen must not be deleted while a DC still holds it.
        SelectInDc use(dc, pen.get());
        // Arc runs counterclockwise by default: from the top-right corner's direction over the top
        // left to the bottom left.
        Arc(dc, r.left, r.top, r.right, r.bottom, r.right, r.top, r.left, r.bottom);
    }
    UniquePen pen(CreatePen(PS_SOLID, 1, first));
    SelectInDc use(dc, pen.get());
    // The same ellipse with start and end swapped, which gives the other half.
    Arc(dc, r.left, r.top, r.right, r.bottom, r.left, r.bottom, r.right, r.top);
}

void Ellipse3D(HDC dc, const RECT& r, bool withInner) {
    EllipseOutline(dc, r, kRaisedFirst, kRaisedSecond);
    EllipseOutline(dc, Inset(r, 1), kRaisedFirst, kRaisedSecond);
    // The 12 matches InnerInset for caGradDoubleEllipse, so this outline runs along the edge of
    // the inner gradient.
    if (withInner)
        EllipseOutline(dc, Inset(r, 12), kBevelSilver, kRaisedSecond);
}

// The basic kind each gradient kind frames itself as.
ShapeKind FrameOf(ShapeKind kind) {
    switch (kind) {
    case ShapeKind::caGrad3DBorder:
        return ShapeKind::ca3dBorder;
    case ShapeKind::caGrad3DFatBorder:
        return ShapeKind::ca3DFatBorder;
    case ShapeKind::caGradDoubleBorder:
        return ShapeKind::caDoubleBorder;
    case ShapeKind::caGrad3DFrame:
        return ShapeKind::ca3DFrame;
    case ShapeKind::caGradChiseled:
        return ShapeKind::caChiseled;
    case ShapeKind::caGradLowBeveled:
        return ShapeKind::caLowBeveled;
    case ShapeKind::caGradHiBeveled:
        return ShapeKind::caHiBeveled;
    case ShapeKind::caGrad3DEllipse:
        return ShapeKind::ca3DEllipse;
    case ShapeKind::caGradDoubleEllipse:
        return ShapeKind::caDoubleEllipse;
    // DrawFrame has no case for caRectangle, so this kind gets no bevel; DrawShape gives it a
    // second pen outline instead.
    case ShapeKind::caGradDoubleRectangle:
        return ShapeKind::caRectangle;
    case ShapeKind::caGradDepressed:
        return ShapeKind::caDepressed;
    case ShapeKind::caGradDoubleDepressed:
        return ShapeKind::caDoubleDepressed;
    default:
        return kind;
    }
}

// Where the reversed inner gradient of the double kinds lies.
int InnerInset(ShapeKind kind) {
    switch (kind) {
    case ShapeKind::caGradDoubleBorder:
        return 6;
    case ShapeKind::caGradDoubleRectangle:
        return 6;
    case ShapeKind::caGradDoubleDepressed:
        return 5;
    case ShapeKind::caGradDoubleEllipse:
        return 12;
    default:
        // Zero means that there is no inner gradient; DrawShape tests for it.
        return 0;
    }
}

// Interpolates each channel in integers. From 200 to 100, step 1 of 3 gives 200 + (-100 / 3) =
// 167, and step 3 gives exactly 100. Callers keep step between 0 and steps, so the result fits a
// byte. With no steps, as in a gradient one pixel wide, the start colour is returned.
COLORREF Step(COLORREF from, COLORREF to, int step, int steps) {
    if (steps <= 0)
        return from;
    auto mix = [&](int a, int b) { return static_cast<BYTE>(a + (b - a) * step / steps); };
    return RGB(mix(GetRValue(from), GetRValue(to)), mix(GetGValue(from), GetGValue(to)),
               mix(GetBValue(from), GetBValue(to)));
}

UniqueRegion ShapeRegion(const RECT& r, bool ellipse) {
    // The elliptic region takes a box one pixel larger, the same widening that Ellipse gets below
    // when drawn with a null pen.
    return UniqueRegion(ellipse ? CreateEllipticRgn(r.left, r.top, r.right + 1, r.bottom + 1)
                                : CreateRectRgn(r.left, r.top, r.right, r.bottom));
}

// Clips a DC to a region for the owner's lifetime, intersected with the clip in force.
class ClipToRegion {
public:
    // The DC is saved in the initialiser, before the clip changes, so that the destructor brings
    // back the former clip.
    ClipToRegion(HDC dc, HRGN region) : dc_(dc), saved_(SaveDC(dc)) {
        POINT origin{};
        GetViewportOrgEx(dc, &origin); // regions are in device units
        // With a viewport origin of (30, 10), a region at (0, 0) has to move to (30, 10) to cover
        // the same pixels. Only this origin is considered, so the DC must not be scaled.
        OffsetRgn(region, origin.x, origin.y);
        ExtSelectClipRgn(dc, region, RGN_AND);
        // ExtSelectClipRgn works on a copy, so the caller's region can be moved back at once.
        OffsetRgn(region, -origin.x, -origin.y);
    }
    ClipToRegion(const ClipToRegion&) = delete;
    ClipToRegion& operator=(const ClipToRegion&) = delete;
    ~ClipToRegion() { RestoreDC(dc_, saved_); }

private:
    HDC dc_;
    int saved_;
};

void GradientIn(HDC dc, const RECT& r, bool ellipse, COLORREF from, COLORREF to, const ShapeStyle& style,
                const ColourMapper& mapper) {
    if (r.right <= r.left || r.bottom <= r.top)
        return;
    // Declared before the clip, so the region outlives it.
    UniqueRegion region = ShapeRegion(r, ellipse);
    ClipToRegion clip(dc, region.get());
    FillGradient(dc, r, from, to, style.gradStyle, style.angle, mapper);
}

HBRUSH BodyBrush(const ShapeStyle& style, COLORREF colour, bool unfilled) {
    // Null means hollow, for which DrawShape selects the stock null brush. Pattern 7 is hollow, 1
    // to 6 are hatches, and other values fill solid.
    if (unfilled || style.transparent || style.pattern == 7)
        return nullptr;
    static constexpr int kHatches[] = {HS_HORIZONTAL, HS_VERTICAL, HS_FDIAGONAL,
                                       HS_BDIAGONAL,  HS_CROSS,    HS_DIAGCROSS};
    // Pattern 1 is entry 0, HS_HORIZONTAL, and pattern 6 is entry 5, HS_DIAGCROSS.
    if (style.pattern >= 1 && style.pattern <= 6)
        return CreateHatchBrush(kHatches[style.pattern - 1], colour);
    return CreateSolidBrush(colour);
}

} // namespace

bool IsGradientKind(ShapeKind kind) {
    // Depends on the order of the enumeration: the gradient kinds must stay together between these
    // two, and a kind inserted among them counts as a gradient.
    return kind >= ShapeKind::caGrad3DBorder && kind <= ShapeKind::caGradDoubleDepressed;
}

bool IsEllipseKind(ShapeKind kind) {
    return kind == ShapeKind::ca3DEllipse || kind == ShapeKind::caDoubleEllipse ||
           kind == ShapeKind::caEllipse || kind == ShapeKind::caGrad3DEllipse ||
           kind == ShapeKind::caGradDoubleEllipse;
}

// The two shared corners, top right and bottom left, go to first. In a box 4 wide and 3 high,
// second gets columns 0 to 2 of the top row and rows 0 to 1 of the left column; first gets the
// whole right column and bottom row.
void DrawBevelOutline(HDC dc, const RECT& r, COLORREF first, COLORREF second) {
    if (r.right - r.left < 1 || r.bottom - r.top < 1)
        return;
    Fill(dc, r.left, r.top, r.right - 1, r.top + 1, second);   // top, up to the top-right corner
    Fill(dc, r.left, r.top, r.left + 1, r.bottom - 1, second); // left, down to the bottom-left corner
    Fill(dc, r.right - 1, r.top, r.right, r.bottom, first);    // right, both corners
    Fill(dc, r.left, r.bottom - 1, r.right, r.bottom, first);  // bottom
}

void DrawFrame(HDC dc, const RECT& r, ShapeKind kind) {
    switch (FrameOf(kind)) {
    case ShapeKind::ca3dBorder:
        Raised(dc, r, 0);
        Raised(dc, r, 1);
        break;
    case ShapeKind::ca3DFatBorder:
        Fat(dc, r, true);
        break;
    case ShapeKind::caDoubleBorder:
        // Two bevels of two pixels with a gap of two between them. They end at inset 5, so the
        // inner gradient of caGradDoubleBorder starts right inside at 6.
        for (int inset : {0, 1, 4, 5})
            Raised(dc, r, inset);
        break;
    case ShapeKind::ca3DFrame:
        Raised(dc, r, 0);
        Raised(dc, r, 1);
        // The raised outer edge and the sunken inner one are three pixels apart, insets 2 to 4,
        // which reads as a raised bar around the shape. caChiseled below is the reverse.
        Sunken(dc, r, 5);
        Sunken(dc, r, 6);
        break;
    case ShapeKind::caChiseled:
        Sunken(dc, r, 0);
        Sunken(dc, r, 1);
        Raised(dc, r, 5);
        Raised(dc, r, 6);
        break;
    case ShapeKind::caLowBeveled:
        // The two opposite outlines touch and form a thin line in relief; the outer two pixels
        // stay as they were.
        Sunken(dc, r, 2);
        Raised(dc, r, 3);
        break;
    case ShapeKind::caHiBeveled:
        Raised(dc, r, 2);
        Sunken(dc, r, 3);
        break;
    case ShapeKind::caDepressed:
        Sunken(dc, r, 0);
        Sunken(dc, r, 1);
        break;
    case ShapeKind::caDoubleDepressed:
        // Covers insets 0 to 4, so the inner gradient of caGradDoubleDepressed begins at 5.
        Fat(dc, r, false);
        break;
    case ShapeKind::ca3DEllipse:
        Ellipse3D(dc, r, false);
        break;
    case ShapeKind::caDoubleEllipse:
        Ellipse3D(dc, r, true);
        break;
    default:
        break;
    }
}

void FillGradient(HDC dc, const RECT& r, COLORREF from, COLORREF to, int gradStyle, int angle,
                  const ColourMapper& mapper) {
    const int width = r.right - r.left;
    const int height = r.bottom - r.top;
    // A style outside 1 to 10 leaves the area unpainted.
    if (width <= 0 || height <= 0 || gradStyle <= 0 || gradStyle > 10)
        return;
    // Mapping happens after the interpolation, so on a palette display neighbouring steps fall on
    // the same entry and form bands.
    auto colour = [&](int step, int steps) { return mapper.Map(Step(from, to, step, steps)); };
    switch (gradStyle) {
    case 1: // left to right, column by column
        // Dividing by width - 1 lets the last column reach the end colour exactly: at width 5 the
        // steps are 0/4 to 4/4. The other straight styles do the same.
        for (int x = 0; x < width; ++x)
            Fill(dc, r.left + x, r.top, r.left + x + 1, r.bottom, colour(x, width - 1));
        break;
    case 2: // top to bottom, row by row
        for (int y = 0; y < height; ++y)
            Fill(dc, r.left, r.top + y, r.right, r.top + y + 1, colour(y, height - 1));
        break;
    case 3: // right to left
        for (int x = 0; x < width; ++x)
            Fill(dc, r.right - x - 1, r.top, r.right - x, r.bottom, colour(x, width - 1));
        break;
    case 4: // bottom to top
        for (int y = 0; y < height; ++y)
            Fill(dc, r.left, r.bottom - y - 1, r.right, r.bottom - y, colour(y, height - 1));
        break;
    case 5: { // from the middle column out to both sides
        // Rounded up so that an odd width gets its middle column. At width 5, half is 3 and x = 0,
        // 1, 2 takes steps 2, 1, 0 of 2: the end colour at the edges and the start colour in the
        // middle, which both sides paint.
        const int half = (width + 1) / 2;
        for (int x = 0; x < half; ++x) {
            const COLORREF c = colour(half - 1 - x, std::max(half - 1, 1));
            Fill(dc, r.left + x, r.top, r.left + x + 1, r.bottom, c);
            Fill(dc, r.right - x - 1, r.top, r.right - x, r.bottom, c);
        }
        break;
    }
    case 6: { // from the middle row out to top and bottom
        const int half = (height + 1) / 2;
        for (int y = 0; y < half; ++y) {
            const COLORREF c = colour(half - 1 - y, std::max(half - 1, 1));
            Fill(dc, r.left, r.top + y, r.right, r.top + y + 1, c);
            Fill(dc, r.left, r.bottom - y - 1, r.right, r.bottom - y, c);
        }
        break;
    }
    case 7:   // along the direction of Angle (0 = left to right, 90 = bottom to top)
    case 8: { // diagonal, top left to bottom right
        const double radians =
            (gradStyle == 8 ? -45.0 : static_cast<double>(angle)) * 3.14159265358979 / 180.0;
        // The sine is negated because y grows downwards on the screen while the angle turns
        // counterclockwise.
        const double dx = std::cos(radians), dy = -std::sin(radians);
        // Each pixel is projected onto the direction (dx, dy). The projection is linear, so its
        // extremes lie at the corners. At 90 degrees and height 51 it runs from about -50 at the
        // bottom to 0 at the top, which gives 50 steps from bottom to top.
        const double corners[4] = {0.0, (width - 1) * dx, (height - 1) * dy,
                                   (width - 1) * dx + (height - 1) * dy};
        const double low = *std::min_element(corners, corners + 4);
        const double high = *std::max_element(corners, corners + 4);
        // At least 1, so that an area of a single pixel still has a valid divisor.
        const int steps = std::max(1, static_cast<int>(high - low));
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                SetPixelV(dc, r.left + x, r.top + y, colour(static_cast<int>(x * dx + y * dy - low), steps));
        break;
    }
    case 9: { // nested rectangles, edge to centre
        // Rounded up so that the innermost ring fills the centre: a 7 by 5 area has 3 rings, the
        // last being 3 by 1.
        const int rings = (std::min(width, height) + 1) / 2;
        for (int i = 0; i < rings; ++i) {
            UniqueBrush brush(CreateSolidBrush(colour(i, std::max(rings - 1, 1))));
            RECT ring = Inset(r, i);
            FrameRect(dc, &ring, brush.get());
        }
        break;
    }
    case 10: { // nested ellipses, edge to centre; the corners keep the edge colour
        const int rings = (std::min(width, height) + 1) / 2;
        // Ellipses never reach the corners, so the whole box is painted first with step 0, the
        // start colour.
        Fill(dc, r.left, r.top, r.right, r.bottom, colour(0, 1));
        SelectInDc noPen(dc, GetStockObject(NULL_PEN));
        // Runs from the largest ellipse to the smallest, each covering the middle of the one
        // before; the reverse order would leave only the largest visible.
        for (int i = 0; i < rings; ++i) {
            UniqueBrush brush(CreateSolidBrush(colour(i, std::max(rings - 1, 1))));
            SelectInDc use(dc, brush.get());
            // The extra pixel on the right and bottom makes up for the null pen, which shrinks the
            // filled shape by one.
            Ellipse(dc, r.left + i, r.top + i, r.right - i + 1, r.bottom - i + 1);
        }
        break;
    }
    default:
        break;
    }
}

void DrawShape(HDC dc, const RECT& r, const ShapeStyle& style, const ColourMapper& mapper) {
    if (style.shape == ShapeKind::caClear || style.shape == ShapeKind::cabitmap)
        return;
    const bool gradient = IsGradientKind(style.shape);
    const bool ellipse = IsEllipseKind(style.shape);
    if (gradient && !style.transparent) {
        // The inner area is painted afterwards with the two colours exchanged, so its gradient
        // runs against the outer one.
        GradientIn(dc, r, ellipse, style.color, style.color2, style, mapper);
        if (const int inner = InnerInset(style.shape))
            GradientIn(dc, Inset(r, inner), ellipse, style.color2, style.color, style, mapper);
    }

    // Gradient kinds get a hollow body; a solid one would cover the gradient just drawn.
    UniqueBrush body(BodyBrush(style, mapper.Map(style.color), gradient));
    // A pen width of 0 or less means no outline, though GDI itself would draw a zero-width pen one
    // pixel wide.
    UniquePen outline(
        style.penWidth > 0 ? CreatePen(style.penStyle, style.penWidth, mapper.Map(style.penColor)) : nullptr);
    {
        SelectInDc brush(dc, body ? static_cast<HGDIOBJ>(body.get()) : GetStockObject(NULL_BRUSH));
        SelectInDc pen(dc, outline ? static_cast<HGDIOBJ>(outline.get()) : GetStockObject(NULL_PEN));
        // Lets the gaps of hatches and dashed pens show what lies beneath instead of the
        // background colour.
        const int mode = SetBkMode(dc, TRANSPARENT);
        // A null pen leaves the last row and column of Rectangle unpainted: widen by one.
        const int grow = outline ? 0 : 1;
        if (ellipse)
            Ellipse(dc, r.left, r.top, r.right + grow, r.bottom + grow);
        else if (style.shape == ShapeKind::caRoundRect)
            RoundRect(dc, r.left, r.top, r.right + grow, r.bottom + grow, (r.right - r.left) / 4,
                      (r.bottom - r.top) / 4);
        else
            Rectangle(dc, r.left, r.top, r.right + grow, r.bottom + grow);
        if (style.shape == ShapeKind::caGradDoubleRectangle) {
            // The same inset as the reversed gradient, so the second outline falls on its edge;
            // the hollow brush keeps that gradient visible.
            const RECT inner = Inset(r, InnerInset(style.shape));
            SelectInDc hollow(dc, GetStockObject(NULL_BRUSH));
            Rectangle(dc, inner.left, inner.top, inner.right, inner.bottom);
        }
        SetBkMode(dc, mode);
    }
    // Drawn last, so the bevels lie over the outline and the fill.
    DrawFrame(dc, r, style.shape);
}

RECT FrameInterior(const RECT& bounds, ShapeKind kind) {
    if (kind == ShapeKind::caClear || kind == ShapeKind::cabitmap)
        return bounds;
    // One pixel for each framed kind, however thick its bevels are; the two kinds above have no
    // frame to step inside. Bounds narrower than two pixels come back inverted.
    return Inset(bounds, 1);
}

} // namespace lv
