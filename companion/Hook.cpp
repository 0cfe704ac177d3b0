#include "companion/Hook.h"

#include "base/Handles.h"
#include "companion/Agent.h"
#include "companion/ShellWindows.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace lvcompanion {

namespace {

HMODULE libraryModule = nullptr;

struct HookedThread {
    DWORD thread = 0;
    HHOOK hook = nullptr;
};

std::mutex hooksLock;
std::vector<HookedThread> hooks; // guarded by hooksLock

bool ThreadEnded(DWORD thread) {
    lv::UniqueKernelHandle handle(OpenThread(SYNCHRONIZE, FALSE, thread));
    return !handle || WaitForSingleObject(handle.get(), 0) == WAIT_OBJECT_0;
}

// Hooks of shell threads that have ended (the shell was closed or restarted).
void DropEndedHooks() {
    std::erase_if(hooks, [](const HookedThread& h) {
        if (!ThreadEnded(h.thread))
            return false;
        UnhookWindowsHookEx(h.hook);
        return true;
    });
}

// Runs on the shell's thread, in the shell's process.
LRESULT CALLBACK CallWindowHook(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HC_ACTION) {
        const auto* call = reinterpret_cast<const CWPSTRUCT*>(lParam);
        if (call->message == AttachMessage())
            AttachAgent(libraryModule);
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

} // namespace

void SetLibraryModule(HMODULE module) {
    libraryModule = module;
}

HWND ExistingAgent(HWND shellWindow) {
    DWORD thread = shellWindow ? GetWindowThreadProcessId(shellWindow, nullptr) : 0;
    return thread ? FindAgent(thread) : nullptr;
}

HWND EnsureAgent(HWND shellWindow) {
    DWORD thread = shellWindow ? GetWindowThreadProcessId(shellWindow, nullptr) : 0;
    if (!thread)
        return nullptr;
    {
        std::lock_guard lock(hooksLock);
        DropEndedHooks();
        bool hooked = std::any_of(hooks.begin(), hooks.end(),
                                  [&](const HookedThread& h) { return h.thread == thread; });
        if (!hooked) {
            // WH_CALLWNDPROC runs for sent messages, so the agent exists once the
            // attach message below has been answered.
            HHOOK hook = SetWindowsHookExW(WH_CALLWNDPROC, CallWindowHook, libraryModule, thread);
            if (!hook)
                return FindAgent(thread);
            hooks.push_back({thread, hook});
        }
    }
    if (HWND agent = FindAgent(thread))
        return agent;
    SendToShell(shellWindow, AttachMessage(), 0, 0);
    return FindAgent(thread);
}

void DetachAll() {
    std::vector<HookedThread> taken;
    {
        std::lock_guard lock(hooksLock);
        taken.swap(hooks);
    }
    std::vector<DWORD> threads;
    for (const HookedThread& h : taken)
        threads.push_back(h.thread);
    // Agents on the shell's threads now, whoever's hook brought them there.
    for (HWND window : {FindDesktopListView(), FindStartButton()})
        if (DWORD thread = window ? GetWindowThreadProcessId(window, nullptr) : 0)
            threads.push_back(thread);
    for (DWORD thread : threads)
        if (HWND agent = FindAgent(thread))
            SendToShell(agent, kDetach, 0, 0);
    // Only after the agents have given back what they took over. (The library itself stays
    // in the shell: the first agent pinned it.)
    for (const HookedThread& h : taken)
        UnhookWindowsHookEx(h.hook);
}

} // namespace lvcompanion
