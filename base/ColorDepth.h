// How many colours the display shows.
#pragma once

#include <windows.h>

namespace lv {

// Colours the display of the window shows (the whole screen for none): 2 to the power
// bits per pixel x planes up to 8 bits, else 16777216.
long ScreenColorCount(HWND window = nullptr);
long ColorCountForBits(int bits);

} // namespace lv
