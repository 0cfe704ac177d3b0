#include "companion/Agent.h"

#include "base/ErrorLog.h"
#include "companion/AgentParcels.h"
#include "companion/Animator.h"
#include "companion/ItemIconFiles.h"
#include "companion/SharedSection.h"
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
    // In reverse order of what may have been started: animations (with the image slots
    // they added), then the button.
    state->animator.Release();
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

// The parcel of the section a request names (wParam: the caller's process, lParam: the
// section's number), copied out of the section.
std::optional<std::vector<std::uint8_t>> ParcelOf(WPARAM wParam, LPARAM lParam, std::size_t maxBytes) {
    SharedSection section = SharedSection::Open(DWORD(wParam), DWORD(lParam), false);
    return section.ReadParcel(maxBytes);
}

// Answers an item request in its own section.
bool HandOverItem(WPARAM wParam, LPARAM lParam) {
    SharedSection section = SharedSection::Open(DWORD(wParam), DWORD(lParam), true);
    const auto request = section.ReadParcel(kMaxItemParcel);
    const std::optional<int> index = request ? DecodeItemRequest(*request) : std::nullopt;
    const std::optional<ItemParcel> item = index ? ReadDesktopItem(OwnListView(), *index) : std::nullopt;
    return item && section.WriteParcel(EncodeItem(*item));
}

LRESULT Handle(HWND hwnd, AgentState* state, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case kApplyStartButton: {
        const auto bytes = ParcelOf(wParam, lParam, kMaxStartButtonParcel);
        const auto look = bytes ? DecodeStartButton(*bytes) : std::nullopt;
        if (!look)
            return 0;
        if (HWND button = OwnStartButton())
            state->startButton.Apply(button, look->settings, look->picture);
        return 1;
    }
    case kReloadAnimations: {
        const auto bytes = ParcelOf(wParam, lParam, kMaxAnimationsParcel);
        const auto items = bytes ? DecodeAnimations(*bytes) : std::nullopt;
        if (!items)
            return 0;
        state->animator.Reload(OwnListView(), *items);
        return 1;
    }
    case kStopAnimation:
        state->animator.Stop(int(wParam));
        return 1;
    case kSetAnimationSpeed:
        state->animator.SetSpeed(int(wParam));
        return 1;
    case kHandOverItem:
        return HandOverItem(wParam, lParam) ? 1 : 0;
    case kQueryIconSize: {
        const SIZE size = Animator::IconSize(OwnListView());
        return MAKELRESULT(WORD(size.cx), WORD(size.cy));
    }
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

LRESULT AgentMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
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
    if (message >= kApplyStartButton && message <= kQueryIconSize)
        return Handle(hwnd, state, message, wParam, lParam);
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

LRESULT CALLBACK AgentProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // Nothing may escape into the shell's message loop.
    return lv::LoggingBoundary(L"companion agent", LRESULT{0},
                               [&] { return AgentMessage(hwnd, message, wParam, lParam); });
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
