// Keeping the window responsive during long operations: pending messages handled in
// place, and the commands that do so told when the window wants them to end.
#pragma once

#include <windows.h>

#include <functional>

namespace lv {

// Handles every message waiting in the thread's queue. A quit message is posted again for
// the message loop and ends the round: the result is false then. Keys for dialog (when
// given) get its keyboard handling, as in its modal loop.
bool ProcessMessages(HWND dialog = nullptr);
// Processes the program's pending window messages until milliseconds have passed (at
// least one round), sleeping between them until a message comes or the time is up.
// Returns the start tick + milliseconds. Ends early on a quit message and when the
// running command is asked to stop (CommandInProgress).
DWORD PauseWithMessages(DWORD milliseconds);

// Marks a command that handles messages while it runs (a theme Apply, the icon-cache
// repair, an item button) for as long as it lives on this thread; commands may nest. A
// close of the window asked meanwhile must not take the window, or the companion library's
// hook, from under the command: the window asks the commands to stop and closes once the
// last has ended. A stopped command's pauses return at once, and it leaves out the steps
// that would start work in the shell again.
class CommandInProgress {
public:
    CommandInProgress();
    CommandInProgress(const CommandInProgress&) = delete;
    CommandInProgress& operator=(const CommandInProgress&) = delete;
    // The last command to end runs what was left for it (WhenAllEnded).
    ~CommandInProgress();

    // A command is running on this thread.
    static bool Running();
    // The running commands were asked to stop.
    static bool StopRequested();
    // Asks the running commands to stop; then runs afterwards on this thread once the last
    // of them has ended (a later request replaces an earlier one's action).
    static void StopAll(std::function<void()> afterwards);
};

} // namespace lv
