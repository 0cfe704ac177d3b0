// The caller's side of the shell hook: which shell threads this process has hooked,
// and the agents the hook brings up there.
#pragma once

#include <windows.h>

namespace lvcompanion {

void SetLibraryModule(HMODULE module);

// The agent on the thread of shellWindow, hooking that thread first when this process
// has not; null when the window is gone or the shell does not answer.
HWND EnsureAgent(HWND shellWindow);
// The agent on the thread of shellWindow if there is one; never hooks.
HWND ExistingAgent(HWND shellWindow);

// Gives back everything the agents took over (animations, the Start button's look),
// closes them and removes this process's hooks. Harmless when there are none.
void DetachAll();

} // namespace lvcompanion
