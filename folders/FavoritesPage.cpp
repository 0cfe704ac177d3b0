// The "Internet Favorites" page (page 10): the favorites list and its status line.
#include "base/ControlIds.h"
#include "app/IconPageFrame.h"
#include "app/MainForm.h"

namespace lv {

void TMainForm::CreateFavoritesPage() {
    HFONT font = font_.get();
    // The file tree list is a plain list box until the tree control takes its place.
    CreateIconPageFrame(controls_, Page(10), 10, ControlKind::ListBox, font);
    const ControlSpec specs[] = {
        {.id = ctl::spSkinStdLabel5, .kind = ControlKind::Label, .x = 11, .y = 430, .w = 446, .h = 25},
    };
    controls_.CreateAll(Page(10), specs, font);
    controls_.OnChange(ctl::tspskintreefilelist2, [this] { FavoritesListClick(); });
}

// Selecting a favorite comes with the file tree list.
void TMainForm::FavoritesListClick() {}

} // namespace lv
