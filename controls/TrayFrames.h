// The tray icon's eight frames, carried by the program as icon resources
// (catalogue/icons.rc): "TRAYFRAME_1" to "TRAYFRAME_8", 16 x 16.
#pragma once

#include "base/Handles.h"

namespace lv {

inline constexpr int kTrayFrameCount = 8;
inline constexpr int kTrayFrameSize = 16;
// The period of the tray icon's cycling: one full turn of eight frames in 1.2 s.
inline constexpr UINT kTrayCycleIntervalMs = 150;

// An image list of the frames in order, from `pictures` (null: the program); a frame the
// module lacks is left out.
UniqueImageList LoadTrayFrames(HMODULE pictures = nullptr);

} // namespace lv
