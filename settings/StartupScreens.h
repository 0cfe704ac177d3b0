// The start-up and shut-down screens and the browser logos as the Start-Up Options page
// commits them: bitmap files in the Windows directory (backed up the first time) on
// Windows 95, 98 and Me and on Windows NT 4, the logon desktop's wallpaper on Windows 2000
// and XP, and two values of the browser's tool bar everywhere. No window code.
#pragma once

#include "base/WindowsVersion.h"

#include <string>

namespace lv {

enum class ScreenSystem {
    Windows9x, // Windows 95, 98 and Me: "LogoS.Sys", "Logow.Sys" and the root's "Logo.Sys"
    NT4,       // "WinNT256.Bmp"
    Win2000XP, // the logon desktop's "WallPaper"
};

ScreenSystem ScreenSystemOf(const WindowsVersionFlags& version);

// The screen files and their backups (names are matched without regard to case).
inline constexpr wchar_t kSafeScreenFile[] = L"LogoS.Sys";
inline constexpr wchar_t kSafeScreenBackup[] = L"LogoS.Bak";
inline constexpr wchar_t kShutDownScreenFile[] = L"Logow.Sys";
inline constexpr wchar_t kShutDownScreenBackup[] = L"Logow.Bak";
inline constexpr wchar_t kStartUpScreenFile[] = L"Logo.Sys"; // in the root of the Windows drive
inline constexpr wchar_t kNT4ScreenFile[] = L"WinNT256.Bmp";
inline constexpr wchar_t kNT4ScreenBackup[] = L"WinNt256.Bak";

// Where the logon desktop's wallpaper and the browser logos live, below HKEY_USERS.
inline constexpr wchar_t kLogonDesktopKey[] = L".default\\Control Panel\\Desktop";
inline constexpr wchar_t kBrowserKey[] = L".default\\software\\microsoft\\Internet Explorer";

// What the page holds when it is committed.
struct StartupScreenChoice {
    std::wstring startUp;  // "Start up:"
    std::wstring shutDown; // "Shut down:" (Windows 95, 98, Me)
    std::wstring safe;     // "Safe:" (Windows 95, 98, Me)
    // "Restore the default Windows Start up and Shut down screens" (Windows 95, 98, Me).
    bool restoreScreens = false;
    std::wstring explorerLogo; // "Internet Explorer Logo:" ("brandbitmap")
    std::wstring mailLogo;     // "Outlook Express Logo:" ("smbrandbitmap")
    // "Restore the default Internet Explorer Logo": both logo values emptied, so that the
    // browser and the mail program show their own logos again.
    bool restoreLogos = false;
};

// The commit of the page. Copies overwrite; a backup, once made, is never replaced, so
// restoring always goes back to the screens found the first time. A copy or delete that
// fails is skipped; a registry write that fails ends the rest silently. Never raises.
void CommitStartupScreens(ScreenSystem system, const std::wstring& windowsDir,
                          const StartupScreenChoice& choice);

} // namespace lv
