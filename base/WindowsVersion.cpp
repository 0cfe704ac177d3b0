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
    // Windows 95 to Me keep their major and minor version in the build number's high word.
    const DWORD build =
        info.dwPlatformId == VER_PLATFORM_WIN32_NT ? info.dwBuildNumber : LOWORD(info.dwBuildNumber);
    return {info.dwPlatformId, info.dwMajorVersion, info.dwMinorVersion, build};
}

namespace {

NewerWindows NewerWindowsOf(const WindowsVersionReport& report) {
    if (report.platformId != VER_PLATFORM_WIN32_NT || report.major < 6)
        return NewerWindows::None;
    if (report.major == 6)
        return report.minor < 2 ? NewerWindows::Vista7 : NewerWindows::Win8;
    return report.build >= kFirstWindows11Build ? NewerWindows::Win11 : NewerWindows::Win10;
}

} // namespace

WindowsVersionFlags DecideVersionFlags(const WindowsVersionReport& report) {
    WindowsVersionFlags flags;
    flags.newer = NewerWindowsOf(report);
    flags.isNT4 = report.platformId == VER_PLATFORM_WIN32_NT;
    flags.isWin2000XP = report.major == 5 || flags.IsVistaOrLater();
    flags.isWinXP = flags.isWin2000XP && (report.minor > 0 || flags.IsVistaOrLater());
    if (flags.isWin2000XP)
        flags.isNT4 = false;
    flags.isWin7 = flags.newer == NewerWindows::Vista7 && report.minor == 1;
    return flags;
}

} // namespace lv
