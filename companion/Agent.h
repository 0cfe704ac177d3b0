// The library's agent inside the shell's process: a message-only window created on a
// shell thread by the hook, through which the library's callers ask for the work that
// must run there (the Start button's look, the animations, an item's icon). Requests
// are plain messages sent with a timeout. Those that carry more than a number carry a
// shared section instead (SharedSection.h): wParam the caller's process id, lParam the
// section's number; what is in it is a parcel (AgentParcels.h), already read and decoded
// by the caller, so that no file the user named is opened on the shell's threads.
#pragma once

#include <windows.h>

namespace lvcompanion {

inline constexpr wchar_t kAgentClass[] = L"LVStartBtn Agent";

enum AgentRequest : UINT {
    kApplyStartButton = WM_APP + 1, // section: a StartButtonParcel to apply
    kReloadAnimations,              // section: the animated items, to animate them
    kStopAnimation,                 // wParam: desktop icon index
    kSetAnimationSpeed,             // wParam: 0 to 100
    kHandOverItem,                  // section: an item request, answered with an ItemParcel
    kDetach,                        // give everything back and close the agent
    kCountGdiObjects,               // the GDI objects the agent holds (its own count)
    kCountFrameKilobytes,           // the memory its animations' frames take, in KB
    kQueryIconSize,                 // the desktop's icon size: MAKELRESULT(cx, cy), 0 for none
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
