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

void MoveDesktopItems(HWND listView, const std::vector<ItemMove>& moves) {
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
