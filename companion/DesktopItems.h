// The desktop list view's items read and moved from outside the shell's process.
#pragma once

#include "companion/PositionSlots.h"

#include <windows.h>

#include <optional>
#include <vector>

namespace lvcompanion {

// Every item's label and position, in row order; nullopt when the list view cannot be
// read (gone, hung, or its process closed to us).
std::optional<std::vector<PlacedItem>> ReadDesktopItems(HWND listView);

// Moves the items; stops at the first message the list view does not answer.
void MoveDesktopItems(HWND listView, const std::vector<ItemMove>& moves);

} // namespace lvcompanion
