// Where the icon catalogue plugs into the main window: discovery of the icons in force,
// the drawing of one row of an icon page's list, and the release of the entries.
#pragma once

#include <windows.h>

namespace lv {

class TMainForm;

// Fills the eight icon pages: one empty row per entry in each page's list
// (TMainForm::AddIconRow), honouring the "/a" and "/r" switches and "LoadFaster".
void DiscoverCurrentIcons(TMainForm& form);
// Draws row item.itemID of icon page `page` (1 to 8). The surface arrives with the list's
// colours for the row's state already chosen.
void DrawIconRow(TMainForm& form, int page, const DRAWITEMSTRUCT& item);
// Frees every page's entries (at close).
void FreeIconEntries(TMainForm& form);

} // namespace lv

namespace lv {

// Writes every page that holds changes to its registry homes, in page order, and with
// refreshAfter makes the shell reload its icons.
void CommitChanges(TMainForm& form, bool refreshAfter);

} // namespace lv
