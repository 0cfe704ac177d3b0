/*
 * Paints a panel with a tiled picture whose grid is anchored to the top-level window, so
 * neighbouring panels show one continuous background. TEBackImage holds the picture and the list
 * of panel windows to repaint when it changes, while a panel keeps a plain pointer to its image.
 * Painting asks TileOrigin where the grid starts in panel coordinates and hands the result to
 * PaintEPanel. A panel attaches to its image once its window exists and detaches in WM_NCDESTROY,
 * so the image has to outlive the panels that use it.
 */
#include "controls/EPanel.h"

#include "controls/Bitmaps.h"
#include "controls/Skin.h"

#include <algorithm>

namespace lv {

namespace {

// The first grid line at or before 0 of a grid through anchor with the given step.
int GridStart(int anchor, int step) {
    if (step <= 0)
        return 0;
    // The remainder keeps the sign of anchor, so a positive one is moved back by a step: with step
    // 50, anchor 130 gives 30 and then -20, anchor -70 gives -20 directly, and 100 gives 0.
    int start = anchor % step;
    if (start > 0)
        start -= step;
    return start;
}

} // namespace

TEBackImage::~TEBackImage() = default;

void TEBackImage::SetPicture(HBITMAP bitmap) {
    picture_ = bitmap ? CopyBitmap(bitmap) : UniqueBitmap{};
    // The redraw is only queued, so the panels paint later with the new picture. RDW_ALLCHILDREN
    // is needed because the panels have WS_CLIPCHILDREN and repainting them alone leaves their
    // children as they were.
    for (HWND panel : panels_)
        RedrawWindow(panel, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

void TEBackImage::Attach(HWND panel) {
    // A panel is listed once however often it is attached, so a single Detach is enough to remove
    // it.
    if (std::find(panels_.begin(), panels_.end(), panel) == panels_.end())
        panels_.push_back(panel);
}

void TEBackImage::Detach(HWND panel) {
    panels_.erase(std::remove(panels_.begin(), panels_.end(), panel), panels_.end());
}

TEBackImage& SharedBackground() {
    static TEBackImage background;
    // A static initialiser runs on the first call only, so the skin's picture is loaded once and
    // later calls don't overwrite a picture set since.
    static const bool loaded = (background.SetPicture(CurrentSkin().Background()), true);
    (void)loaded;
    return background;
}

POINT TileOrigin(const RECT& panel, SIZE windowClient, SIZE tile, TileAlignment alignment,
                 bool absoluteShow) {
    const bool right = alignment == TileAlignment::taTopRight || alignment == TileAlignment::taBottomRight;
    const bool bottom = alignment == TileAlignment::taBottomLeft || alignment == TileAlignment::taBottomRight;
    int anchorX, anchorY;
    if (absoluteShow) {
        anchorX = right ? panel.right - panel.left : 0;
        anchorY = bottom ? panel.bottom - panel.top : 0;
    } else {
        // The anchor is moved from window to panel coordinates by subtracting the panel's
        // position. With a window 800 wide, tiles of 64 and a panel at left 130, taTopRight gives
        // 670 and an origin of -34, which is window position 96, exactly 11 tiles from the right
        // edge.
        anchorX = (right ? windowClient.cx : 0) - panel.left;
        anchorY = (bottom ? windowClient.cy : 0) - panel.top;
    }
    return POINT{GridStart(anchorX, tile.cx), GridStart(anchorY, tile.cy)};
}

void PaintEPanel(HDC dc, const RECT& client, HBITMAP tile, POINT origin, const std::wstring& caption,
                 HFONT font) {
    const SIZE size = BitmapSize(tile);
    if (size.cx > 0 && size.cy > 0) {
        BitmapCanvas source(tile);
        if (source) {
            // Starting at or before 0 leaves no gap at the top and left, and the DC clips what
            // sticks out. With origin -2, tile width 64 and client width 200, columns start at -2,
            // 62, 126 and 190.
            for (int y = origin.y; y < client.bottom; y += size.cy)
                for (int x = origin.x; x < client.right; x += size.cx)
                    BitBlt(dc, x, y, size.cx, size.cy, source.Dc(), 0, 0, SRCCOPY);
        }
    } else {
        FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
    }
    if (!caption.empty()) {
        SelectInDc useFont(dc, font ? static_cast<HGDIOBJ>(font) : GetStockObject(DEFAULT_GUI_FONT));
        const int mode = SetBkMode(dc, TRANSPARENT);
        const COLORREF colour = SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
        RECT area = client;
        DrawTextW(dc, caption.c_str(), static_cast<int>(caption.size()), &area,
                  DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        SetTextColor(dc, colour);
        SetBkMode(dc, mode);
    }
}

HWND TEPanel::Create(HWND parent, int id, const RECT& rect, EPanelOptions options) {
    TEBackImage* image = options.backImage;
    std::unique_ptr<ControlWindow> self(new TEPanel(std::move(options)));
    HWND hwnd = ControlWindow::Create(std::move(self), kClassName, parent, id, rect,
                                      WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, WS_EX_CONTROLPARENT);
    // Attaching has to wait for the window handle, which is what the image stores.
    if (hwnd && image)
        image->Attach(hwnd);
    return hwnd;
}

void TEPanel::SetBackImage(TEBackImage* image) {
    // Detaching comes first, so passing the image already in use leaves the panel attached to it.
    if (options_.backImage)
        options_.backImage->Detach(Handle());
    options_.backImage = image;
    if (image)
        image->Attach(Handle());
    Invalidate();
}

void TEPanel::SetTileAlignment(TileAlignment alignment) {
    options_.tileAlignment = alignment;
    Invalidate();
}

void TEPanel::Paint(HDC dc, const RECT& client) {
    HBITMAP tile = options_.backImage ? options_.backImage->Picture() : nullptr;
    HWND root = GetAncestor(Handle(), GA_ROOT);
    RECT rootClient{};
    GetClientRect(root, &rootClient);
    RECT panel{};
    GetWindowRect(Handle(), &panel);
    // A RECT is passed as two points, which turns the screen rectangle into the root window's
    // client coordinates that TileOrigin expects.
    MapWindowPoints(HWND_DESKTOP, root, reinterpret_cast<POINT*>(&panel), 2);
    const POINT origin = TileOrigin(panel, SIZE{rootClient.right, rootClient.bottom}, BitmapSize(tile),
                                    options_.tileAlignment, options_.absoluteShow);
    PaintEPanel(dc, client, tile, origin, options_.caption, font_);
}

LRESULT TEPanel::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    // The panel only frames its children: what they report belongs to the window.
    case WM_COMMAND:
    case WM_NOTIFY:
    case WM_DRAWITEM:
    case WM_MEASUREITEM:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
        return SendMessageW(GetParent(Handle()), message, wParam, lParam);
    case WM_SETFONT:
        // The handle is kept, not copied: the sender still owns the font and must keep it alive
        // while the panel uses it.
        font_ = reinterpret_cast<HFONT>(wParam);
        if (LOWORD(lParam))
            Invalidate();
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(font_);
    case WM_SETTEXT:
        options_.caption = lParam ? reinterpret_cast<const wchar_t*>(lParam) : L"";
        Invalidate();
        return DefWindowProcW(Handle(), message, wParam, lParam);
    case WM_MOUSEMOVE:
        // TME_LEAVE reports one leave and then ends, so tracking is requested again on the first
        // move after each leave. The flag also limits onMouseenter to one call per visit.
        if (!mouseInside_) {
            mouseInside_ = true;
            TRACKMOUSEEVENT track{sizeof(track), TME_LEAVE, Handle(), 0};
            TrackMouseEvent(&track);
            if (options_.onMouseenter)
                options_.onMouseenter();
        }
        return 0;
    case WM_MOUSELEAVE:
        mouseInside_ = false;
        if (options_.onMouseleave)
            options_.onMouseleave();
        return 0;
    case WM_NCMOUSEMOVE:
        // The coordinates are screen ones and can be negative on a monitor left of or above the
        // primary, hence the casts to short.
        if (options_.onNCMouseMove)
            options_.onNCMouseMove(static_cast<int>(wParam), POINT{static_cast<short>(LOWORD(lParam)),
                                                                   static_cast<short>(HIWORD(lParam))});
        return DefWindowProcW(Handle(), message, wParam, lParam);
    case WM_NCDESTROY:
        if (options_.backImage)
            options_.backImage->Detach(Handle());
        return 0;
    default:
        return ControlWindow::HandleMessage(message, wParam, lParam);
    }
}

} // namespace lv
