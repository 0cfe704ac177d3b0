#include "controls/picture/TilePreview.h"

#include "controls/Bitmaps.h"
#include "controls/ShapeDrawing.h"
#include "formats/ImageHandles.h"

#include <algorithm>
#include <optional>

namespace lv {

namespace {

constexpr int kWheelStep = 40;
// The timer that decodes the pictures near the view ahead of a scroll. Its message is
// the last a thread's queue hands out (after input and paints), so the work yields to
// the user; each tick does a few milliseconds of it.
constexpr UINT_PTR kNearTilesTimer = 1;
constexpr UINT kNearTilesInterval = USER_TIMER_MINIMUM;
constexpr double kNearTilesSliceSeconds = 0.008;

// Only the vertical position shifts: with scrollY 30, a box from 100 to 140 lands at 70 to 110 in
// the window.
RECT ToWindowRect(const Box& box, int scrollY) {
    return RECT{box.left, box.top - scrollY, box.Right(), box.Bottom() - scrollY};
}

// Draws tile pictures (premultiplied 32-bit pixels) through one DIB section as large as
// the largest of them: the only GDI objects a paint of any number of tiles makes.
class PictureStamp {
public:
    // The size has to cover each picture drawn later. With an empty size, or when a GDI object
    // can't be made, select_ stays unset and Draw does nothing.
    PictureStamp(HDC target, Extent largest) : target_(target), width_(largest.width) {
        if (largest.width <= 0 || largest.height <= 0)
            return;
        BITMAPINFO info = formats::TopDown32BitInfo(largest.width, largest.height);
        void* bits = nullptr;
        bitmap_.reset(CreateDIBSection(target, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
        bits_ = static_cast<std::uint32_t*>(bits);
        dc_.reset(CreateCompatibleDC(target));
        if (bitmap_ && dc_)
            select_.emplace(dc_.get(), bitmap_.get());
    }

    void Draw(const formats::Image& picture, const Box& where) {
        if (!select_ || !bits_ || picture.width > width_)
            return;
        // Rows are copied one by one because the two widths differ: for a picture 32 wide in a
        // section 48 wide, row 2 starts at pixel 64 in the source and at 96 in the section.
        for (int y = 0; y < picture.height; ++y)
            std::copy_n(picture.pixels.data() + static_cast<std::size_t>(y) * picture.width, picture.width,
                        bits_ + static_cast<std::size_t>(y) * width_);
        GdiFlush();
        // The constant alpha of 255 leaves transparency to each pixel's own alpha, which
        // AC_SRC_ALPHA expects to be premultiplied already.
        const BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
        AlphaBlend(target_, where.left, where.top, where.width, where.height, dc_.get(), 0, 0, picture.width,
                   picture.height, blend);
    }

private:
    HDC target_;
    int width_;
    UniqueBitmap bitmap_;
    MemoryDc dc_;
    std::uint32_t* bits_ = nullptr;
    // Declared last so that it is destroyed first, before the DC and the bitmap it was built from.
    std::optional<SelectInDc> select_;
};

} // namespace

HWND TTilePreview::Create(HWND parent, int id, const RECT& rect) {
    return ControlWindow::Create(std::make_unique<TTilePreview>(), kClassName, parent, id, rect,
                                 WS_VISIBLE | WS_TABSTOP | WS_VSCROLL, WS_EX_CLIENTEDGE);
}

void TTilePreview::SetContent(PreviewContent content) {
    content_ = std::move(content);
    pictures_.Reset(content_);
    if (Handle())
        KillTimer(Handle(), kNearTilesTimer);
    scrollY_ = 0;
    focus_ = 0;
    status_.clear();
    Relayout();
    Invalidate();
}

void TTilePreview::Clear() {
    SetContent(PreviewContent{});
}

void TTilePreview::SetStretchPicture(bool on) {
    stretch_ = on;
    Invalidate();
}

void TTilePreview::ClickTile(int number) {
    auto& tiles = content_.tiles;
    if (number < 0 || number >= static_cast<int>(tiles.size()))
        return;
    // With single choice, clicking a marked tile leaves it marked; otherwise a second click
    // unmarks it.
    if (singleChoice_) {
        for (PreviewTile& tile : tiles)
            tile.marked = false;
        tiles[static_cast<std::size_t>(number)].marked = true;
    } else {
        tiles[static_cast<std::size_t>(number)].marked = !tiles[static_cast<std::size_t>(number)].marked;
    }
    const PreviewTile& tile = tiles[static_cast<std::size_t>(number)];
    status_ = TileStatusText(number, static_cast<int>(tiles.size()), tile.info);
    focus_ = number;
    Invalidate();
    // SendMessageW returns only after the parent has handled the click, so marks, status and focus
    // are set beforehand for the parent to read. The handler may also replace the content, so no
    // tile reference may be used after this call.
    if (HWND parent = GetParent(Handle()))
        SendMessageW(parent, WM_COMMAND,
                     MAKEWPARAM(static_cast<WORD>(GetDlgCtrlID(Handle())), kPreviewTileClicked),
                     reinterpret_cast<LPARAM>(Handle()));
}

std::vector<bool> TTilePreview::MarkedTiles() const {
    std::vector<bool> marked;
    marked.reserve(content_.tiles.size());
    for (const PreviewTile& tile : content_.tiles)
        marked.push_back(tile.marked);
    return marked;
}

int TTilePreview::MarkedIcon() const {
    for (const PreviewTile& tile : content_.tiles)
        if (tile.marked)
            return tile.icon;
    return 0;
}

void TTilePreview::Paint(HDC dc, const RECT& client) {
    FillRect(dc, &client, GetSysColorBrush(COLOR_WINDOW));
    if (content_.picture) {
        const SIZE size = BitmapSize(content_.picture.get());
        RECT area = client;
        if (!stretch_) {
            const int left = std::max(0L, (client.right - size.cx) / 2);
            const int top = std::max(0L, (client.bottom - size.cy) / 2);
            area = RECT{left, top, left + size.cx, top + size.cy};
        }
        BitmapCanvas source(content_.picture.get());
        SetStretchBltMode(dc, HALFTONE);
        StretchBlt(dc, area.left, area.top, area.right - area.left, area.bottom - area.top, source.Dc(), 0, 0,
                   size.cx, size.cy, SRCCOPY);
        return;
    }
    auto visible = [&](const PreviewTile& tile) {
        const RECT rect = ToWindowRect(tile.box, scrollY_);
        return !(rect.bottom < client.top || rect.top > client.bottom);
    };
    Extent largest;
    for (const PreviewTile& tile : content_.tiles)
        if (!tile.source.Empty() && visible(tile)) {
            largest.width = std::max(largest.width, tile.shown.width);
            largest.height = std::max(largest.height, tile.shown.height);
        }
    pictures_.BeginView();
    PictureStamp stamp(dc, largest);
    for (std::size_t i = 0; i < content_.tiles.size(); ++i) {
        const PreviewTile& tile = content_.tiles[i];
        if (!visible(tile))
            continue;
        const RECT rect = ToWindowRect(tile.box, scrollY_);
        DrawFrame(dc, rect, tile.marked ? ShapeKind::caDepressed : ShapeKind::caClear);
        if (const auto picture = pictures_.Picture(tile)) {
            Box where = tile.kind == TileKind::Icon ? IconPictureBox(tile.box)
                                                    : ImagePictureBox(tile.box, tile.shown);
            where.top -= scrollY_;
            stamp.Draw(*picture, where);
        }
        if (static_cast<int>(i) == focus_ && GetFocus() == Handle()) {
            RECT focus = rect;
            InflateRect(&focus, 2, 2);
            DrawFocusRect(dc, &focus);
        }
    }
    pictures_.CloseFile();
    if (Handle() && !NearTilesToDecode().empty())
        SetTimer(Handle(), kNearTilesTimer, kNearTilesInterval, nullptr);
}

std::vector<std::size_t> TTilePreview::NearTilesToDecode() const {
    // A screen below the view, then a screen above it: where a scroll goes next.
    const int height = std::max(ClientHeight(), 0);
    const int bands[][2] = {{scrollY_ + height, scrollY_ + 2 * height}, {scrollY_ - height, scrollY_}};
    std::vector<std::size_t> ahead;
    std::vector<bool> taken(content_.tiles.size(), false);
    for (const auto& band : bands)
        for (std::size_t i = 0; i < content_.tiles.size(); ++i) {
            const PreviewTile& tile = content_.tiles[i];
            const bool inBand = tile.box.Bottom() > band[0] && tile.box.top < band[1];
            const bool inView = tile.box.Bottom() > scrollY_ && tile.box.top < scrollY_ + height;
            if (inBand && !inView && !taken[i] && !pictures_.Known(tile)) {
                taken[i] = true;
                ahead.push_back(i);
            }
        }
    return ahead;
}

void TTilePreview::DecodeNearTiles() {
    LARGE_INTEGER frequency, start, now;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&start);
    bool more = false;
    for (std::size_t i : NearTilesToDecode()) {
        const PreviewTile& tile = content_.tiles[i];
        if (!pictures_.RoomFor(tile))
            break; // the budget holds the view and no more
        QueryPerformanceCounter(&now);
        const double elapsed = static_cast<double>(now.QuadPart - start.QuadPart) / frequency.QuadPart;
        if (elapsed > kNearTilesSliceSeconds || HIWORD(GetQueueStatus(QS_INPUT)) != 0) {
            more = true;
            break;
        }
        pictures_.Picture(tile);
    }
    pictures_.CloseFile();
    if (!more)
        KillTimer(Handle(), kNearTilesTimer);
}

int TTilePreview::HitTest(POINT point) const {
    for (std::size_t i = 0; i < content_.tiles.size(); ++i) {
        const RECT rect = ToWindowRect(content_.tiles[i].box, scrollY_);
        // PtInRect leaves out the right and bottom edges: a tile from 10 to 42 is hit at 41 but
        // not at 42.
        if (PtInRect(&rect, point))
            return static_cast<int>(i);
    }
    return -1;
}

int TTilePreview::ClientHeight() const {
    RECT client{};
    GetClientRect(Handle(), &client);
    return client.bottom;
}

void TTilePreview::Relayout() {
    if (!Handle())
        return;
    // The window's outer width does not change when a scroll bar comes or goes, unlike the client
    // width. The tiles must be placed before UpdateScrollBar, which measures their boxes.
    RECT window{};
    GetWindowRect(Handle(), &window);
    LayOutPreview(content_, window.right - window.left);
    UpdateScrollBar();
}

void TTilePreview::UpdateScrollBar() {
    SCROLLINFO info{};
    info.cbSize = sizeof(info);
    // SIF_DISABLENOSCROLL greys the bar out when everything fits instead of removing it, so the
    // client width stays the same.
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL;
    info.nMin = 0;
    info.nMax = TilesHeight([this] {
                    std::vector<Box> boxes;
                    for (const PreviewTile& tile : content_.tiles)
                        boxes.push_back(tile.box);
                    return boxes;
                }()) +
                kTileMargin;
    info.nPage = static_cast<UINT>(std::max(ClientHeight(), 0));
    // Windows counts nMax as part of the range, so the last position is nMax - nPage + 1: 301 for
    // a maximum of 500 and a page of 200. When the tiles fit, the outer max gives 0. Clamping here
    // also pulls the view back after the panel grows taller.
    scrollY_ = std::clamp(scrollY_, 0, std::max(0, info.nMax - static_cast<int>(info.nPage) + 1));
    info.nPos = scrollY_;
    SetScrollInfo(Handle(), SB_VERT, &info, TRUE);
}

// Takes any offset and clamps it, so callers needn't check theirs. The range and page come from
// the scroll bar itself, so UpdateScrollBar must have run since the last layout.
void TTilePreview::ScrollTo(int y) {
    SCROLLINFO info{};
    info.cbSize = sizeof(info);
    info.fMask = SIF_RANGE | SIF_PAGE;
    GetScrollInfo(Handle(), SB_VERT, &info);
    scrollY_ = std::clamp(y, 0, std::max(0, info.nMax - static_cast<int>(info.nPage) + 1));
    SetScrollPos(Handle(), SB_VERT, scrollY_, TRUE);
    Invalidate();
}

void TTilePreview::MoveFocus(int number) {
    if (content_.tiles.empty())
        return;
    focus_ = std::clamp(number, 0, static_cast<int>(content_.tiles.size()) - 1);
    const Box& box = content_.tiles[static_cast<std::size_t>(focus_)].box;
    // Scrolls just far enough to show the tile and its margin: in a view 200 high at offset 0, a
    // tile ending at 300 moves the offset to 100 plus the margin. A negative target for the first
    // row becomes 0 in ScrollTo.
    if (box.top - kTileMargin < scrollY_)
        ScrollTo(box.top - kTileMargin);
    else if (box.Bottom() + kTileMargin > scrollY_ + ClientHeight())
        ScrollTo(box.Bottom() + kTileMargin - ClientHeight());
    // Needed when the tile was already in view and ScrollTo did not run.
    Invalidate();
}

LRESULT TTilePreview::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_SIZE:
        Relayout();
        Invalidate();
        return 0;
    case WM_TIMER:
        if (wParam != kNearTilesTimer)
            return ControlWindow::HandleMessage(message, wParam, lParam);
        DecodeNearTiles();
        return 0;
    case WM_GETDLGCODE:
        return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        Invalidate();
        return 0;
    case WM_LBUTTONDOWN: {
        SetFocus(Handle());
        const int hit =
            HitTest(POINT{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))});
        if (hit >= 0)
            ClickTile(hit);
        return 0;
    }
    case WM_KEYDOWN: {
        if (content_.tiles.empty())
            return 0;
        const Box& here = content_.tiles[static_cast<std::size_t>(focus_)].box;
        switch (wParam) {
        case VK_LEFT:
            MoveFocus(focus_ - 1);
            break;
        case VK_RIGHT:
            MoveFocus(focus_ + 1);
            break;
        case VK_HOME:
            MoveFocus(0);
            break;
        case VK_END:
            MoveFocus(static_cast<int>(content_.tiles.size()) - 1);
            break;
        case VK_UP:
        case VK_DOWN: {
            // The nearest tile of the row above or below, by its left edge.
            const bool down = wParam == VK_DOWN;
            int best = -1;
            for (int i = 0; i < static_cast<int>(content_.tiles.size()); ++i) {
                const Box& box = content_.tiles[static_cast<std::size_t>(i)].box;
                if (down ? box.top <= here.top : box.top >= here.top)
                    continue;
                if (best < 0) {
                    best = i;
                    continue;
                }
                const Box& current = content_.tiles[static_cast<std::size_t>(best)].box;
                const bool closerRow = down ? box.top < current.top : box.top > current.top;
                const bool sameRow = box.top == current.top;
                if (closerRow ||
                    (sameRow && std::abs(box.left - here.left) < std::abs(current.left - here.left)))
                    best = i;
            }
            if (best >= 0)
                MoveFocus(best);
            break;
        }
        default:
            break;
        }
        return 0;
    }
    case WM_CHAR:
        if (wParam == L' ')
            ClickTile(focus_);
        return 0;
    case WM_VSCROLL: {
        SCROLLINFO info{};
        info.cbSize = sizeof(info);
        info.fMask = SIF_ALL;
        GetScrollInfo(Handle(), SB_VERT, &info);
        int y = scrollY_;
        switch (LOWORD(wParam)) {
        case SB_LINEUP:
            y -= kIconTileStep;
            break;
        case SB_LINEDOWN:
            y += kIconTileStep;
            break;
        case SB_PAGEUP:
            y -= static_cast<int>(info.nPage);
            break;
        case SB_PAGEDOWN:
            y += static_cast<int>(info.nPage);
            break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION:
            y = info.nTrackPos;
            break;
        case SB_TOP:
            y = 0;
            break;
        case SB_BOTTOM:
            y = info.nMax;
            break;
        default:
            break;
        }
        ScrollTo(y);
        return 0;
    }
    case WM_MOUSEWHEEL:
        ScrollTo(scrollY_ - GET_WHEEL_DELTA_WPARAM(wParam) / WHEEL_DELTA * kWheelStep);
        return 0;
    case kPreviewGetTileCount:
        return static_cast<LRESULT>(content_.tiles.size());
    case kPreviewGetTileRect: {
        if (wParam >= content_.tiles.size() || lParam == 0)
            return FALSE;
        *reinterpret_cast<RECT*>(lParam) = ToWindowRect(content_.tiles[wParam].box, scrollY_);
        return TRUE;
    }
    case kPreviewIsMarked:
        return wParam < content_.tiles.size() && content_.tiles[wParam].marked ? 1 : 0;
    default:
        return ControlWindow::HandleMessage(message, wParam, lParam);
    }
}

} // namespace lv
