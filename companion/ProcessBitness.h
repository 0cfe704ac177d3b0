// Whether this build fits the Windows it runs on. The 32-bit build on 64-bit Windows
// would write the 32-bit registry view, which the 64-bit shell never reads, and would
// hand the 64-bit shell list-view structures of the 32-bit layout (its pointers half as
// wide), which the shell would read as garbage and write through. Such a run is refused.
#pragma once

#include <windows.h>

namespace lv {

inline constexpr wchar_t kWrongBuildCaption[] = L"Lumivista";
inline constexpr wchar_t kWrongBuildMessage[] =
    L"This is the 32-bit build of Lumivista, and this Windows is 64-bit.\r"
    L"It cannot change the 64-bit shell's icons or settings safely, so it will not start.\r"
    L"Please install the 64-bit build of Lumivista.";

// True when process (a handle with query rights) runs as 32-bit code on 64-bit Windows.
// False where the system has no such notion (IsWow64Process is missing before XP SP2)
// or the question cannot be answered.
bool IsWow64(HANDLE process);

// The rule, without the system: a build fits when it is not 32-bit code under 64-bit Windows.
constexpr bool BuildFitsWindows(bool processIsWow64) {
    return !processIsWow64;
}

// This process: false for the 32-bit build on 64-bit Windows.
bool ThisBuildFitsWindows();

// A process whose structures have this process's layout: both 32-bit code on 64-bit
// Windows, or neither.
constexpr bool SameLayout(bool selfIsWow64, bool otherIsWow64) {
    return selfIsWow64 == otherIsWow64;
}
bool SameLayoutAs(HANDLE otherProcess);

} // namespace lv
