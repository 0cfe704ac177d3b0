#include "editing/CommitChanges.h"

#include "base/FileSystem.h"
#include "base/RegIniFile.h"
#include "catalogue/ShellRegistry.h"
#include "editing/CommitHomes.h"
#include "editing/LocationText.h"
#include "editing/ShellRefresh.h"

#include <algorithm>
#include <string>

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

// One class home of a desktop item: false when the key is not there.
bool WriteDesktopHome(HKEY root, const std::wstring& classKey, const DesktopClassHome& home,
                      const std::wstring& location) {
    TRegIniFile reg;
    if (!OpenExisting(reg, root, classKey))
        return false;
    try {
        reg.WriteStringKeepingType(home.subkey, home.value, location);
        if (home.alsoDefault)
            reg.WriteStringKeepingType(home.subkey, L"", location);
    } catch (const RegistryError&) {
        // One home failing does not stop the next.
    }
    return true;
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
void WriteDefaultIcon(HKEY root, const std::wstring& key, const std::wstring& location, bool create) {
    TRegIniFile reg;
    reg.RootKey(root);
    if (!reg.OpenKey(key, create))
        return;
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

} // namespace

std::wstring CommittedLocation(const IconRec& entry, const IconPathContext& paths) {
    if (AtFoundLocation(entry, paths))
        return *entry.FoundLocation;
    return JoinLocation(entry.IconFile, entry.IconIndex);
}

bool CommitDesktopIcons(const IconCatalogue& catalogue) {
    bool wrote = false;
    const auto& entries = EntriesOf(catalogue, DesktopIconsPage);
    for (std::size_t i = 0; i < entries.size() && i < std::size(kDesktopClassHomes); ++i) {
        const IconRec& entry = *entries[i];
        if (!entry.Modified)
            continue;
        wrote = true;
        const DesktopClassHome& home = kDesktopClassHomes[i];
        const std::wstring location = CommittedLocation(entry, catalogue.Paths());
        const std::wstring id = home.classId;
        const bool done = WriteDesktopHome(HKEY_CURRENT_USER, kUserExplorerClasses + id, home, location);
        if (done && !home.everyHome)
            continue;
        const bool doneUser = WriteDesktopHome(HKEY_CURRENT_USER, kUserClasses + id, home, location);
        if (doneUser && !home.everyHome)
            continue;
        WriteDesktopHome(HKEY_CLASSES_ROOT, kRootClasses + id, home, location);
    }
    return wrote;
}

bool CommitStartBar(const IconCatalogue& catalogue) {
    bool wrote = false;
    const auto& entries = EntriesOf(catalogue, StartBarPage);
    for (std::size_t i = 0; i < entries.size() && i < std::size(kStartBarShellIcons); ++i) {
        const IconRec& entry = *entries[i];
        if (!entry.Modified)
            continue;
        wrote = true;
        const int n = kStartBarShellIcons[i];
        const std::wstring location = CommittedLocation(entry, catalogue.Paths());
        try {
            WriteShellIcon(n, location);
        } catch (const RegistryError&) {
        }
        for (const StartMenuClass& menuClass : kStartMenuClasses) {
            if (menuClass.shellIcon != n)
                continue;
            try {
                WriteDefaultIcon(HKEY_CLASSES_ROOT, menuClass.classKey, location, false);
            } catch (const RegistryError&) {
            }
        }
    }
    return wrote;
}

bool CommitDrives(const IconCatalogue& catalogue) {
    bool wrote = false;
    const auto& entries = EntriesOf(catalogue, DrivesPage);
    for (int i = 0; i < static_cast<int>(entries.size()) && i < kDriveShellIconCount; ++i) {
        const IconRec& entry = *entries[static_cast<std::size_t>(i)];
        if (!entry.Modified)
            continue;
        wrote = true;
        try {
            WriteShellIcon(kFirstDriveShellIcon + i, CommittedLocation(entry, catalogue.Paths()));
        } catch (const RegistryError&) {
        }
    }
    return wrote;
}

bool CommitFolders(const IconCatalogue& catalogue) {
    bool wrote = false;
    const auto& entries = EntriesOf(catalogue, FoldersPage);
    // Discovery lists the three "Shell Icons" entries only when the Explorer key opened at
    // start, so the page holds 7 or 8 entries with them and 4 or 5 without: the entries are
    // paired with what discovery listed, not with what opens now.
    const std::size_t shellCount = entries.size() >= 7 ? std::size(kFolderShellIcons) : 0;
    try {
        for (std::size_t i = 0; i < shellCount; ++i) {
            if (!entries[i]->Modified)
                continue;
            wrote = true;
            WriteShellIcon(kFolderShellIcons[i], CommittedLocation(*entries[i], catalogue.Paths()));
        }
        for (std::size_t i = shellCount; i < entries.size(); ++i) {
            const std::size_t classNumber = i - shellCount;
            if (classNumber > std::size(kFolderClasses))
                break;
            if (!entries[i]->Modified)
                continue;
            wrote = true;
            const bool favorites = classNumber == std::size(kFolderClasses);
            WriteClassTwoHomes(favorites ? kFavoritesClass : kFolderClasses[classNumber],
                               CommittedLocation(*entries[i], catalogue.Paths()), !favorites);
        }
    } catch (const RegistryError&) {
        // A failure ends the page.
    }
    return wrote;
}

bool CommitMiscellaneous(const IconCatalogue& catalogue) {
    bool wrote = false;
    const auto& entries = EntriesOf(catalogue, MiscellaneousPage);
    if (entries.empty())
        return false;
    // The Zip Archive is always the last entry; the "Shell Icons" entries before it are
    // there only when the Explorer key opened at start.
    const std::size_t shellCount = std::min(entries.size() - 1, std::size(kMiscellaneousShellIcons));
    try {
        for (std::size_t i = 0; i < shellCount; ++i) {
            if (!entries[i]->Modified)
                continue;
            wrote = true;
            WriteShellIcon(kMiscellaneousShellIcons[i], CommittedLocation(*entries[i], catalogue.Paths()));
        }
        const IconRec& zip = *entries.back();
        if (zip.Modified && !zip.IconFile.empty()) {
            wrote = true;
            WriteDefaultIcon(HKEY_CLASSES_ROOT, L".zip", CommittedLocation(zip, catalogue.Paths()), true);
        }
    } catch (const RegistryError&) {
        // A failure ends the page.
    }
    return wrote;
}

bool CommitCursors(const IconCatalogue& catalogue) {
    const auto& entries = EntriesOf(catalogue, CursorsPage);
    // Cursors without a file of their own (the Windows default, or a value the system
    // resolves itself) come back from the system's own reading of the values just written.
    bool reloadSystemCursors = false;
    try {
        for (std::size_t i = 0; i < entries.size() && i < std::size(kCursorHomes); ++i) {
            const IconRec& entry = *entries[i];
            if (!entry.Modified)
                continue;
            const CursorHome& home = kCursorHomes[i];
            TRegIniFile reg(L"control panel");
            const bool asFound = AtFoundLocation(entry, catalogue.Paths());
            reg.WriteStringKeepingType(L"Cursors", home.valueName,
                                       asFound ? *entry.FoundLocation : entry.IconFile);
            if (home.systemCursor == 0)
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
    } catch (const RegistryError&) {
        // A failure ends the page.
    }
    if (reloadSystemCursors)
        SystemParametersInfoW(SPI_SETCURSORS, 0, nullptr, SPIF_SENDCHANGE);
    return reloadSystemCursors;
}

void CommitSystemIcons(const IconCatalogue& catalogue) {
    // Each entry goes back to the key it was found under at start. (A fresh walk paired by
    // position would hand one type's icon to another as soon as a type was registered or
    // removed in between.)
    for (const auto& entry : EntriesOf(catalogue, SystemIconsPage)) {
        if (!entry->Modified || entry->HomeKey.empty())
            continue;
        try {
            TRegIniFile reg;
            reg.RootKey(HKEY_CLASSES_ROOT);
            if (!reg.OpenKey(entry->HomeKey + L"\\defaulticon", false))
                continue;
            const bool withIndex = AtFoundLocation(*entry, catalogue.Paths()) ||
                                   NamesExistingFile(entry->IconFile, catalogue.Paths());
            reg.WriteStringKeepingType(
                L"", L"", withIndex ? CommittedLocation(*entry, catalogue.Paths()) : entry->IconFile);
        } catch (const RegistryError&) {
            // This key is skipped.
        }
    }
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
    if (changed(DesktopIconsPage))
        outcome.wrote |= CommitDesktopIcons(catalogue);
    if (changed(StartBarPage))
        outcome.wrote |= CommitStartBar(catalogue);
    if (changed(DrivesPage))
        outcome.wrote |= CommitDrives(catalogue);
    if (changed(FoldersPage))
        outcome.wrote |= CommitFolders(catalogue);
    if (changed(MiscellaneousPage))
        outcome.wrote |= CommitMiscellaneous(catalogue);
    if (changed(CursorsPage))
        CommitCursors(catalogue);
    if (changed(SystemIconsPage))
        CommitSystemIcons(catalogue);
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
    return outcome;
}

} // namespace lv
