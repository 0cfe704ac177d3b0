// Which pictures of a skin's list the program takes as its tiled background and as the
// mascot of the message dialogs. Pure rules, no drawing.
#pragma once

#include <string>
#include <vector>

namespace lv {

constexpr int kDefaultBackgroundPosition = 29;
constexpr int kDefaultMascotPosition = 21;

// Looks for "background.bmp" and "mascot.bmp" among names (case ignored; the last of
// several counts). A name that is missing leaves its position as it was.
void NoteSkinPositions(const std::vector<std::wstring>& names, int& background, int& mascot);

} // namespace lv
