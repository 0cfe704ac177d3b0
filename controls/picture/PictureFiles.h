// Files shown as one picture in the preview (and the dialog's background picture):
// bitmaps, JPEG pictures and icons, told apart by their first bytes rather than their
// name. Metafiles are recognised but not drawn: the program has no reader of its own for
// them, and the system's metafile player is not handed files from anywhere.
#pragma once

#include "base/Handles.h"

#include <string>

namespace lv {

// The picture as a bitmap, at most formats::kMaxShownPictureSide on a side; null when
// the file is none of the pictures above or cannot be decoded.
UniqueBitmap LoadPictureFile(const std::wstring& path);

} // namespace lv
