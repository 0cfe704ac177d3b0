#include "settings/StartupScreens.h"

#include "editing/PageTable.h"

#include "base/FileSystem.h"
#include "base/PathText.h"
#include "base/RegIniFile.h"
#include "base/SystemChanges.h"
#include "settings/ShellValues.h"

#include <optional>
#include <utility>

namespace lv {

namespace {

// Copies over an existing file; a failure is skipped. (A field naming the screen file
// itself, as the load fills it on Windows NT 4, changes nothing.)
void CopyScreen(const std::wstring& from, const std::wstring& to) {
    CopyFileOver(from, to);
}

// The backup is made from the screen in force the first time only.
void KeepFirstBackup(const std::wstring& screen, const std::wstring& backup) {
    if (!PathExists(backup))
        CopyScreen(screen, backup);
}

// For a screen that is often not there at all, made before the program first replaces it:
// a copy of the screen found, or an empty backup that records there was none (a later
// commit must not take the program's own screen for the one found).
void KeepFirstFound(const std::wstring& screen, const std::wstring& backup) {
    if (PathExists(backup))
        return;
    if (IsFile(screen))
        CopyScreen(screen, backup);
    else
        WriteFileWhole(backup, {});
}

// What KeepFirstFound kept, back in its place: the screen found, or none (the program's
// own removed). Without a backup the program never replaced the screen: it stays.
void PutFirstFoundBack(const std::wstring& screen, const std::wstring& backup) {
    const std::optional<std::string> kept = ReadWholeFile(backup, kMaxCopiedFileSize);
    if (!kept)
        return;
    if (kept->empty())
        RemoveFile(screen);
    else
        CopyScreen(backup, screen);
}

// A screen of Windows 95, 98 and Me with its backup: back from the backup when restoring
// (the field's file when the backup is missing), else the field's file.
void CommitScreen(const std::wstring& screen, const std::wstring& backup, const std::wstring& field,
                  bool restore) {
    KeepFirstBackup(screen, backup);
    if (restore && PathExists(backup)) {
        CopyScreen(backup, screen);
        return;
    }
    if (IsFile(field))
        CopyScreen(field, screen);
}

void CommitWindows9xScreens(const std::wstring& windowsDir, const StartupScreenChoice& choice) {
    CommitScreen(JoinPath(windowsDir, kSafeScreenFile), JoinPath(windowsDir, kSafeScreenBackup), choice.safe,
                 choice.restoreScreens);
    CommitScreen(JoinPath(windowsDir, kShutDownScreenFile), JoinPath(windowsDir, kShutDownScreenBackup),
                 choice.shutDown, choice.restoreScreens);
    const std::wstring root = DriveRootOf(windowsDir);
    const std::wstring startUp = JoinPath(root, kStartUpScreenFile);
    const std::wstring backup = JoinPath(root, kStartUpScreenBackup);
    if (choice.restoreScreens) {
        PutFirstFoundBack(startUp, backup);
    } else if (IsFile(choice.startUp)) {
        KeepFirstFound(startUp, backup);
        CopyScreen(choice.startUp, startUp);
    }
}

// The field shows the screen's own path after a load: emptied, it asks for the screen
// found the first time.
void CommitNT4Screen(const std::wstring& windowsDir, const StartupScreenChoice& choice) {
    const std::wstring screen = JoinPath(windowsDir, kNT4ScreenFile);
    const std::wstring backup = JoinPath(windowsDir, kNT4ScreenBackup);
    KeepFirstBackup(screen, backup);
    if (choice.startUp.empty() && PathExists(backup))
        CopyScreen(backup, screen);
    else if (IsFile(choice.startUp))
        CopyScreen(choice.startUp, screen);
}

// What the commit names when a value below needs administrator rights.
constexpr wchar_t kLogonBackgroundItem[] = L"Logon background";
constexpr wchar_t kStartUpScreenItem[] = L"Start-up screen";
constexpr wchar_t kBrowserLogosItem[] = L"Explorer logos";

constexpr wchar_t kBrowserToolbar[] = L"Toolbar";

// The logon desktop's wallpaper (2000 and XP) is written from a file that exists, or as
// none; a missing file is not written.
bool WritesLogonWallpaper(ScreenSystem system, const StartupScreenChoice& choice) {
    return system == ScreenSystem::Win2000XP && (choice.startUp.empty() || IsFile(choice.startUp));
}

bool LogonWallpaperWritable(const WriteRights& rights) {
    return rights.canWrite(HKEY_USERS, kLogonDesktopKey);
}

bool LogonWallpaperChanges(const StartupScreenChoice& choice) {
    return StoredRegistryText(HKEY_USERS, kLogonDesktopKey, L"", L"WallPaper") != choice.startUp;
}

void CommitLogonWallpaper(const StartupScreenChoice& choice) {
    TRegIniFile users;
    users.RootKey(HKEY_USERS);
    if (users.OpenKey(kLogonDesktopKey, true))
        users.WriteString(L"", L"WallPaper", choice.startUp);
}

std::wstring LogonBackgroundPath(const std::wstring& windowsDir) {
    return JoinPath(JoinPath(windowsDir, kLogonBackgroundFolder), kLogonBackgroundFile);
}

// A picture the logon screen shows: JPEG, and no larger than it accepts (a larger one
// it ignores, showing its own).
bool IsLogonBackgroundPicture(const std::wstring& path) {
    const std::optional<std::string> bytes = ReadWholeFile(path, kLogonBackgroundMaxBytes);
    return bytes && bytes->size() >= 3 && static_cast<unsigned char>((*bytes)[0]) == 0xFF &&
           static_cast<unsigned char>((*bytes)[1]) == 0xD8 && static_cast<unsigned char>((*bytes)[2]) == 0xFF;
}

// Windows 7's logon background is written from a picture the logon screen would show, or
// as none (an emptied field). A missing file, or one the logon screen would not show,
// writes nothing. Without the Windows directory the picture's place is unknown.
bool WritesLogonBackground(ScreenSystem system, const std::wstring& windowsDir,
                           const StartupScreenChoice& choice) {
    return system == ScreenSystem::Windows7 && !windowsDir.empty() &&
           (choice.startUp.empty() || (IsFile(choice.startUp) && IsLogonBackgroundPicture(choice.startUp)));
}

// The picture goes below the Windows directory, which a user without administrator rights
// cannot write either: the key stands for both.
bool LogonBackgroundWritable(const WriteRights& rights) {
    return rights.canWrite(HKEY_LOCAL_MACHINE, kLogonBackgroundKey);
}

// The policy value changes, or another picture takes the place of the one in force (a
// field naming that picture itself, as the load fills it, changes nothing).
bool LogonBackgroundChanges(const std::wstring& windowsDir, const StartupScreenChoice& choice) {
    const DWORD policy = choice.startUp.empty() ? 0 : 1;
    try {
        TRegIniFile machine;
        machine.RootKey(HKEY_LOCAL_MACHINE);
        const DWORD stored = machine.OpenKeyReadOnly(kLogonBackgroundKey)
                                 ? machine.ReadDWord(L"", kLogonBackgroundValue, 0)
                                 : 0;
        if (stored != policy)
            return true;
    } catch (const RegistryError&) {
        return true;
    }
    return !choice.startUp.empty() && choice.startUp != LogonBackgroundPath(windowsDir);
}

// The picture copied into place and the policy turned on; an emptied field turns it off
// (the system's own background again) and puts back the picture found there first (an
// OEM's background), or removes the program's where there was none.
void CommitLogonBackground(const std::wstring& windowsDir, const StartupScreenChoice& choice) {
    const std::wstring target = LogonBackgroundPath(windowsDir);
    const std::wstring backup = JoinPath(FolderOfPath(target), kLogonBackgroundBackup);
    if (!choice.startUp.empty()) {
        // The field shows the picture in force after a load: copying it onto itself
        // changes nothing.
        if (!MakeFolder(FolderOfPath(target)))
            return;
        KeepFirstFound(target, backup);
        if (!CopyFileOver(choice.startUp, target))
            return;
    } else {
        PutFirstFoundBack(target, backup);
    }
    TRegIniFile machine;
    machine.RootKey(HKEY_LOCAL_MACHINE);
    if (machine.OpenKey(kLogonBackgroundKey, true))
        machine.WriteDWord(L"", kLogonBackgroundValue, choice.startUp.empty() ? 0 : 1);
}

// The browser's key is never created: without a browser there is nothing to write.
bool WritesBrowserLogos(ScreenSystem system) {
    if (!BrowserLogosRead(system))
        return false;
    const BrowserKey home = BrowserKeyOf(system);
    TRegIniFile reg;
    reg.RootKey(home.root);
    return reg.KeyExists(L"\\" + std::wstring(home.key));
}

// The user's own key needs no administrator rights.
bool BrowserLogosWritable(ScreenSystem system, const WriteRights& rights) {
    const BrowserKey home = BrowserKeyOf(system);
    return home.root == HKEY_CURRENT_USER ||
           rights.canWrite(home.root, std::wstring(home.key) + L"\\" + kBrowserToolbar);
}

// "smbrandbitmap" and "brandbitmap" as the commit writes them.
std::pair<std::wstring, std::wstring> BrowserLogosOf(const StartupScreenChoice& choice) {
    if (choice.restoreLogos)
        return {};
    return {choice.mailLogo, choice.explorerLogo};
}

bool BrowserLogosChange(ScreenSystem system, const StartupScreenChoice& choice) {
    const BrowserKey home = BrowserKeyOf(system);
    const auto [mailLogo, explorerLogo] = BrowserLogosOf(choice);
    return StoredRegistryText(home.root, home.key, kBrowserToolbar, L"smbrandbitmap") != mailLogo ||
           StoredRegistryText(home.root, home.key, kBrowserToolbar, L"brandbitmap") != explorerLogo;
}

void CommitBrowserLogos(ScreenSystem system, const StartupScreenChoice& choice) {
    const BrowserKey home = BrowserKeyOf(system);
    const auto [mailLogo, explorerLogo] = BrowserLogosOf(choice);
    TRegIniFile browser;
    browser.RootKey(home.root);
    if (!browser.OpenKey(home.key, false))
        return;
    browser.WriteString(kBrowserToolbar, L"smbrandbitmap", mailLogo);
    TRegIniFile again;
    again.RootKey(home.root);
    if (again.OpenKey(home.key, false))
        again.WriteString(kBrowserToolbar, L"brandbitmap", explorerLogo);
}

} // namespace

ScreenSystem ScreenSystemOf(const WindowsVersionFlags& version, bool underWow64) {
    if (version.isWin7 && !underWow64)
        return ScreenSystem::Windows7;
    if (version.IsVistaOrLater())
        return ScreenSystem::None;
    if (version.isWin2000XP)
        return ScreenSystem::Win2000XP;
    return version.isNT4 ? ScreenSystem::NT4 : ScreenSystem::Windows9x;
}

BrowserKey BrowserKeyOf(ScreenSystem system) {
    if (system == ScreenSystem::Windows9x)
        return {HKEY_USERS, kDefaultUserBrowserKey};
    return {HKEY_CURRENT_USER, kUserBrowserKey};
}

bool BrowserLogosRead(ScreenSystem system) {
    return system == ScreenSystem::Windows9x || system == ScreenSystem::NT4 ||
           system == ScreenSystem::Win2000XP;
}

std::wstring LogonBackgroundInForce(const std::wstring& windowsDir) {
    const std::wstring picture = LogonBackgroundPath(windowsDir);
    try {
        TRegIniFile machine;
        machine.RootKey(HKEY_LOCAL_MACHINE);
        if (machine.OpenKeyReadOnly(kLogonBackgroundKey) &&
            machine.ReadDWord(L"", kLogonBackgroundValue, 0) == 1 && IsFile(picture))
            return picture;
    } catch (const RegistryError&) {
    }
    return {};
}

StartupScreenChoice ChangesSince(const StartupScreenChoice& read, StartupScreenChoice now) {
    now.screensChanged = now.startUp != read.startUp || now.shutDown != read.shutDown ||
                         now.safe != read.safe || now.restoreScreens != read.restoreScreens;
    now.logosChanged = now.explorerLogo != read.explorerLogo || now.mailLogo != read.mailLogo ||
                       now.restoreLogos != read.restoreLogos;
    return now;
}

void CommitStartupScreens(ScreenSystem system, const std::wstring& windowsDir,
                          const StartupScreenChoice& choice, const WriteRights& rights) {
    try {
        // Without the Windows directory the screen files' names would land in the current
        // folder: they are left alone then.
        if (!choice.screensChanged) {
            // Nothing of the screens to write: not even a first backup.
        } else if (WritesLogonWallpaper(system, choice) && LogonWallpaperWritable(rights)) {
            ChangeGroup group(ChangeGroupName(kStartupOptionsPage, L"Start up"));
            CommitLogonWallpaper(choice);
        } else if (system == ScreenSystem::NT4 && !windowsDir.empty()) {
            ChangeGroup group(ChangeGroupName(kStartupOptionsPage, L"Start up"));
            CommitNT4Screen(windowsDir, choice);
        } else if (system == ScreenSystem::Windows9x && !windowsDir.empty()) {
            ChangeGroup group(ChangeGroupName(kStartupOptionsPage, L"start-up and shut-down screens"));
            CommitWindows9xScreens(windowsDir, choice);
        } else if (WritesLogonBackground(system, windowsDir, choice) && LogonBackgroundWritable(rights)) {
            ChangeGroup group(ChangeGroupName(kStartupOptionsPage, L"Start up"));
            CommitLogonBackground(windowsDir, choice);
        }
        if (choice.logosChanged && WritesBrowserLogos(system) && BrowserLogosWritable(system, rights)) {
            ChangeGroup group(ChangeGroupName(kStartupOptionsPage, L"Explorer Logos"));
            CommitBrowserLogos(system, choice);
        }
    } catch (const RegistryError&) {
        // Without rights under HKEY_USERS (or, on Windows 7, HKEY_LOCAL_MACHINE) the rest
        // is not written; what was copied stays.
    }
}

std::vector<std::wstring> StartupItemsNeedingAdministrator(ScreenSystem system,
                                                           const std::wstring& windowsDir,
                                                           const StartupScreenChoice& choice,
                                                           const WriteRights& rights) {
    std::vector<std::wstring> items;
    if (choice.screensChanged && WritesLogonWallpaper(system, choice) && !LogonWallpaperWritable(rights) &&
        LogonWallpaperChanges(choice))
        items.push_back(kStartUpScreenItem);
    if (choice.screensChanged && WritesLogonBackground(system, windowsDir, choice) &&
        !LogonBackgroundWritable(rights) && LogonBackgroundChanges(windowsDir, choice))
        items.push_back(kLogonBackgroundItem);
    if (choice.logosChanged && WritesBrowserLogos(system) && !BrowserLogosWritable(system, rights) &&
        BrowserLogosChange(system, choice))
        items.push_back(kBrowserLogosItem);
    return items;
}

} // namespace lv
