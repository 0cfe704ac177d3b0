#include "editing/CommitChanges.h"

#include "base/FileSystem.h"
#include "base/RegIniFile.h"
#include "catalogue/ShellRegistry.h"
#include "editing/CommitHomes.h"
#include "editing/LocationText.h"
#include "editing/ShellRefresh.h"

#include <algorithm>
#include <string>
#include <utility>

namespace lv {

namespace {

constexpr wchar_t kUserExplorerClasses[] = L"Software\\microsoft\\windows\\currentversion\\explorer\\CLSID\\";
constexpr wchar_t kUserClasses[] = L"Software\\classes\\clsid\\";
constexpr wchar_t kRootClasses[] = L"CLSID\\";
constexpr wchar_t kShellIconsSection[] = L"Shell Icons";

const std::vector<std::unique_ptr<IconRec>>& EntriesOf(const IconCatalogue& catalogue, IconPage page) {
    return catalogue.Entries(page);
}

// Opens root\key without creating it; false when it does not open.
bool OpenExisting(TRegIniFile& reg, HKEY root, const std::wstring& key) {
    reg.RootKey(root);
    return reg.OpenKey(key, false);
}

enum class HomeWrite { Missing, Written, Failed };

// One class home of a desktop item: Missing when the key is not there.
HomeWrite WriteDesktopHome(HKEY root, const std::wstring& classKey, const DesktopClassHome& home,
                           const std::wstring& location) {
    TRegIniFile reg;
    if (!OpenExisting(reg, root, classKey))
        return HomeWrite::Missing;
    try {
        reg.WriteStringKeepingType(home.subkey, home.value, location);
        if (home.alsoDefault)
            reg.WriteStringKeepingType(home.subkey, L"", location);
    } catch (const RegistryError&) {
        // One home failing does not stop the next.
        return HomeWrite::Failed;
    }
    return HomeWrite::Written;
}

// "Shell Icons" value n below the Explorer key of HKEY_LOCAL_MACHINE; the Explorer key is
// never created. Raises when the write fails.
bool WriteShellIcon(int n, const std::wstring& location) {
    TRegIniFile reg;
    if (!OpenExisting(reg, HKEY_LOCAL_MACHINE, kExplorerKey))
        return false;
    reg.WriteStringKeepingType(kShellIconsSection, std::to_wstring(n), location);
    return true;
}

// Default value of root\key\defaulticon when the key opens (or, with create, always).
// Raises when the key cannot be made or the value is refused.
void WriteDefaultIcon(HKEY root, const std::wstring& key, const std::wstring& location, bool create) {
    TRegIniFile reg;
    reg.RootKey(root);
    if (!reg.OpenKey(key, create)) {
        if (create)
            throw RegistryError(L"Failed to create key " + key);
        return;
    }
    reg.WriteStringKeepingType(L"defaulticon", L"", location);
}

// The per-user Classes key of the class when it exists, else HKEY_CLASSES_ROOT (created or
// only opened, as the entry requires).
void WriteClassTwoHomes(const std::wstring& classId, const std::wstring& location, bool createRoot) {
    TRegIniFile user;
    if (OpenExisting(user, HKEY_CURRENT_USER, L"Software\\Classes\\CLSID\\" + classId)) {
        user.WriteStringKeepingType(L"defaulticon", L"", location);
        return;
    }
    WriteDefaultIcon(HKEY_CLASSES_ROOT, kRootClasses + classId, location, createRoot);
}

// Runs one entry's writes: a refused write fails the entry, not the page. True when the
// writes went through.
template <typename Write> bool CommitEntry(const IconRec& entry, PageCommit& page, Write&& write) {
    page.wrote = true;
    try {
        write();
        return true;
    } catch (const RegistryError&) {
        page.failed.push_back(entry.Name);
        return false;
    }
}

} // namespace

std::wstring CommittedLocation(const IconRec& entry, const IconPathContext& paths) {
    if (AtFoundLocation(entry, paths))
        return *entry.FoundLocation;
    return JoinLocation(entry.IconFile, entry.IconIndex);
}

std::wstring CommitFailureMessage(const std::vector<std::wstring>& failed) {
    std::wstring message = L"Lumivista could not save these icons:\r";
    for (const std::wstring& name : failed)
        message += L"\r" + name;
    message += L"\r\rThey are still marked as changed.";
    return message;
}

PageCommit CommitDesktopIcons(const IconCatalogue& catalogue) {
    PageCommit page;
    const auto& entries = EntriesOf(catalogue, DesktopIconsPage);
    for (std::size_t i = 0; i < entries.size() && i < std::size(kDesktopClassHomes); ++i) {
        const IconRec& entry = *entries[i];
        if (!entry.Modified)
            continue;
        page.wrote = true;
        const DesktopClassHome& home = kDesktopClassHomes[i];
        const std::wstring location = CommittedLocation(entry, catalogue.Paths());
        const std::wstring id = home.classId;
        bool failed = false;
        // Each home tried; true when the entry is done with the homes it has.
        auto writeHome = [&](HKEY root, const std::wstring& key) {
            const HomeWrite result = WriteDesktopHome(root, key, home, location);
            failed |= result == HomeWrite::Failed;
            return result != HomeWrite::Missing && !home.everyHome;
        };
        if (!writeHome(HKEY_CURRENT_USER, kUserExplorerClasses + id) &&
            !writeHome(HKEY_CURRENT_USER, kUserClasses + id))
            writeHome(HKEY_CLASSES_ROOT, kRootClasses + id);
        if (failed)
            page.failed.push_back(entry.Name);
    }
    return page;
}

PageCommit CommitStartBar(const IconCatalogue& catalogue) {
    PageCommit page;
    const auto& entries = EntriesOf(catalogue, StartBarPage);
    for (std::size_t i = 0; i < entries.size() && i < std::size(kStartBarShellIcons); ++i) {
        const IconRec& entry = *entries[i];
        if (!entry.Modified)
            continue;
        const int n = kStartBarShellIcons[i];
        const std::wstring location = CommittedLocation(entry, catalogue.Paths());
        page.wrote = true;
        // Each home is written whatever became of the one before.
        bool written = true;
        try {
            WriteShellIcon(n, location);
        } catch (const RegistryError&) {
            written = false;
        }
        for (const StartMenuClass& menuClass : kStartMenuClasses) {
            if (menuClass.shellIcon != n)
                continue;
            try {
                WriteDefaultIcon(HKEY_CLASSES_ROOT, menuClass.classKey, location, false);
            } catch (const RegistryError&) {
                written = false;
            }
        }
        if (!written)
            page.failed.push_back(entry.Name);
    }
    return page;
}

PageCommit CommitDrives(const IconCatalogue& catalogue) {
    PageCommit page;
    const auto& entries = EntriesOf(catalogue, DrivesPage);
    for (int i = 0; i < static_cast<int>(entries.size()) && i < kDriveShellIconCount; ++i) {
        const IconRec& entry = *entries[static_cast<std::size_t>(i)];
        if (entry.Modified)
            CommitEntry(entry, page, [&] {
                WriteShellIcon(kFirstDriveShellIcon + i, CommittedLocation(entry, catalogue.Paths()));
            });
    }
    return page;
}

PageCommit CommitFolders(const IconCatalogue& catalogue) {
    PageCommit page;
    const auto& entries = EntriesOf(catalogue, FoldersPage);
    // Discovery lists the three "Shell Icons" entries only when the Explorer key opened at
    // start, so the page holds 7 or 8 entries with them and 4 or 5 without: the entries are
    // paired with what discovery listed, not with what opens now.
    const std::size_t shellCount = entries.size() >= 7 ? std::size(kFolderShellIcons) : 0;
    for (std::size_t i = 0; i < shellCount; ++i)
        if (entries[i]->Modified)
            CommitEntry(*entries[i], page, [&] {
                WriteShellIcon(kFolderShellIcons[i], CommittedLocation(*entries[i], catalogue.Paths()));
            });
    for (std::size_t i = shellCount; i < entries.size(); ++i) {
        const std::size_t classNumber = i - shellCount;
        if (classNumber > std::size(kFolderClasses))
            break;
        if (!entries[i]->Modified)
            continue;
        const bool favorites = classNumber == std::size(kFolderClasses);
        CommitEntry(*entries[i], page, [&] {
            WriteClassTwoHomes(favorites ? kFavoritesClass : kFolderClasses[classNumber],
                               CommittedLocation(*entries[i], catalogue.Paths()), !favorites);
        });
    }
    return page;
}

PageCommit CommitMiscellaneous(const IconCatalogue& catalogue) {
    PageCommit page;
    const auto& entries = EntriesOf(catalogue, MiscellaneousPage);
    if (entries.empty())
        return page;
    // The Zip Archive is always the last entry; the "Shell Icons" entries before it are
    // there only when the Explorer key opened at start.
    const std::size_t shellCount = std::min(entries.size() - 1, std::size(kMiscellaneousShellIcons));
    for (std::size_t i = 0; i < shellCount; ++i)
        if (entries[i]->Modified)
            CommitEntry(*entries[i], page, [&] {
                WriteShellIcon(kMiscellaneousShellIcons[i],
                               CommittedLocation(*entries[i], catalogue.Paths()));
            });
    const IconRec& zip = *entries.back();
    if (zip.Modified && !zip.IconFile.empty())
        CommitEntry(zip, page, [&] {
            WriteDefaultIcon(HKEY_CLASSES_ROOT, L".zip", CommittedLocation(zip, catalogue.Paths()), true);
        });
    return page;
}

PageCommit CommitCursors(const IconCatalogue& catalogue) {
    PageCommit page;
    const auto& entries = EntriesOf(catalogue, CursorsPage);
    // Cursors without a file of their own (the Windows default, or a value the system
    // resolves itself) come back from the system's own reading of the values just written.
    bool reloadSystemCursors = false;
    for (std::size_t i = 0; i < entries.size() && i < std::size(kCursorHomes); ++i) {
        const IconRec& entry = *entries[i];
        if (!entry.Modified)
            continue;
        const CursorHome& home = kCursorHomes[i];
        const bool asFound = AtFoundLocation(entry, catalogue.Paths());
        const bool written = CommitEntry(entry, page, [&] {
            TRegIniFile reg(L"control panel");
            reg.WriteStringKeepingType(L"Cursors", home.valueName,
                                       asFound ? *entry.FoundLocation : entry.IconFile);
        });
        if (!written || home.systemCursor == 0)
            continue;
        HCURSOR cursor = nullptr;
        if (!asFound && NamesExistingFile(entry.IconFile, catalogue.Paths()))
            cursor = LoadCursorFromFileW(ResolvedIconPath(entry.IconFile, catalogue.Paths()).c_str());
        if (!cursor) {
            reloadSystemCursors = true;
            continue;
        }
        if (!SetSystemCursor(cursor, home.systemCursor))
            DestroyCursor(cursor);
    }
    if (reloadSystemCursors)
        SystemParametersInfoW(SPI_SETCURSORS, 0, nullptr, SPIF_SENDCHANGE);
    page.systemCursorsReloaded = reloadSystemCursors;
    return page;
}

PageCommit CommitSystemIcons(const IconCatalogue& catalogue) {
    PageCommit page;
    // Each entry goes back to the key it was found under at start. (A fresh walk paired by
    // position would hand one type's icon to another as soon as a type was registered or
    // removed in between.) A type removed since is passed over.
    for (const auto& entry : EntriesOf(catalogue, SystemIconsPage)) {
        if (!entry->Modified || entry->HomeKey.empty())
            continue;
        CommitEntry(*entry, page, [&] {
            TRegIniFile reg;
            reg.RootKey(HKEY_CLASSES_ROOT);
            if (!reg.OpenKey(entry->HomeKey + L"\\defaulticon", false))
                return;
            const bool withIndex = AtFoundLocation(*entry, catalogue.Paths()) ||
                                   NamesExistingFile(entry->IconFile, catalogue.Paths());
            reg.WriteStringKeepingType(
                L"", L"", withIndex ? CommittedLocation(*entry, catalogue.Paths()) : entry->IconFile);
        });
    }
    return page;
}

CommitOutcome CommitChanges(EditingSession& session, UserInterface& ui, bool desktopIsWebPage,
                            bool refreshAfter, const SettingsCommitHooks& hooks) {
    CommitOutcome outcome;
    if (desktopIsWebPage) {
        ui.ShowAlert(L"", kWebPageMessage);
        outcome.blocked = true;
        return outcome;
    }
    const IconCatalogue& catalogue = session.catalogue;
    auto changed = [&](int page) { return session.flags.PageChanged(page); };
    std::vector<int> pending; // pages with an entry that could not be written
    const std::pair<int, PageCommit (*)(const IconCatalogue&)> iconPages[] = {
        {DesktopIconsPage, CommitDesktopIcons},
        {StartBarPage, CommitStartBar},
        {DrivesPage, CommitDrives},
        {FoldersPage, CommitFolders},
        {MiscellaneousPage, CommitMiscellaneous},
        {CursorsPage, CommitCursors},
        {SystemIconsPage, CommitSystemIcons}};
    for (const auto& [page, commit] : iconPages) {
        if (!changed(page))
            continue;
        PageCommit result = commit(catalogue);
        // Cursors and file types are the shell's icons too: a change of theirs alone needs
        // the refresh as much as any other page's.
        outcome.wrote |= result.wrote;
        if (!result.failed.empty())
            pending.push_back(page);
        outcome.failed.insert(outcome.failed.end(), result.failed.begin(), result.failed.end());
    }
    if (changed(kDesktopControlsPage)) {
        if (hooks.desktopControls)
            hooks.desktopControls();
        outcome.wrote = true;
    }
    if (changed(kStartupOptionsPage) && hooks.startupOptions)
        hooks.startupOptions();
    if (changed(kInterfacePage)) {
        if (hooks.interfacePage)
            hooks.interfacePage();
        outcome.wrote = true;
    }
    if (outcome.wrote && refreshAfter) {
        RefreshShellIcons(session.companion);
        outcome.refreshed = true;
    }
    for (int page = 1; page <= kPageCount; ++page)
        session.flags.SetPageChanged(page, false);
    // What could not be written stays to be written at the next commit.
    for (int page : pending)
        session.flags.SetPageChanged(page, true);
    if (!outcome.failed.empty())
        ui.ShowAlert(L"", CommitFailureMessage(outcome.failed));
    return outcome;
}

} // namespace lv
