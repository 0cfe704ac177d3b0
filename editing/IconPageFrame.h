// The layout shared by every page with an item list (pages 1 to 10): the list at 12,10,
// the banner and the four buttons "Change Icon", "Extract Icon", "Restore Default" and
// "&Undo" (hidden on the two browsing pages).
#pragma once

#include "controls/ControlSet.h"

namespace lv {

void CreateIconPageFrame(ControlSet& controls, HWND page, int number, ControlKind listKind, HFONT font);
// The frame without its list, for a page that puts a list of its own there.
void CreateIconPageButtons(ControlSet& controls, HWND page, int number, HFONT font);

// The four buttons are shared by those ten pages: the main window sends each press to the
// object of the page shown.
class IconButtonsPage {
public:
    virtual ~IconButtonsPage() = default;
    virtual void ChangeIconClick() = 0;
    virtual void ExtractIconClick() = 0;
    virtual void RestoreDefaultClick() = 0;
    virtual void UndoClick() = 0;
};

} // namespace lv
