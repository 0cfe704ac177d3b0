// Saved desktop arrangements, matched back onto the desktop by label: pure logic.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace lvcompanion {

struct PlacedItem {
    std::wstring label;
    int x = 0;
    int y = 0;
};

struct ItemMove {
    int index = 0; // row of the desktop list view
    int x = 0;
    int y = 0;
    bool operator==(const ItemMove&) const = default;
};

// Slots 0 to 11: 0 before the last restore, 1 to 10 the arrangements, 11 scratch.
constexpr int kFirstSlot = 0;
constexpr int kLastSlot = 11;
inline bool IsValidSlot(int slot) {
    return slot >= kFirstSlot && slot <= kLastSlot;
}

// Which saved entry each current label takes: the n-th item with a label takes the n-th
// saved entry of that label; -1 for an item whose label has no saved entry left.
std::vector<int> MatchLabels(const std::vector<std::wstring>& savedLabels,
                             const std::vector<std::wstring>& currentLabels);

// Where each item of the current desktop goes: the n-th item with a label takes the
// n-th saved position of that label. Items the arrangement does not know stay put.
std::vector<ItemMove> MatchSavedPositions(const std::vector<PlacedItem>& saved,
                                          const std::vector<std::wstring>& currentLabels);

// A decimal number with an optional minus sign and nothing else, within int; nullopt for
// anything else.
std::optional<int> ParseDecimal(const std::wstring& text);

// "x,y" in decimal, and back; nullopt for anything else.
std::wstring FormatPosition(int x, int y);
std::optional<PlacedItem> ParsePosition(const std::wstring& text);

} // namespace lvcompanion
