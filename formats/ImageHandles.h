// Turns decoded images into the handles the picture dialog draws with, and reads a
// whole file for the readers. The one file of this folder that uses the Windows API.
#pragma once

#include "base/Handles.h"
#include "formats/Image.h"

#include <cstdint>
#include <string>
#include <vector>

namespace lv::formats {

// A 32-bit top-down DIB section holding the image's pixels, alpha included.
UniqueBitmap ImageToBitmap(const Image& image);

// An icon (or, with isCursor, a cursor with that hotspot) drawn from the image: its
// colour bitmap carries the pixels with their alpha, its mask the image's AND mask (or,
// for a plain picture, the pixels whose alpha is 0).
UniqueIcon ImageToIcon(const Image& image, bool isCursor = false, int hotspotX = 0, int hotspotY = 0);

// Files larger than this are not read for a preview.
inline constexpr std::uint64_t kMaxPreviewFileBytes = 256ull << 20;

// Reads the whole file into `bytes`. On failure `bytes` is emptied and `error` holds
// "File name is NIL" (empty path) or "Unable to open file" (missing, unreadable or
// larger than kMaxPreviewFileBytes).
bool ReadFileBytes(const std::wstring& path, std::vector<std::uint8_t>& bytes, std::string& error);

} // namespace lv::formats
