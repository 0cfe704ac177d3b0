// Stand-in for the icon catalogue and the commit of held changes, until they are part of
// the program: the icon pages stay empty, rows are drawn blank and nothing is written.
#include "app/IconPageHooks.h"
#include "app/MainForm.h"

namespace lv {

void DiscoverCurrentIcons(TMainForm&) {}

void DrawIconRow(TMainForm&, int, const DRAWITEMSTRUCT& item) {
    // The list control has chosen the brush for the row's state.
    FillRect(item.hDC, &item.rcItem, reinterpret_cast<HBRUSH>(GetCurrentObject(item.hDC, OBJ_BRUSH)));
}

void FreeIconEntries(TMainForm&) {}

void CommitChanges(TMainForm&, bool) {}

} // namespace lv
