// The parts of applying a look that need no window: the look's files unpacked into its
// folder, and the items the pages write at once rather than at the commit (folder, drive
// and favorite icons, the theme's values). Every write goes through the journal, so "Undo
// All Changes…" puts it back. The icon pages' items and the settings pages' choices go
// through the main window's pages and the commit (app/).
#pragma once

#include "base/WindowsVersion.h"
#include "looks/LookOpening.h"

#include <functional>
#include <string>
#include <vector>

namespace lv {

// What "Undo All Changes…" calls the look's own files.
std::wstring LookFilesGroup(const Look& look);

// Makes the look's folder and writes its files into it. failed: the files that could not be
// written; false when any could not (nothing of the look should be applied then: its values
// would name files that are not there).
bool UnpackLookFiles(const LookPlan& plan, std::vector<std::wstring>& failed);

struct ImmediateItemsSetting {
    WindowsVersionFlags version;
    std::wstring favoritesFolder;
    // The shell's icons reloaded (a drive root's icon on Windows 95 to Me needs it); may be
    // empty.
    std::function<void()> refreshShellIcons;
};

// Writes the folder, drive and favorite icons and the theme's values among items, as their
// pages do. failed: the titles of the items that could not be written.
void ApplyImmediateItems(const Look& look, const std::vector<const PlannedItem*>& items,
                         const ImmediateItemsSetting& setting, std::vector<std::wstring>& failed);

// Whether the item is written at once (above) rather than by the pages and the commit.
bool IsImmediateItem(const LookItem& item);

} // namespace lv
