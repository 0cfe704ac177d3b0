// Files shown as one picture in the preview: bitmaps, icons, metafiles and JPEG
// pictures, told apart by their content rather than their name.
#pragma once

#include "base/Handles.h"

#include <string>

namespace lv {

// The picture as a bitmap; null when the file cannot be read as any of them.
// Metafiles are drawn into a bitmap of their own size (at most kMaxMetafileSide).
UniqueBitmap LoadPictureFile(const std::wstring& path);

inline constexpr int kMaxMetafileSide = 2048;

} // namespace lv
