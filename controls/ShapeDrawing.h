// The drawing shared by the shape, image and line controls: bevel frames, gradients and
// filled outlines. Every function draws into any DC, so the controls paint with them and
// tests draw into a bitmap.
#pragma once

#include "controls/ProgramPalette.h"

#include <windows.h>

namespace lv {

// Frame kinds. The image control takes the rectangular ones and cabitmap; the ellipse
// kinds are the shape control's alone.
enum class ShapeKind {
    caClear,
    ca3dBorder,
    ca3DFatBorder,
    caDoubleBorder,
    ca3DFrame,
    caChiseled,
    caLowBeveled,
    caHiBeveled,
    ca3DEllipse,
    caDoubleEllipse,
    caEllipse,
    caRoundRect,
    caRectangle,
    caGrad3DBorder,
    caGrad3DFatBorder,
    caGradDoubleBorder,
    caGrad3DFrame,
    caGradChiseled,
    caGradLowBeveled,
    caGradHiBeveled,
    caGrad3DEllipse,
    caGradDoubleEllipse,
    caGradDoubleRectangle,
    caGradDepressed,
    caGradDoubleDepressed,
    caDepressed,
    caDoubleDepressed,
    cabitmap,
};

// The classic colours the frames are drawn in.
constexpr COLORREF kBevelGrey = RGB(128, 128, 128);
constexpr COLORREF kBevelWhite = RGB(255, 255, 255);
constexpr COLORREF kBevelSilver = RGB(192, 192, 192);
constexpr COLORREF kBlack = RGB(0, 0, 0);

struct ShapeStyle {
    ShapeKind shape = ShapeKind::ca3dBorder;
    COLORREF color = RGB(0, 0, 255);
    COLORREF color2 = RGB(255, 255, 255);
    COLORREF penColor = kBlack;
    int penWidth = 1; // 0: no outline
    int penStyle = PS_SOLID;
    int pattern = 0; // 0 solid, 1-6 hatches, 7 no fill
    bool transparent = false;
    int gradStyle = 2; // 0 none, 1 left to right, 2 top to bottom, 3-10 further forms
    int angle = 0;     // direction of gradient form 7, in degrees
    bool dither = false;
};

bool IsGradientKind(ShapeKind kind);
bool IsEllipseKind(ShapeKind kind);

// One bevel outline of rect: bottom and right edges in first, top and left in second.
// Grey then white looks raised; white then grey sunken.
void DrawBevelOutline(HDC dc, const RECT& rect, COLORREF first, COLORREF second);

// The bevel rings of a frame kind (nothing for kinds without a bevel).
void DrawFrame(HDC dc, const RECT& bounds, ShapeKind kind);

// Fills rect with a gradient from `from` to `to` in the given form; form 0 draws nothing.
void FillGradient(HDC dc, const RECT& rect, COLORREF from, COLORREF to, int gradStyle, int angle,
                  const ColourMapper& mapper);

// The whole shape: body fill (or gradient), outline in the pen colour, then the frame.
void DrawShape(HDC dc, const RECT& bounds, const ShapeStyle& style, const ColourMapper& mapper);

// The inside of a frame kind: where a picture goes (1 pixel in for rectangular kinds,
// inside the bevel rings otherwise).
RECT FrameInterior(const RECT& bounds, ShapeKind kind);

} // namespace lv
