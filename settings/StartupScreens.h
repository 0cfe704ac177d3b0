// The start-up and shut-down screens and the browser logos as the Start-Up Options page
// commits them: bitmap files in the Windows directory (backed up the first time) on
// Windows 95, 98 and Me and on Windows NT 4, the logon desktop's wallpaper on Windows 2000
// and XP, the logon screen's background on Windows 7, and two values of the browser's tool
// bar up to XP (the user's own key on the NT family). Vista, 8, 10 and 11 read none of
// these places: nothing is written there. No window code.
#pragma once

#include "base/WindowsVersion.h"
#include "editing/WriteRights.h"

#include <cstddef>
#include <string>
#include <vector>

namespace lv {

enum class ScreenSystem {
    Windows9x, // Windows 95, 98 and Me: "LogoS.Sys", "Logow.Sys" and the root's "Logo.Sys"
    NT4,       // "WinNT256.Bmp"
    Win2000XP, // the logon desktop's "WallPaper"
    Windows7,  // the logon screen's background: "backgroundDefault.jpg" and "OEMBackground"
    None,      // Vista, 8, 10, 11: no start-up screen the program can change
};

// underWow64: a 32-bit program on 64-bit Windows, whose writes to "System32" and to the
// machine's software key the system moves where Windows 7's logon screen does not look.
ScreenSystem ScreenSystemOf(const WindowsVersionFlags& version, bool underWow64);
// The browser reads its tool bar's logos only up to Windows XP (its version 7 dropped them).
bool BrowserLogosRead(ScreenSystem system);

// Windows 7's logon background: a JPEG picture of at most 256 KB in this folder below the
// Windows directory, used while the policy value is 1.
inline constexpr wchar_t kLogonBackgroundFolder[] = L"System32\\oobe\\info\\backgrounds";
inline constexpr wchar_t kLogonBackgroundFile[] = L"backgroundDefault.jpg";
// The picture found there before the program first replaced it (an OEM's, say).
inline constexpr wchar_t kLogonBackgroundBackup[] = L"backgroundDefault.Bak";
inline constexpr wchar_t kLogonBackgroundKey[] =
    L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Authentication\\LogonUI\\Background";
inline constexpr wchar_t kLogonBackgroundValue[] = L"OEMBackground";
inline constexpr std::size_t kLogonBackgroundMaxBytes = 256 * 1024;

// The logon background in force on Windows 7: the picture's path while the policy is on,
// else empty.
std::wstring LogonBackgroundInForce(const std::wstring& windowsDir);

// The screen files and their backups (names are matched without regard to case).
inline constexpr wchar_t kSafeScreenFile[] = L"LogoS.Sys";
inline constexpr wchar_t kSafeScreenBackup[] = L"LogoS.Bak";
inline constexpr wchar_t kShutDownScreenFile[] = L"Logow.Sys";
inline constexpr wchar_t kShutDownScreenBackup[] = L"Logow.Bak";
inline constexpr wchar_t kStartUpScreenFile[] = L"Logo.Sys";   // in the root of the Windows drive
inline constexpr wchar_t kStartUpScreenBackup[] = L"Logo.Bak"; // beside it
inline constexpr wchar_t kNT4ScreenFile[] = L"WinNT256.Bmp";
inline constexpr wchar_t kNT4ScreenBackup[] = L"WinNt256.Bak";

// Where the logon desktop's wallpaper lives, below HKEY_USERS.
inline constexpr wchar_t kLogonDesktopKey[] = L".default\\Control Panel\\Desktop";
// The browser's key, whose "Toolbar" holds the logos: the user's own below
// HKEY_CURRENT_USER on the NT family, where HKEY_USERS ".default" is the logon screen's;
// ".default" below HKEY_USERS on Windows 95, 98 and Me, where it is the user's key.
inline constexpr wchar_t kUserBrowserKey[] = L"Software\\Microsoft\\Internet Explorer";
inline constexpr wchar_t kDefaultUserBrowserKey[] = L".default\\software\\microsoft\\Internet Explorer";
struct BrowserKey {
    HKEY root;
    const wchar_t* key;
};
BrowserKey BrowserKeyOf(ScreenSystem system);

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
    // Which of the two parts the user changed since they were read: the commit writes
    // only those.
    bool screensChanged = true;
    bool logosChanged = true;
};

// The choice with the parts that differ from what was read marked as changed.
StartupScreenChoice ChangesSince(const StartupScreenChoice& read, StartupScreenChoice now);

// The commit of the page. Copies overwrite; a backup, once made, is never replaced, so
// restoring always goes back to the screens found the first time. The screens that are
// often not there at all (the root's "Logo.Sys", Windows 7's logon background) are kept
// the first time one is replaced, and an empty backup records that there was none:
// "Restore" (Windows 95, 98, Me) or an emptied field (NT 4, Windows 7) puts back what was
// found, removing a screen of the program's own where there was none, and leaves a screen
// the program never replaced as it is. A copy or delete that
// fails is skipped; a value whose key rights says the user may not write is passed over
// (on Windows 7 with the picture it goes with); a registry write that fails ends the rest
// silently. Never raises.
void CommitStartupScreens(ScreenSystem system, const std::wstring& windowsDir,
                          const StartupScreenChoice& choice, const WriteRights& rights = {});

// The items of the choice that the commit would write differently from what the machine
// holds now, in keys shared by every user that rights says the user may not write: "Logon
// background" (Windows 7), "Start-up screen" (the logon desktop's wallpaper, 2000 and XP),
// "Explorer logos" (Windows 95, 98 and Me: the NT family keeps them in the user's own key).
// Writes nothing.
std::vector<std::wstring> StartupItemsNeedingAdministrator(ScreenSystem system,
                                                           const std::wstring& windowsDir,
                                                           const StartupScreenChoice& choice,
                                                           const WriteRights& rights);

} // namespace lv
