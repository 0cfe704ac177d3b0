// The four item buttons of a page of the real program, pressed from outside, the picture
// dialog that "Change Icon" opens, answered as a user answers it, and the rows of the two
// folder lists pressed.
#pragma once

#include "ProgramDriver.h"
#include "base/ControlIds.h"

#include <string>
#include <vector>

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

// A folder's icon changed on the Directories page: the page, made now, opens at the last of
// folders (the stored "Directory"); the drive and each of folders (with its final
// backslash) are pressed in turn, then "Change Icon" as above.
void ChangeFolderIcon(ProgramRun& run, HWND main, const std::vector<std::wstring>& folders,
                      const std::wstring& fileName, int tile);
// A favorite's icon changed on the Internet Favorites page: its row pressed, then "Change Icon".
void ChangeFavoriteIcon(ProgramRun& run, HWND main, const std::wstring& favorite,
                        const std::wstring& fileName, int tile);

} // namespace lvtest
