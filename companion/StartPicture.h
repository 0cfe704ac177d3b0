// The Start button's picture, read and decoded in the caller's process, so that the
// shell's taskbar thread never waits on the file (a picture on an unreachable share would
// hold the taskbar for the network's time-out). Larger files and pictures are not drawn;
// what is sent is at most kMaxStartPictureSide on its longer side.
#pragma once

#include "formats/Image.h"

#include <cstdint>
#include <string>

namespace lvcompanion {

inline constexpr std::uint64_t kMaxStartPictureFileBytes = 8ull << 20;
inline constexpr std::uint64_t kMaxStartPicturePixels = 1ull << 20;
inline constexpr int kMaxStartPictureSide = 64;

// A ".bmp" file by its first bytes, within the limits, brought down to the size it is
// drawn at; an empty image for anything else, as for a missing file.
lv::formats::Image ReadStartPicture(const std::wstring& path);

} // namespace lvcompanion
