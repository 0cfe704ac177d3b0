// Which Windows the program runs on, decided once when the main window is created.
#pragma once

#include <windows.h>

namespace lv {

// What the system reports of its version (the fields of the version record the flags are
// decided from).
struct WindowsVersionReport {
    DWORD platformId = 0; // VER_PLATFORM_WIN32_WINDOWS (1) or VER_PLATFORM_WIN32_NT (2)
    DWORD major = 0;
    DWORD minor = 0;
    DWORD build = 0;
};

// The Windows generations after XP that act differently from XP somewhere. Ordered: a
// later generation compares greater.
enum class NewerWindows {
    None,   // Windows 95 to XP
    Vista7, // 6.0 and 6.1
    Win8,   // 6.2 and 6.3 (8 and 8.1)
    Win10,  // 10.0 before build 22000
    Win11,  // 10.0 from build 22000
};

// The first build of 10.0 that is Windows 11.
inline constexpr DWORD kFirstWindows11Build = 22000;

struct WindowsVersionFlags {
    // The systems after XP set isWin2000XP and isWinXP too: wherever the program treats
    // 2000 and XP apart from NT 4 and 95 to Me, they take XP's road. `newer` tells them
    // apart where they do not.
    bool isNT4 = false;       // NT platform, major version below 5
    bool isWin2000XP = false; // major version 5 or later
    bool isWinXP = false;     // 5.1 or later
    NewerWindows newer = NewerWindows::None;
    bool isWin7 = false; // 6.1: Vista's generation, with a logon background of its own
    bool IsNTFamily() const { return isNT4 || isWin2000XP; }
    bool IsVistaOrLater() const { return newer != NewerWindows::None; }
    bool IsWin8OrLater() const { return newer >= NewerWindows::Win8; }
    bool IsWin10OrLater() const { return newer >= NewerWindows::Win10; }
};

// The one place the program asks the system for its version. Under Wine, the
// per-program setting HKCU\Software\Wine\AppDefaults\<program>.exe "Version" decides it.
// Windows 8.1 and later report their own version only to a program whose manifest names
// them (the program's does); to others they report 6.2.
WindowsVersionReport QueryWindowsVersion();

WindowsVersionFlags DecideVersionFlags(const WindowsVersionReport& report);

} // namespace lv
