// Loading a skin file (formats/SkinFile.md) into the skin the program's windows use.
#pragma once

#include "controls/Skin.h"

#include <string>

namespace lv {

// Replaces the skin's pictures with those of the file, noting the background and mascot
// positions of the new list. False, with the skin as it was, when the file cannot be
// read or is not a skin file. A picture that does not decode keeps its place in the list
// without a bitmap.
bool LoadSkinFile(TSkin& skin, const std::wstring& path);

} // namespace lv
