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

// Moves the items, each with one message that carries its position; stops at the first
// message the list view does not answer.
void MoveDesktopItems(HWND listView, const std::vector<ItemMove>& moves);

// The list view's icon spacing: the size of a cell of its grid. Nullopt when it does not
// answer.
std::optional<CellSize> ReadItemSpacing(HWND listView);

} // namespace lvcompanion
