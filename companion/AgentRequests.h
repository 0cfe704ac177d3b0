// The caller's side of the requests that carry more than a number to an agent in the
// shell, or bring something back from it. Everything that comes from a file is read and
// decoded here, in the caller's process, within the same limits the agent checks again:
// the Start picture, the animations' ".ani" files, and the hand-over files of one desktop
// item. Each request waits for the shell within the library's time limit.
#pragma once

#include "companion/CompanionSettings.h"

#include <windows.h>

#include <string>

namespace lvcompanion {

// The look of settings (with its picture) to the agent on the Start button's thread.
// False when the shell did not take it.
bool SendStartButtonLook(HWND agent, const StartButtonSettings& settings);

// The animation table's files, at the size of the desktop's icons, to the agent on the
// desktop's thread, which animates them in place of what it animated before. An item
// whose file does not read, or whose frames would go past the budget, keeps its icon.
bool SendAnimations(HWND agent, int speed);

// Desktop item index from the agent on the desktop's thread, written as the hand-over files
// into folder. Nothing is written when the item is not handed over (an index outside the
// list, an icon that cannot be read, a shell slower than the limit).
bool HandOverItem(HWND agent, int index, const std::wstring& folder);

} // namespace lvcompanion
