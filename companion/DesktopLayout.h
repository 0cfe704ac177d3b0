// Desktop layouts that follow the display: where each icon stands, relative to the screen
// it stands on, and how a saved layout is put back onto the desktop as it is now. Pure
// logic, in the desktop list view's own coordinates; the screens are the display set-up's
// monitors, in the set-up's order.
#pragma once

#include "companion/DesktopGrid.h"
#include "companion/PositionSlots.h"

#include <string>
#include <vector>

namespace lvcompanion {

// One icon of a layout: its label, the screen it stands on (its index in the set-up) and
// its position from that screen's top-left corner. Relative to its screen, the layout of a
// laptop's own screen stays right when another monitor joins on its left or above.
struct LayoutPlace {
    std::wstring label;
    int screen = 0;
    int x = 0;
    int y = 0;
    bool operator==(const LayoutPlace&) const = default;
};
using DesktopLayout = std::vector<LayoutPlace>;

// The layout of the items as they stand, in row order. An icon belongs to the screen its box's
// centre is on; one on no screen to the nearest screen.
DesktopLayout LayoutOf(const std::vector<PlacedItem>& items, const std::vector<Screen>& screens,
                       CellSize cell);

// The moves that put a saved layout back onto the items as they stand now. Icons are matched
// by label, and where labels repeat by their order (as the saved arrangements are). An icon
// whose saved place is on a screen goes there. One whose place is now off every screen goes
// to the free cell nearest that place; an icon the layout does not hold goes to the first
// free cell; neither ever lands on another icon, and stays where it is when no cell is free.
// Saved places of icons no longer there are skipped. Only icons that change place move.
std::vector<ItemMove> PlanPutBack(const DesktopLayout& layout, const std::vector<PlacedItem>& items,
                                  const std::vector<Screen>& screens, CellSize cell);

// The items with the moves made.
std::vector<PlacedItem> AfterMoves(std::vector<PlacedItem> items, const std::vector<ItemMove>& moves);

// Whether the icons moved between two readings as a re-packing moves them (each icon its own
// way), rather than as the user drags one icon or a selection of them (all alike, within one
// cell where the grid snaps them). Icons that came or went meanwhile do not count.
bool RepackedByOthers(const std::vector<PlacedItem>& before, const std::vector<PlacedItem>& now,
                      CellSize cell);

// Whether two readings hold the same icons at the same places, in the same order.
bool SamePlaces(const std::vector<PlacedItem>& a, const std::vector<PlacedItem>& b);

} // namespace lvcompanion
