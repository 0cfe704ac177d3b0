// Restarting the shell the way installers restart the programs whose files they replace:
// through the Restart Manager, which asks the shell's processes to close (the shell then
// keeps its open folder windows and brings them back) and starts them again. Never by
// force: a shell that refuses to close keeps running.
#pragma once

#include <windows.h>

#include <functional>

namespace lv {

// Stops the shell's processes (the desktop's and every other Explorer process of this
// session), runs whileStopped, starts them again and waits a while for the desktop to come
// back, starting the shell's program itself when it does not. whileStopped runs even when
// the shell cannot be stopped (Windows without a Restart Manager, a shell that refuses).
// True when the shell was stopped and a desktop is back.
bool RestartShellThroughRestartManager(const std::function<void()>& whileStopped);

} // namespace lv
