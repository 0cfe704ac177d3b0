// Which Windows the program runs on, decided once when the main window is created.
#pragma once

#include <windows.h>

namespace lv {

// What the system reports of its version (the fields of the 148-byte version record the
// flags are decided from).
struct WindowsVersionReport {
    DWORD platformId = 0; // VER_PLATFORM_WIN32_WINDOWS (1) or VER_PLATFORM_WIN32_NT (2)
    DWORD major = 0;
    DWORD minor = 0;
};

struct WindowsVersionFlags {
    bool isNT4 = false;       // NT platform, major version not 5
    bool isWin2000XP = false; // major version 5
    bool isWinXP = false;     // major version 5, minor above 0
    bool IsNTFamily() const { return isNT4 || isWin2000XP; }
};

// The one place the program asks the system for its version. Under Wine, the
// per-program setting HKCU\Software\Wine\AppDefaults\<program>.exe "Version" decides it.
WindowsVersionReport QueryWindowsVersion();

WindowsVersionFlags DecideVersionFlags(const WindowsVersionReport& report);

} // namespace lv
