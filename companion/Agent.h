// The library's agent inside the shell's process: a message-only window created on a
// shell thread by the hook, through which the library's callers ask for the work that
// must run there (the Start button's look, the animations, an item's icon). Requests
// are plain messages sent with a timeout; their arguments fit in wParam.
#pragma once

#include <windows.h>

namespace lvcompanion {

inline constexpr wchar_t kAgentClass[] = L"LVStartBtn Agent";

enum AgentRequest : UINT {
    kApplyStartButton = WM_APP + 1, // read the Start-button settings and apply them
    kReloadAnimations,              // read the animation table and animate it
    kStopAnimation,                 // wParam: desktop icon index
    kSetAnimationSpeed,             // wParam: 0 to 100
    kWriteItemIcon,                 // wParam: desktop icon index
    kDetach,                        // give everything back and close the agent
    kCountGdiObjects,               // the GDI objects the agent holds (its own count)
    kCountFrameKilobytes,           // the memory its animations' frames take, in KB
};

// Sent to a shell window to make the hook create the agent on that window's thread.
UINT AttachMessage();

// Inside the shell: creates the calling thread's agent unless it has one. self is this
// library's module: it is pinned in the shell first (it stays until the shell ends), and no
// agent is made when it cannot be.
void AttachAgent(HMODULE self);

// The agent living on thread, or null.
HWND FindAgent(DWORD thread);

} // namespace lvcompanion
