// Loading a skin file (formats/SkinFile.md) into the skin the program's windows use,
// within the skin budget of that format: a file larger than kMaxSkinFileBytes, or whose
// pictures come to more than kMaxSkinPixels pixels, is refused as a whole. Entries that
// name the same picture share one bitmap, decoded once.
#pragma once

#include "controls/Skin.h"

#include <string>

namespace lv {

enum class SkinFailure {
    None,
    CannotRead,   // missing, unreadable
    NotASkinFile, // the reader refused its structure
    TooLarge,     // beyond the skin budget
};

struct SkinLoadResult {
    SkinFailure failure = SkinFailure::None;
    explicit operator bool() const { return failure == SkinFailure::None; }
};

// Replaces the skin's pictures with those of the file, noting the background and mascot
// positions of the new list. On failure the skin stays as it was. A picture that does not
// decode keeps its place in the list without a bitmap.
SkinLoadResult LoadSkinFile(TSkin& skin, const std::wstring& path);

// The message that names a skin file the program did not load, and why.
std::wstring RefusedSkinMessage(const std::wstring& path, SkinFailure failure);

} // namespace lv
