// The desktop list view's items read and moved from outside the shell's process.
#pragma once

#include "companion/DesktopGrid.h"
#include "companion/PositionSlots.h"

#include <windows.h>

#include <optional>
#include <vector>

namespace lvcompanion {

// Every item's label and position, in row order; nullopt when the list view cannot be
// read (gone, hung, or its process closed to us).
std::optional<std::vector<PlacedItem>> ReadDesktopItems(HWND listView);

// The number of items; nullopt when the list view does not answer.
std::optional<int> ReadItemCount(HWND listView);
// The positions of the rows given, one message each into one block read at once: a look at a
// few icons costs that few messages. Nullopt when the list view cannot be read.
std::optional<std::vector<Point>> ReadItemPositions(HWND listView, const std::vector<int>& rows);

// Moves the items in one batch: the list view's drawing paused, one message per item that
// carries its position, then one redraw. Stops at the first message the list view does not
// answer; its drawing comes back all the same.
void MoveDesktopItems(HWND listView, const std::vector<ItemMove>& moves);

// The list view's icon spacing: the size of a cell of its grid. Nullopt when it does not
// answer.
std::optional<CellSize> ReadItemSpacing(HWND listView);

} // namespace lvcompanion
