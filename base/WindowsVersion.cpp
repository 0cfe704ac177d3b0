#include "base/WindowsVersion.h"

namespace lv {

WindowsVersionReport QueryWindowsVersion() {
    OSVERSIONINFOW info{};
    info.dwOSVersionInfoSize = sizeof info;
    // GetVersionEx is what reports the compatibility version a user or Wine chose for the
    // program; the newer version helpers would see through it.
#if defined(_MSC_VER)
#pragma warning(suppress : 4996)
#endif
    GetVersionExW(&info);
    return {info.dwPlatformId, info.dwMajorVersion, info.dwMinorVersion};
}

WindowsVersionFlags DecideVersionFlags(const WindowsVersionReport& report) {
    WindowsVersionFlags flags;
    flags.isNT4 = report.platformId == VER_PLATFORM_WIN32_NT;
    flags.isWin2000XP = report.major == 5;
    flags.isWinXP = flags.isWin2000XP && report.minor > 0;
    if (flags.isWin2000XP)
        flags.isNT4 = false;
    return flags;
}

} // namespace lv
