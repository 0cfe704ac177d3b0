#include "companion/DesktopItems.h"

#include "companion/RemoteBuffer.h"
#include "companion/ShellWindows.h"

#include <commctrl.h>

#include <cstddef>

namespace lvcompanion {

namespace {

constexpr int kMaxLabel = 260;

// The layout of the block placed in the shell's process for one item at a time.
struct ItemBlock {
    LVITEMW item;
    POINT position;
    wchar_t text[kMaxLabel];
};

} // namespace

std::optional<std::vector<PlacedItem>> ReadDesktopItems(HWND listView) {
    LRESULT count = 0;
    if (!SendToShell(listView, LVM_GETITEMCOUNT, 0, 0, &count) || count < 0)
        return std::nullopt;
    RemoteBuffer block(listView, sizeof(ItemBlock));
    if (!block)
        return std::nullopt;
    std::vector<PlacedItem> items;
    for (int i = 0; i < int(count); ++i) {
        LVITEMW item{};
        item.mask = LVIF_TEXT;
        item.iItem = i;
        item.pszText = reinterpret_cast<wchar_t*>(block.Address(offsetof(ItemBlock, text)));
        item.cchTextMax = kMaxLabel;
        wchar_t text[kMaxLabel] = {};
        POINT position{};
        LRESULT length = 0;
        // The W message explicitly: the A form garbles labels outside the ANSI page.
        if (!block.Write(0, &item, sizeof(item)) ||
            !block.Send(listView, LVM_GETITEMTEXTW, WPARAM(i), 0, &length) ||
            !block.Send(listView, LVM_GETITEMPOSITION, WPARAM(i), offsetof(ItemBlock, position)) ||
            !block.Read(offsetof(ItemBlock, text), text, sizeof(text)) ||
            !block.Read(offsetof(ItemBlock, position), &position, sizeof(position)))
            return std::nullopt;
        text[kMaxLabel - 1] = 0;
        items.push_back({text, int(position.x), int(position.y)});
    }
    return items;
}

std::optional<int> ReadItemCount(HWND listView) {
    LRESULT count = 0;
    if (!SendToShell(listView, LVM_GETITEMCOUNT, 0, 0, &count) || count < 0)
        return std::nullopt;
    return int(count);
}

std::optional<std::vector<Point>> ReadItemPositions(HWND listView, const std::vector<int>& rows) {
    if (rows.empty())
        return std::vector<Point>{};
    RemoteBuffer block(listView, rows.size() * sizeof(POINT));
    if (!block)
        return std::nullopt;
    for (std::size_t k = 0; k < rows.size(); ++k)
        if (!block.Send(listView, LVM_GETITEMPOSITION, WPARAM(rows[k]), k * sizeof(POINT)))
            return std::nullopt;
    std::vector<POINT> points(rows.size());
    if (!block.Read(0, points.data(), points.size() * sizeof(POINT)))
        return std::nullopt;
    std::vector<Point> positions;
    for (const POINT& p : points)
        positions.push_back({int(p.x), int(p.y)});
    return positions;
}

namespace {

// The list view stops drawing while the icons move, and draws once when they have: it redraws
// and re-measures itself at every single move otherwise (under Wine 14 ms an icon, seven
// seconds for 500 of them; 0.25 s for all 500 without). Drawing always comes back: when the
// shell does not take the message in time, it is posted, and handled once the shell is free.
class DrawingPaused {
public:
    explicit DrawingPaused(HWND listView) : listView_(listView) {
        paused_ = SendToShell(listView_, WM_SETREDRAW, FALSE, 0);
    }
    DrawingPaused(const DrawingPaused&) = delete;
    DrawingPaused& operator=(const DrawingPaused&) = delete;
    ~DrawingPaused() {
        if (!paused_)
            return;
        if (!SendToShell(listView_, WM_SETREDRAW, TRUE, 0))
            PostMessageW(listView_, WM_SETREDRAW, TRUE, 0);
        RedrawWindow(listView_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    }
    explicit operator bool() const { return paused_; }

private:
    HWND listView_;
    bool paused_ = false;
};

} // namespace

void MoveDesktopItems(HWND listView, const std::vector<ItemMove>& moves) {
    if (moves.empty())
        return;
    DrawingPaused paused(listView);
    if (!paused)
        return;
    for (const ItemMove& move : moves) {
        // LVM_SETITEMPOSITION carries the point in lParam itself: no buffer needed.
        LPARAM point = MAKELPARAM(WORD(short(move.x)), WORD(short(move.y)));
        if (!SendToShell(listView, LVM_SETITEMPOSITION, WPARAM(move.index), point))
            return;
    }
}

std::optional<CellSize> ReadItemSpacing(HWND listView) {
    LRESULT spacing = 0;
    // The icon view's spacing (wParam FALSE), both halves in the result: no buffer needed.
    if (!SendToShell(listView, LVM_GETITEMSPACING, FALSE, 0, &spacing))
        return std::nullopt;
    return CellSize{int(LOWORD(DWORD_PTR(spacing))), int(HIWORD(DWORD_PTR(spacing)))};
}

} // namespace lvcompanion
