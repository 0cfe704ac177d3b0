// The Start button's font as the settings store keeps it for the companion library: size in
// points and the style as a sum of flags. Pure logic, no window code.
#pragma once

#include <windows.h>

namespace lv {

// Bold 1, italic 2, underline 4, strike-out 8.
int FontStyleFlags(const LOGFONTW& font);

// The size in points of a font height in logical units on a screen of that many pixels per
// inch, rounded to the nearest point.
int FontPointSize(LONG height, int pixelsPerInch);
// The height that gives a size in points (a character height, so negative).
LONG FontHeightForPoints(int points, int pixelsPerInch);

} // namespace lv
