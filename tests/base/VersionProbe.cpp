// Prints what the program would decide about the Windows it runs on, in one line:
//   platform major minor IsNT4 IsWin2000XP IsWinXP
// The version tests start it after choosing the version Wine reports to it.
#include "base/WindowsVersion.h"

#include <cstdio>

int wmain() {
    lv::WindowsVersionReport report = lv::QueryWindowsVersion();
    lv::WindowsVersionFlags flags = lv::DecideVersionFlags(report);
    std::printf("%lu %lu %lu %d %d %d\n", static_cast<unsigned long>(report.platformId),
                static_cast<unsigned long>(report.major), static_cast<unsigned long>(report.minor),
                flags.isNT4 ? 1 : 0, flags.isWin2000XP ? 1 : 0, flags.isWinXP ? 1 : 0);
    return 0;
}
