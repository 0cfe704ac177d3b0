// The shell's desktop as the layouts see it: its icons and their grid, and the monitors of
// the display set-up in the list view's own coordinates, read from outside the shell with
// messages that have a time limit (companion/DesktopItems.h).
#pragma once

#include "companion/DesktopLayout.h"

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

namespace lv {

struct DesktopReading {
    HWND listView = nullptr;
    std::wstring setup;                       // the set-up's text (DisplaySetup.h), read after the icons
    std::vector<lvcompanion::Screen> screens; // in the set-up's order
    lvcompanion::CellSize cell;
    std::vector<lvcompanion::PlacedItem> items; // in row order
};

// The desktop now: each icon's label and position read once. Nullopt when the shell shows
// no desktop list view or it does not answer in time.
std::optional<DesktopReading> ReadDesktop();

// The text of the set-up in force, without a message to the shell.
std::wstring CurrentSetupText();

// Puts the layout back onto the desktop as read, with the batched moves; the reading's
// icons then stand where they were moved. Nothing more is read.
void PutLayoutBack(const lvcompanion::DesktopLayout& layout, DesktopReading& reading);

} // namespace lv
