#include "editing/IconCacheRepair.h"

#include "base/FileSystem.h"
#include "base/Handles.h"
#include "base/MessagePump.h"
#include "base/PathText.h"
#include "base/RegIniFile.h"
#include "controls/ModalLoop.h"
#include "editing/ShellRefresh.h"

#include <shlobj.h>

namespace lv {

namespace {

constexpr wchar_t kExplorerKey[] = L"software\\microsoft\\windows\\currentversion\\Explorer";

// Runs at the end of the repair however it ends.
class AfterRepair {
public:
    explicit AfterRepair(EditingCompanion& companion) : companion_(companion) {}
    AfterRepair(const AfterRepair&) = delete;
    AfterRepair& operator=(const AfterRepair&) = delete;
    ~AfterRepair() {
        // Not for a program that is closing: the close removes the hook right after.
        if (!CommandInProgress::StopRequested())
            companion_.SetStartBtn();
    }

private:
    EditingCompanion& companion_;
};

} // namespace

void RepairIconCache(IconCacheCommand& command, DWORD pauseMs) {
    // A close asked while the repair handles messages waits for it to end.
    CommandInProgress running;
    // Declared in this order so that the Start button is set before the pointer returns.
    WaitPointer hourglass;
    AfterRepair startButton(command.session.companion);
    CommitChanges(command.session, command.ui, command.desktopIsWebPage, false, command.hooks);
    RefreshShellIcons(command.session.companion);
    PauseWithMessages(pauseMs);
    if (!CommandInProgress::StopRequested())
        command.session.companion.ReloadAniIcons();
}

namespace {

// These versions rebuild the cache when the shell starts: no restart of Windows.
bool RebuildNewerIconCache(IconCacheCommand& command, SystemRequests& system,
                           const WindowsVersionFlags& version, const std::wstring& localAppData) {
    if (!AskYesNo(command.ui, L"", kRestartShellQuestion))
        return false;
    CommitChanges(command.session, command.ui, command.desktopIsWebPage, false, command.hooks);
    // The system's own refresh first: what it does not mend, the new cache files do. A
    // program missing or failing changes nothing here.
    if (std::optional<SystemProgramCall> refresh = IconRefreshProgram(version))
        system.RunSystemProgram(refresh->fileName, refresh->arguments, kIconRefreshWaitMs);
    EditingCompanion& companion = command.session.companion;
    // The hook lives in the shell's process: it goes before the shell does and is set
    // again in the new one.
    companion.RemoveHookProc();
    // The shell holds its cache files open while it runs: a file still there after the
    // shell's stop (one refused to close) is named to the user; one that is not there is
    // passed over.
    std::vector<std::wstring> kept;
    const bool restarted = system.RestartShell([&] {
        for (const std::wstring& file : NewerIconCacheFiles(version.newer, localAppData))
            if (!DeleteFileW(file.c_str()) && PathExists(file))
                kept.push_back(file);
    });
    companion.SetHookProc();
    companion.SetStartBtn();
    if (!kept.empty()) {
        std::wstring message = kCacheFilesKeptNotice;
        for (const std::wstring& file : kept)
            message += L"\r" + file;
        command.ui.ShowAlert(L"", message);
    }
    return restarted;
}

} // namespace

bool RebuildIconCache(IconCacheCommand& command, SystemRequests& system, const WindowsVersionFlags& version,
                      const IconCachePlaces& places) {
    // The question, the commit and the shell's restart handle messages: a close asked
    // meanwhile waits, so the hook set again afterwards is removed by the close.
    CommandInProgress running;
    if (version.IsVistaOrLater())
        return RebuildNewerIconCache(command, system, version, places.localAppData);
    const std::wstring& windowsDir = places.windowsDir;
    if (!AskYesNo(command.ui, L"", kRebuildQuestion))
        return false;
    CommitChanges(command.session, command.ui, command.desktopIsWebPage, false, command.hooks);
    command.ui.ShowAlert(L"", kRebootNotice);
    std::optional<std::wstring> personal;
    if (version.isWinXP)
        personal = DocumentsFolderSetting();
    const std::wstring cache = IconCacheFile(version, windowsDir, personal);
    // A file that is not there or cannot be deleted is passed over.
    if (!cache.empty())
        DeleteFileW(cache.c_str());
    EnableShutdownPrivilege();
    command.session.companion.RemoveHookProc();
    return system.RestartWindows(kRestartFlags, 0);
}

std::optional<SystemProgramCall> IconRefreshProgram(const WindowsVersionFlags& version) {
    if (version.IsWin10OrLater())
        return SystemProgramCall{L"ie4uinit.exe", L"-show"};
    if (version.IsWin8OrLater() || version.isWin7)
        return SystemProgramCall{L"ie4uinit.exe", L"-ClearIconCache"};
    return std::nullopt;
}

std::wstring IconCacheFile(const WindowsVersionFlags& version, const std::wstring& windowsDir,
                           const std::optional<std::wstring>& personal) {
    if (!version.isWinXP)
        return windowsDir.empty() ? std::wstring() : JoinPath(windowsDir, L"ShellIconCache");
    if (!personal || personal->empty())
        return {};
    // The documents folder may end in a backslash; without its last character, the
    // folder part is the profile folder either way.
    const std::wstring profile = FolderOfPath(personal->substr(0, personal->size() - 1));
    if (profile.empty())
        return {};
    return JoinPath(JoinPath(profile, L"local settings\\application data"), L"IconCache.db");
}

std::vector<std::wstring> NewerIconCacheFiles(NewerWindows newer, const std::wstring& localAppData) {
    if (newer == NewerWindows::None || localAppData.empty())
        return {};
    std::vector<std::wstring> files{JoinPath(localAppData, L"IconCache.db")};
    if (newer < NewerWindows::Win8)
        return files;
    const std::wstring explorer = JoinPath(localAppData, L"Microsoft\\Windows\\Explorer");
    WIN32_FIND_DATAW found{};
    UniqueFind search(FindFirstFileW(JoinPath(explorer, L"iconcache_*.db").c_str(), &found));
    if (!search)
        return files;
    do {
        // A pattern may also match through a file's short name: keep the names that end
        // in ".db" themselves.
        const std::wstring name = found.cFileName;
        const bool exact = name.size() > 3 && _wcsicmp(name.c_str() + name.size() - 3, L".db") == 0;
        if (exact && !(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
            files.push_back(JoinPath(explorer, name));
    } while (FindNextFileW(search.get(), &found));
    return files;
}

std::wstring LocalAppDataFolder() {
    wchar_t path[MAX_PATH] = {};
    if (FAILED(SHGetFolderPathW(nullptr, CSIDL_LOCAL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, path)))
        return {};
    return path;
}

std::optional<std::wstring> DocumentsFolderSetting() {
    try {
        TRegIniFile explorer;
        explorer.RootKey(HKEY_CURRENT_USER);
        if (!explorer.OpenKey(kExplorerKey, false))
            return std::nullopt;
        return explorer.ReadString(L"Shell Folders", L"Personal", L"");
    } catch (const RegistryError&) {
        return std::nullopt;
    }
}

bool EnableShutdownPrivilege() {
    UniqueKernelHandle token;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_ADJUST_PRIVILEGES | TOKEN_QUERY, token.put()))
        return false;
    TOKEN_PRIVILEGES privileges{};
    privileges.PrivilegeCount = 1;
    privileges.Privileges[0].Attributes = SE_PRIVILEGE_ENABLED;
    if (!LookupPrivilegeValueW(nullptr, L"SeShutdownPrivilege", &privileges.Privileges[0].Luid))
        return false;
    if (!AdjustTokenPrivileges(token.get(), FALSE, &privileges, 0, nullptr, nullptr))
        return false;
    // AdjustTokenPrivileges succeeds without the privilege too; it says so only here.
    return GetLastError() == ERROR_SUCCESS;
}

} // namespace lv
