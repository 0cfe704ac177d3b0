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
    HMODULE module = nullptr;          // the library, owner of the agent's class
    HMODULE moduleReference = nullptr; // the agent's own reference to it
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
    HMODULE reference = state->moduleReference;
    DestroyWindow(hwnd); // WM_NCDESTROY frees the state
    if (--liveAgents == 0)
        UnregisterClassW(kAgentClass, module);
    // The hook still holds the library, so this is never the last reference here.
    if (reference)
        FreeLibrary(reference);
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
    if (message >= kApplyStartButton && message <= kDetach) {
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
    // Keeps the library loaded while the agent's code can run, even if the caller's
    // hook goes away without RemoveHookProc (the caller crashed).
    wchar_t path[MAX_PATH];
    DWORD length = GetModuleFileNameW(self, path, MAX_PATH);
    if (length && length < MAX_PATH)
        state->moduleReference = LoadLibraryW(path);
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, LONG_PTR(state.release()));
    ++liveAgents;
}

} // namespace lvcompanion
