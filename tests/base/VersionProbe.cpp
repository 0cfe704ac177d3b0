// Prints what the program would decide about the Windows it runs on, in one line:
//   platform major minor build IsNT4 IsWin2000XP IsWinXP newer
// The version tests start it after choosing the version Wine reports to it.
#include "base/WindowsVersion.h"

#include <cstdio>

int wmain() {
    lv::WindowsVersionReport report = lv::QueryWindowsVersion();
    lv::WindowsVersionFlags flags = lv::DecideVersionFlags(report);
    std::printf("%lu %lu %lu %lu %d %d %d %d\n", static_cast<unsigned long>(report.platformId),
                static_cast<unsigned long>(report.major), static_cast<unsigned long>(report.minor),
                static_cast<unsigned long>(report.build), flags.isNT4 ? 1 : 0, flags.isWin2000XP ? 1 : 0,
                flags.isWinXP ? 1 : 0, static_cast<int>(flags.newer));
    return 0;
}
