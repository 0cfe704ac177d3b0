// A desktop layout as the text the program stores: one line per icon, "screen,x,y,label".
// The label comes last, so that commas in it need nothing; a backslash and the two line
// breaks are written "\\", "\n" and "\r", since labels may hold any character but the
// terminating zero. Pure logic, written to be fuzzed.
#pragma once

#include "companion/DesktopLayout.h"

#include <cstddef>
#include <string>

namespace lvcompanion {

// A layout never holds more icons than this, whatever a stored text claims or repeats.
inline constexpr std::size_t kMostLayoutPlaces = 20000;

std::wstring FormatLayout(const DesktopLayout& layout);
// Lines that do not read are left out; reading stops at kMostLayoutPlaces icons.
DesktopLayout ParseLayout(const std::wstring& text);

} // namespace lvcompanion
