// The threads runtime that the MinGW-w64 "-posix" compilers link into every program and
// library of ours (its timed waits, behind std::mutex and std::thread) imports
// GetTickCount64 directly. Windows XP has no such function, and its loader refuses a file
// that imports one ("entry point not found"). This file fills that import's slot itself:
// the linker takes a slot defined in an object over the one of kernel32's import library,
// and the runtime's calls go to TickCount64 below, which uses GetTickCount64 where Windows
// has it and otherwise carries GetTickCount's 32-bit count on past its wrap.
//
// The slot must come in as an object, never from an archive: the linker looks for it only
// when it reaches the runtime, after our own archives. Each program and library links the
// object library lumivista_xp_imports (cmake/ProjectOptions.cmake, companion/).
#if defined(__MINGW32__)

#include "base/TickCarry.h"

#include <windows.h>

#include <atomic>
#include <cstdint>

namespace {

using TickCount64Function = ULONGLONG(WINAPI*)();

static_assert(std::atomic<std::uint64_t>::is_always_lock_free,
              "the count is read inside the runtime's own locks: it may not take one itself");

// The count as far as any thread has read it: the high half counts the wraps seen. Right
// as long as some thread reads it at least once per wrap (49.7 days), which every timed
// wait of the runtime does before and after each wait.
std::atomic<std::uint64_t> lastTicks{0};

ULONGLONG CarriedTickCount() {
    std::uint64_t last = lastTicks.load();
    for (;;) {
        const std::uint64_t ticks = lv::CarriedTicks(last, GetTickCount());
        // A failed exchange reloads `last`; the count is then read again after it.
        if (ticks == last || lastTicks.compare_exchange_weak(last, ticks))
            return ticks;
    }
}

// Looked up once by whichever thread comes first, without a lock: every thread finds the
// same answer. (A function-local static would take the runtime's lock, which waits here.)
std::atomic<TickCount64Function> systemTickCount64{nullptr};
std::atomic<bool> lookedUp{false};

ULONGLONG WINAPI TickCount64() {
    if (!lookedUp.load(std::memory_order_acquire)) {
        // kernel32 is loaded in every process.
        HMODULE kernel = GetModuleHandleW(L"kernel32.dll");
        FARPROC found = kernel ? GetProcAddress(kernel, "GetTickCount64") : nullptr;
        systemTickCount64.store(reinterpret_cast<TickCount64Function>(reinterpret_cast<void*>(found)),
                                std::memory_order_relaxed);
        lookedUp.store(true, std::memory_order_release);
    }
    if (TickCount64Function system = systemTickCount64.load(std::memory_order_relaxed))
        return system();
    return CarriedTickCount();
}

} // namespace

// The import slot, by the name the import library gives it: on 32-bit x86 the decorated
// __stdcall name of a function without arguments.
extern "C" {
#if defined(__i386__)
__attribute__((used)) TickCount64Function lvTickCount64Slot __asm__("__imp__GetTickCount64@0") = TickCount64;
#else
__attribute__((used)) TickCount64Function lvTickCount64Slot __asm__("__imp_GetTickCount64") = TickCount64;
#endif
}

#endif
