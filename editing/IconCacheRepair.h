// "Repair Icon Cache" and "Rebuild Icon Cache": for a shell that shows wrong icons. The
// repair writes the held changes and makes the shell reload its icons; the rebuild writes
// them, deletes the shell's icon cache files and restarts Windows (95 to XP) or only the
// shell (Vista and later, which build the cache anew when the shell starts), so that the
// shell builds the cache anew.
#pragma once

#include "base/WindowsVersion.h"
#include "controls/SystemRequests.h"
#include "controls/UserInterface.h"
#include "editing/CommitChanges.h"
#include "editing/EditingSession.h"

#include <optional>
#include <string>
#include <vector>

namespace lv {

inline constexpr wchar_t kRebuildQuestion[] =
    L"If your system is displaying corrupted, damaged,\ror missing icons then you may wish Lumivista "
    L"to\rremove "
    L"your system Icon cache file. Windows will\rneed to be restarted, Do you wish to Continue?";
// Vista and later: the shell alone is restarted, the program keeps running.
inline constexpr wchar_t kRestartShellQuestion[] =
    L"If your system is displaying corrupted, damaged,\ror missing icons then you may wish Lumivista "
    L"to\rremove your system Icon cache files. The Windows\rdesktop and taskbar will be restarted, Do you "
    L"wish to Continue?";
// Vista and later: cache files the shell still held after its stop.
inline constexpr wchar_t kCacheFilesKeptNotice[] =
    L"These icon cache files are in use and could not be removed:";
inline constexpr wchar_t kRebootNotice[] =
    L"Please save and close all applications. Windows will now be rebooted.";

// How long the system's own refresh of its icons may take before the rebuild goes on.
inline constexpr DWORD kIconRefreshWaitMs = 30000;

// The shell needs a while after the refresh before the animated icons can be reloaded.
inline constexpr DWORD kRepairPauseMs = 10000;
// Log off, reboot and force: ExitWindowsEx's EWX_SHUTDOWN | EWX_REBOOT | EWX_FORCE.
inline constexpr UINT kRestartFlags = 7;

// What the two commands work on besides the editing session.
struct IconCacheCommand {
    EditingSession& session;
    UserInterface& ui;
    bool desktopIsWebPage = false;
    SettingsCommitHooks hooks;
};

// The hourglass, the commit without its own refresh, the refresh, a pause that keeps the
// window answering, and the reload of the animated desktop icons. The Start button is set
// again and the pointer put back even when a step fails (the failure then goes on to
// the caller).
void RepairIconCache(IconCacheCommand& command, DWORD pauseMs = kRepairPauseMs);

// Where the cache files are looked for.
struct IconCachePlaces {
    std::wstring windowsDir;   // Windows 95 to 2000
    std::wstring localAppData; // Vista and later: the user's local application data
};

// Asks first; on "Yes" commits, then
// - on Windows 95 to XP: tells the user, deletes the cache file, enables the shutdown
//   privilege, removes the hook and asks Windows to restart. True when Windows accepted
//   the restart.
// - on Vista and later: asks the system to refresh its icons with its own program where the
//   version has one (IconRefreshProgram), removes the hook, has the shell close (it keeps
//   its windows), deletes the cache files while it is closed, starts it again, and sets the
//   hook and the Start button again. True when the shell was restarted.
bool RebuildIconCache(IconCacheCommand& command, SystemRequests& system, const WindowsVersionFlags& version,
                      const IconCachePlaces& places);

// A program of the system folder and its arguments.
struct SystemProgramCall {
    const wchar_t* fileName;
    const wchar_t* arguments;
};

// The system's own request to refresh its icon cache, with the switch each version
// documents: "ie4uinit.exe -ClearIconCache" on Windows 7, 8 and 8.1, "ie4uinit.exe -show"
// on 10 and 11. Nullopt on Vista (which has no such switch) and before.
std::optional<SystemProgramCall> IconRefreshProgram(const WindowsVersionFlags& version);

// The shell's icon cache file: on Windows XP "IconCache.db" in the profile's "local
// settings\application data" (the profile is the folder above the documents folder
// `personal`, which ends in a character that is dropped first); on every other version
// "ShellIconCache" in the Windows directory. Empty when there is nothing to delete: on
// XP without a documents folder (`personal` nullopt: the key does not open; or empty,
// which would leave a path relative to the current folder).
std::wstring IconCacheFile(const WindowsVersionFlags& version, const std::wstring& windowsDir,
                           const std::optional<std::wstring>& personal);

// The cache files of Vista and later in the local application-data folder: "IconCache.db"
// (named whether or not it exists) and, from Windows 8 on, every "iconcache_*.db" of
// "Microsoft\Windows\Explorer". Empty without the folder.
std::vector<std::wstring> NewerIconCacheFiles(NewerWindows newer, const std::wstring& localAppData);

// The user's local application-data folder; empty when the system names none.
std::wstring LocalAppDataFolder();

// "Personal" of the Explorer key's "Shell Folders"; nullopt when the key does not open.
std::optional<std::wstring> DocumentsFolderSetting();

// Enables "SeShutdownPrivilege" in the program's own process token; false where that
// fails (no process tokens, no right to the privilege).
bool EnableShutdownPrivilege();

} // namespace lv
