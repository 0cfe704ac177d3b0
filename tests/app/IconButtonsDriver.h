// The four item buttons of a page of the real program, pressed from outside, and the
// picture dialog that "Change Icon" opens, answered as a user answers it.
#pragma once

#include "ProgramDriver.h"
#include "base/ControlIds.h"

#include <string>

namespace lvtest {

// "Change Icon" pressed, and in the picture dialog the file of the icon folder chosen with
// the tile marked (none when negative). Returns once the program has handled the press.
void ChangeIcon(ProgramRun& run, HWND main, int page, const std::wstring& fileName, int tile);
void PressButton(HWND main, int page, lv::ctl::IconPageRole role);

} // namespace lvtest
