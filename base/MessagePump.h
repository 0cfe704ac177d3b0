// Keeping the window responsive during long operations: pending messages handled in
// place.
#pragma once

#include <windows.h>

namespace lv {

// Handles every message waiting in the thread's queue. A quit message is posted again for
// the message loop and ends the round: the result is false then. Keys for dialog (when
// given) get its keyboard handling, as in its modal loop.
bool ProcessMessages(HWND dialog = nullptr);
// Processes the program's pending window messages until milliseconds have passed (at
// least one round). Spins without sleeping. Returns the start tick + milliseconds.
DWORD PauseWithMessages(DWORD milliseconds);

} // namespace lv
