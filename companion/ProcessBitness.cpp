#include "companion/ProcessBitness.h"

namespace lv {

bool IsWow64(HANDLE process) {
    // Bound by name: the function is missing on the systems that have no 64-bit kind.
    using IsWow64Fn = BOOL(WINAPI*)(HANDLE, PBOOL);
    HMODULE kernel = GetModuleHandleW(L"kernel32.dll");
    auto fn =
        kernel
            ? reinterpret_cast<IsWow64Fn>(reinterpret_cast<void*>(GetProcAddress(kernel, "IsWow64Process")))
            : nullptr;
    BOOL wow64 = FALSE;
    return fn && fn(process, &wow64) && wow64;
}

bool ThisBuildFitsWindows() {
    static const bool fits = BuildFitsWindows(IsWow64(GetCurrentProcess()));
    return fits;
}

bool SameLayoutAs(HANDLE otherProcess) {
    return SameLayout(IsWow64(GetCurrentProcess()), IsWow64(otherProcess));
}

} // namespace lv
