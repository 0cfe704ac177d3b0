// The "Directories" page (page 9): the folder tree, its status line and two notes.
#include "base/ControlIds.h"
#include "app/IconPageFrame.h"
#include "app/MainForm.h"

namespace lv {

namespace {

constexpr wchar_t kDesktopUpdateNote[] =
    L"In order to change the Icon associated with the selected directory you must be using the Windows "
    L"active "
    L"desktop update feature. You must also have at least \"Win98\",  \"Win95+IE4\", or \"NT4+IE4\".";
constexpr wchar_t kDriveRestartNote[] =
    L"Note: If you change the drive icon you will need to restart your computer before the change takes "
    L"effect.";

} // namespace

void TMainForm::CreateDirectoriesPage() {
    HFONT font = font_.get();
    // The file tree list is a plain list box until the tree control takes its place.
    CreateIconPageFrame(controls_, Page(9), 9, ControlKind::ListBox, font);
    const ControlSpec specs[] = {
        {.id = ctl::spSkinStdLabel6, .kind = ControlKind::Label, .x = 12, .y = 430, .w = 445, .h = 15},
        {.id = ctl::spSkinStdLabel7,
         .kind = ControlKind::WrapLabel,
         .caption = kDesktopUpdateNote,
         .x = 296,
         .y = 80,
         .w = 172,
         .h = 115},
        {.id = ctl::spSkinStdLabel8,
         .kind = ControlKind::WrapLabel,
         .caption = kDriveRestartNote,
         .x = 296,
         .y = 205,
         .w = 172,
         .h = 85},
    };
    controls_.CreateAll(Page(9), specs, font);
    controls_.OnChange(ctl::tspskintreefilelist1, [this] { DirectoriesListClick(); });
}

// Browsing and the status line come with the file tree list.
void TMainForm::DirectoriesListClick() {}

} // namespace lv
