/*
 * Lays out the controls that the list pages have in common, at fixed positions on the page's
 * panel. CreateIconPageFrame makes the list and then calls CreateIconPageButtons for the banner
 * and buttons, which a page with its own list can call alone. Control ids are computed from page
 * number and role, so the number passed must be that of the page.
 */
#include "editing/IconPageFrame.h"

#include "base/ControlIds.h"

namespace lv {

void CreateIconPageFrame(ControlSet& controls, HWND page, int number, ControlKind listKind, HFONT font) {
    const ControlSpec list{.id = ctl::IconPageControl(number, ctl::IconPageRole::List),
                           .kind = listKind,
                           .x = 12,
                           .y = 10,
                           .w = 277,
                           .h = 418};
    controls.Create(page, list, font);
    CreateIconPageButtons(controls, page, number, font);
}

void CreateIconPageButtons(ControlSet& controls, HWND page, int number, HFONT font) {
    using ctl::IconPageControl;
    using ctl::IconPageRole;
    // The four buttons are 25 high and start 28 apart (316, 344, 372, 400), which leaves gaps of
    // 3. Undo is created on pages 9 and 10 too, but hidden, so its id exists there as well.
    const ControlSpec specs[] = {
        {.id = IconPageControl(number, IconPageRole::Banner),
         .kind = ControlKind::Picture,
         .x = 320,
         .y = 16,
         .w = 133,
         .h = 53},
        {.id = IconPageControl(number, IconPageRole::Change),
         .kind = ControlKind::Button,
         .caption = L"Change Icon",
         .x = 316,
         .y = 316,
         .w = 140,
         .h = 25},
        {.id = IconPageControl(number, IconPageRole::Extract),
         .kind = ControlKind::Button,
         .caption = L"Extract Icon",
         .x = 316,
         .y = 344,
         .w = 140,
         .h = 25},
        {.id = IconPageControl(number, IconPageRole::Restore),
         .kind = ControlKind::Button,
         .caption = L"Restore Default",
         .x = 316,
         .y = 372,
         .w = 140,
         .h = 25},
        {.id = IconPageControl(number, IconPageRole::Undo),
         .kind = ControlKind::Button,
         .caption = L"&Undo",
         .x = 316,
         .y = 400,
         .w = 140,
         .h = 25,
         .hidden = number >= 9},
    };
    controls.CreateAll(page, specs, font);
}

} // namespace lv
