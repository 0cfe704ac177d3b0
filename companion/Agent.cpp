#include "companion/Agent.h"

#include "companion/Animator.h"
#include "companion/CompanionSettings.h"
#include "companion/ItemIconFiles.h"
#include "companion/ShellWindows.h"
#include "companion/StartButton.h"

#include <atomic>
#include <memory>

namespace lvcompanion {

namespace {

std::atomic<int> liveAgents{0};

struct AgentState {
    explicit AgentState(HWND hwnd) : animator(hwnd) {}
    Animator animator;
    StartButtonLook startButton;
    HMODULE module = nullptr; // the library, owner of the agent's class
};

bool OnThisThread(HWND window) {
    return window && GetWindowThreadProcessId(window, nullptr) == GetCurrentThreadId();
}

HWND OwnListView() {
    HWND listView = FindDesktopListView();
    return OnThisThread(listView) ? listView : nullptr;
}

HWND OwnStartButton() {
    HWND button = FindStartButton();
    return OnThisThread(button) ? button : nullptr;
}

void Detach(HWND hwnd, AgentState* state) {
    // In reverse order of what may have been started: animations, then the button.
    state->animator.StopAll();
    state->startButton.Restore();
    HMODULE module = state->module;
    DestroyWindow(hwnd); // WM_NCDESTROY frees the state
    if (--liveAgents == 0)
        UnregisterClassW(kAgentClass, module);
}

// The library stays in the shell's process until the shell ends, from the first agent
// on. A reference the agent gave back itself could be the last one in several ways: the
// program died and Windows unloaded the hook's library, a copy of the library from
// another folder detached this copy's agent, or a detach request answered after its
// time limit ran after the hook had gone. The library would then be unmapped under code
// still running (the agent's procedure, its timers, the Start button's subclass). A
// pinned module has no count that any of these can drop.
bool PinLibrary(HMODULE self) {
    HMODULE pinned = nullptr;
    return GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_PIN,
                              reinterpret_cast<LPCWSTR>(&AttachAgent), &pinned) &&
           pinned == self;
}

LRESULT Handle(HWND hwnd, AgentState* state, UINT message, WPARAM wParam) {
    switch (message) {
    case kApplyStartButton:
        if (HWND button = OwnStartButton())
            state->startButton.Apply(button, ReadStartButtonSettings());
        return 1;
    case kReloadAnimations:
        state->animator.Reload(OwnListView(), ReadAnimationTable());
        return 1;
    case kStopAnimation:
        state->animator.Stop(int(wParam));
        return 1;
    case kSetAnimationSpeed:
        state->animator.SetSpeed(int(wParam));
        return 1;
    case kWriteItemIcon:
        return WriteItemIconFiles(OwnListView(), int(wParam), ReadHomeDir()) ? 1 : 0;
    case kDetach:
        Detach(hwnd, state);
        return 1;
    case kCountGdiObjects:
        return state->animator.GdiObjects() + state->startButton.GdiObjects();
    case kCountFrameKilobytes:
        return LRESULT((state->animator.FrameBytes() + 1023) / 1024);
    default:
        return 0;
    }
}

LRESULT CALLBACK AgentProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* state = reinterpret_cast<AgentState*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (message == WM_NCDESTROY) {
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
        delete state;
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
    if (!state)
        return DefWindowProcW(hwnd, message, wParam, lParam);
    if (message == WM_TIMER) {
        state->animator.OnTimer(wParam);
        return 0;
    }
    if (message >= kApplyStartButton && message <= kCountFrameKilobytes) {
        // Nothing may escape into the shell's message loop.
        try {
            return Handle(hwnd, state, message, wParam);
        } catch (...) {
            return 0;
        }
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

} // namespace

UINT AttachMessage() {
    static const UINT message = RegisterWindowMessageW(L"LVStartBtn Attach");
    return message;
}

HWND FindAgent(DWORD thread) {
    for (HWND agent = FindWindowExW(HWND_MESSAGE, nullptr, kAgentClass, nullptr); agent;
         agent = FindWindowExW(HWND_MESSAGE, agent, kAgentClass, nullptr)) {
        if (GetWindowThreadProcessId(agent, nullptr) == thread)
            return agent;
    }
    return nullptr;
}

void AttachAgent(HMODULE self) {
    if (FindAgent(GetCurrentThreadId()))
        return;
    // No agent whose code could be unmapped: without the pin there is none.
    if (!PinLibrary(self))
        return;
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = AgentProc;
    wc.hInstance = self;
    wc.lpszClassName = kAgentClass;
    if (!RegisterClassExW(&wc) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS)
        return;
    HWND hwnd = CreateWindowExW(0, kAgentClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, self, nullptr);
    if (!hwnd)
        return;
    auto state = std::make_unique<AgentState>(hwnd);
    state->module = self;
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, LONG_PTR(state.release()));
    ++liveAgents;
}

} // namespace lvcompanion
