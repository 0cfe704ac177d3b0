// The common dialogs of "comdlg32.dll" (file open and save, colour, font). The library is loaded
// when a dialog is first asked for, not with the program: few starts show one, and
// loading it is part of every start's cost before the window can show.
#pragma once

#include <windows.h>

#include <commdlg.h>

namespace lv {

// As the API's functions of the same names; FALSE also when the library is missing.
BOOL ShowOpenFileNameDialog(OPENFILENAMEW& dialog);
BOOL ShowSaveFileNameDialog(OPENFILENAMEW& dialog);
BOOL ShowChooseColorDialog(CHOOSECOLORW& dialog);
BOOL ShowChooseFontDialog(CHOOSEFONTW& dialog);

} // namespace lv
