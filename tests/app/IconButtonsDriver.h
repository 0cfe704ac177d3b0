// The four item buttons of a page of the real program, pressed from outside, the picture
// dialog that "Change Icon" opens, answered as a user answers it, and the rows of the two
// folder lists pressed.
#pragma once

#include "ProgramDriver.h"
#include "base/ControlIds.h"

#include <string>

namespace lvtest {

// "Change Icon" pressed, and in the picture dialog the file of the icon folder chosen with
// the tile marked (none when negative). Returns once the program has handled the press.
void ChangeIcon(ProgramRun& run, HWND main, int page, const std::wstring& fileName, int tile);
void PressButton(HWND main, int page, lv::ctl::IconPageRole role);

// The folder lists of the Directories and Internet Favorites pages: the row whose entry
// names path (compared without regard to case; -1 when none does), and a press on a row,
// scrolled into view first, that waits until the status line shows status.
int ListRowOf(HWND list, const std::wstring& path, bool tree);
std::wstring ListItemText(HWND list, int row);
void PressRow(HWND list, int row, HWND statusLine, const std::wstring& status);

} // namespace lvtest
