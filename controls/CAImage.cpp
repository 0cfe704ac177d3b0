/*
 * Shows a picture in a frame, or as a button cut to the picture's outline, and turns presses into
 * clicks. Refit derives region_ from the picture, the style and the client size; drawing clips to
 * that region and HitTest asks it, so what is seen and what can be pressed agree. Whatever changes
 * one of the three must run Refit before the next paint. The mouse messages share pressed_, which
 * also selects the picture shown.
 */
#include "controls/CAImage.h"

#include "controls/Bitmaps.h"

namespace lv {

RECT CaBitmapArea(const RECT& client, SIZE picture, bool stretch) {
    if (stretch)
        return client;
    return RECT{client.left, client.top, client.left + picture.cx, client.top + picture.cy};
}

void DrawCAImage(HDC dc, const RECT& client, const ImageStyle& style, HBITMAP picture, HRGN cabitmapRegion,
                 const ColourMapper& mapper) {
    if (style.shape == ShapeKind::cabitmap) {
        if (!picture || !cabitmapRegion)
            return;
        const RECT area = CaBitmapArea(client, BitmapSize(picture), style.placement.stretch);
        const int saved = SaveDC(dc);
        POINT origin{};
        GetViewportOrgEx(dc, &origin);
        // Clip regions are in device units while the region is in client coordinates. With the
        // viewport origin at (20, 10) it has to move by that much to meet the picture.
        OffsetRgn(cabitmapRegion, origin.x, origin.y);
        ExtSelectClipRgn(dc, cabitmapRegion, RGN_AND);
        // GDI clips with a copy, so the caller's region can be moved back at once; HitTest relies
        // on it staying in client coordinates.
        OffsetRgn(cabitmapRegion, -origin.x, -origin.y);
        PicturePlacement placement;
        // The area already has the size wanted, so stretching to it is right in both cases.
        placement.stretch = true;
        DrawPicture(dc, area, picture, placement);
        RestoreDC(dc, saved);
        return;
    }
    if (IsEllipseKind(style.shape))
        return;
    ShapeStyle shape;
    shape.shape = style.shape;
    shape.color = style.color;
    shape.color2 = style.color2;
    shape.penColor = style.penColor;
    shape.penWidth = style.penWidth;
    shape.pattern = style.pattern;
    shape.gradStyle = style.gradStyle;
    shape.transparent = style.placement.transparent;
    const ColourMapper& used = style.dither ? ColourMapper{} : mapper;
    DrawShape(dc, client, shape, used);
    DrawPicture(dc, FrameInterior(client, style.shape), picture, style.placement);
    if (shape.shape != ShapeKind::caClear) // the picture stays inside the frame's rings
        DrawFrame(dc, client, style.shape);
}

HWND TCAImage::Create(HWND parent, int id, const RECT& rect, const ImageStyle& style) {
    return ControlWindow::Create(std::unique_ptr<ControlWindow>(new TCAImage(style)), kClassName, parent, id,
                                 rect, WS_VISIBLE | WS_CLIPSIBLINGS);
}

void TCAImage::SetPicture(HBITMAP picture) {
    // The copy is made before the old picture is released, so passing Picture() itself works.
    picture_ = picture ? CopyBitmap(picture) : UniqueBitmap{};
    Refit();
    Invalidate();
}

void TCAImage::SetBitMapDown(HBITMAP picture) {
    // No Refit: size and region follow the normal picture, and a cabitmap's pressed picture is
    // clipped to that same outline.
    down_ = picture ? CopyBitmap(picture) : UniqueBitmap{};
    Invalidate();
}

void TCAImage::SetStyle(const ImageStyle& style) {
    style_ = style;
    Refit();
    Invalidate();
}

void TCAImage::Refit() {
    const SIZE size = BitmapSize(picture_.get());
    // A real change of size sends WM_SIZE, which enters Refit again before this call returns. The
    // nested run finds the size already right, so it goes no deeper.
    if (style_.autoSize && size.cx > 0 && size.cy > 0)
        SetWindowPos(Handle(), nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // Cleared first, so each early return below leaves a cabitmap that neither draws nor takes
    // presses.
    region_.reset();
    if (style_.shape != ShapeKind::cabitmap || !picture_)
        return;
    RECT client;
    GetClientRect(Handle(), &client);
    const RECT area = CaBitmapArea(client, size, style_.placement.stretch);
    // The region follows the picture as drawn: build it from a copy at the drawn size.
    UniqueBitmap drawn = CreateCanvasBitmap(area.right - area.left, area.bottom - area.top);
    {
        BitmapCanvas to(drawn.get());
        BitmapCanvas from(picture_.get());
        if (!to || !from)
            return;
        // This mode drops surplus rows and columns instead of combining them, so the copy holds
        // only colours that the picture has.
        const int mode = SetStretchBltMode(to.Dc(), COLORONCOLOR);
        StretchBlt(to.Dc(), 0, 0, area.right - area.left, area.bottom - area.top, from.Dc(), 0, 0, size.cx,
                   size.cy, SRCCOPY);
        SetStretchBltMode(to.Dc(), mode);
    }
    region_ = OpaqueRegion(drawn.get());
    if (region_)
        OffsetRgn(region_.get(), area.left, area.top);
}

bool TCAImage::HitTest(POINT point) const {
    if (style_.shape == ShapeKind::cabitmap)
        return region_ && PtInRegion(region_.get(), point.x, point.y);
    RECT client;
    GetClientRect(Handle(), &client);
    return PtInRect(&client, point) != FALSE;
}

void TCAImage::Draw(HDC dc, const RECT& client, const ColourMapper& mapper) {
    DrawCAImage(dc, client, style_, Shown(), region_.get(), mapper);
}

LRESULT TCAImage::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    // The coordinates are signed: during capture the mouse may be left of or above the client, and
    // 0xFFFB must read as -5.
    const POINT point{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
    switch (message) {
    case WM_SIZE:
        Refit();
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        if (HitTest(point)) {
            pressed_ = true;
            SetCapture(Handle());
            Invalidate();
        }
        return 0;
    case WM_LBUTTONUP:
        if (pressed_) {
            // Cleared before the release, because ReleaseCapture sends WM_CAPTURECHANGED, which
            // would otherwise take this for a broken press.
            pressed_ = false;
            ReleaseCapture();
            Invalidate();
            if (HitTest(point))
                NotifyClicked(Handle());
        }
        return 0;
    case WM_CAPTURECHANGED:
        // The capture was lost while the button was down: the press ends without a click.
        if (pressed_) {
            pressed_ = false;
            Invalidate();
        }
        return 0;
    default:
        return ControlWindow::HandleMessage(message, wParam, lParam);
    }
}

} // namespace lv
