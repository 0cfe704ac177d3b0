#include "editing/CommitChanges.h"

#include "base/FileSystem.h"
#include "base/RegIniFile.h"
#include "base/SystemChanges.h"
#include "catalogue/ShellRegistry.h"
#include "editing/CommitHomes.h"
#include "editing/LocationText.h"
#include "editing/PageTable.h"
#include "editing/ShellRefresh.h"

#include <algorithm>
#include <array>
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

bool KeyExists(HKEY root, const std::wstring& key) {
    TRegIniFile reg;
    reg.RootKey(root);
    return reg.KeyExists(L"\\" + key);
}

enum class HomeWrite { Missing, Written, Failed, NeedsAdministrator };

// Runs one home's write: Failed when the registry refuses it. In the pass that only looks
// for what needs administrator rights, nothing is written and the home counts as written.
template <typename Write> HomeWrite RunWrite(const CommitRun& run, Write&& write) {
    if (run.onlyFindRights)
        return HomeWrite::Written;
    try {
        write();
    } catch (const RegistryError&) {
        return HomeWrite::Failed;
    }
    return HomeWrite::Written;
}

// The class or file type below HKEY_CLASSES_ROOT, or the user's own copy of it when the
// machine's cannot be written: subkey := location, and with alsoDefault its default value
// too. A per-user copy is made when missing; the machine's key is created only with
// createMachineKey.
HomeWrite WriteClassesHome(const CommitRun& run, const std::wstring& classesKey, const std::wstring& subkey,
                           const std::wstring& value, const std::wstring& location, bool alsoDefault,
                           bool createMachineKey) {
    const ClassesHome home = ChooseClassesHome(run.rights, classesKey);
    if (home.needsAdministrator)
        return HomeWrite::NeedsAdministrator;
    return RunWrite(run, [&] {
        TRegIniFile reg;
        reg.RootKey(home.root);
        const bool create = home.root != HKEY_CLASSES_ROOT || createMachineKey;
        if (!reg.OpenKey(home.key, create))
            throw RegistryError(L"Failed to create key " + home.key);
        reg.WriteString(subkey, value, location);
        if (alsoDefault)
            reg.WriteString(subkey, L"", location);
    });
}

// One class home of a desktop item: Missing when the key is not there.
HomeWrite WriteDesktopHome(const CommitRun& run, HKEY root, const std::wstring& classKey,
                           const DesktopClassHome& home, const std::wstring& location) {
    if (!KeyExists(root, classKey))
        return HomeWrite::Missing;
    if (root == HKEY_CLASSES_ROOT)
        return WriteClassesHome(run, classKey, home.subkey, home.value, location, home.alsoDefault, false);
    return RunWrite(run, [&] {
        TRegIniFile reg;
        if (!OpenExisting(reg, root, classKey))
            throw RegistryError(L"Failed to create key " + classKey);
        reg.WriteString(home.subkey, home.value, location);
        if (home.alsoDefault)
            reg.WriteString(home.subkey, L"", location);
    });
}

// "Shell Icons" value n below the Explorer key of HKEY_LOCAL_MACHINE; the Explorer key is
// never created. The system reads no per-user copy of these values.
HomeWrite WriteShellIcon(const CommitRun& run, int n, const std::wstring& location) {
    if (!KeyExists(HKEY_LOCAL_MACHINE, kExplorerKey))
        return HomeWrite::Missing;
    if (!ShellIconsWritable(run.rights))
        return HomeWrite::NeedsAdministrator;
    return RunWrite(run, [&] {
        TRegIniFile reg;
        if (!OpenExisting(reg, HKEY_LOCAL_MACHINE, kExplorerKey))
            throw RegistryError(L"Failed to create key " + std::wstring(kExplorerKey));
        reg.WriteString(kShellIconsSection, std::to_wstring(n), location);
    });
}

// Default value of key\defaulticon below HKEY_CLASSES_ROOT (or the user's copy) when the
// key exists, or, with create, always.
HomeWrite WriteDefaultIcon(const CommitRun& run, const std::wstring& key, const std::wstring& location,
                           bool create) {
    if (!create && !KeyExists(HKEY_CLASSES_ROOT, key))
        return HomeWrite::Missing;
    return WriteClassesHome(run, key, L"defaulticon", L"", location, false, create);
}

// The per-user Classes key of the class when it exists, else HKEY_CLASSES_ROOT (created or
// only opened, as the entry requires).
HomeWrite WriteClassTwoHomes(const CommitRun& run, const std::wstring& classId, const std::wstring& location,
                             bool createRoot) {
    const std::wstring userKey = L"Software\\Classes\\CLSID\\" + classId;
    if (KeyExists(HKEY_CURRENT_USER, userKey))
        return RunWrite(run, [&] {
            TRegIniFile user;
            if (!OpenExisting(user, HKEY_CURRENT_USER, userKey))
                throw RegistryError(L"Failed to create key " + userKey);
            user.WriteString(L"defaulticon", L"", location);
        });
    return WriteDefaultIcon(run, kRootClasses + classId, location, createRoot);
}

// Records what became of one changed entry's homes: a refused write fails the entry, a
// home the user may not write lists it as needing administrator rights.
void Tally(PageCommit& page, const IconRec& entry, const std::vector<HomeWrite>& homes) {
    page.wrote = true;
    bool failed = false;
    bool needsAdministrator = false;
    bool written = false;
    for (HomeWrite home : homes) {
        failed |= home == HomeWrite::Failed;
        needsAdministrator |= home == HomeWrite::NeedsAdministrator;
        written |= home == HomeWrite::Written;
    }
    if (needsAdministrator)
        page.needAdministrator.push_back(entry.Name);
    else if (failed)
        page.failed.push_back(entry.Name);
    else if (written)
        page.written.push_back(&entry);
    // With every home missing the change is still held: a home made later takes it.
}

} // namespace

std::wstring CommittedLocation(const IconRec& entry, const IconPathContext& paths) {
    if (AtFoundLocation(entry, paths))
        return *entry.FoundLocation;
    return JoinLocation(entry.IconFile, entry.IconIndex);
}

namespace {

// A message naming entries, one to a line between its opening and its close.
std::wstring NamingMessage(const std::wstring& opening, const std::vector<std::wstring>& names,
                           const std::wstring& close) {
    std::wstring message = opening + L"\r";
    for (const std::wstring& name : names)
        message += L"\r" + name;
    return message + L"\r\r" + close;
}

} // namespace

std::wstring CommitFailureMessage(const std::vector<std::wstring>& failed) {
    return NamingMessage(L"Lumivista could not save these icons:", failed,
                         L"They are still marked as changed.");
}

PageCommit CommitDesktopIcons(const IconCatalogue& catalogue, const CommitRun& run) {
    PageCommit page;
    const auto& entries = EntriesOf(catalogue, DesktopIconsPage);
    for (std::size_t i = 0; i < entries.size() && i < std::size(kDesktopClassHomes); ++i) {
        const IconRec& entry = *entries[i];
        if (!entry.Modified)
            continue;
        ChangeGroup group(ChangeGroupName(DesktopIconsPage, entry.Name));
        const DesktopClassHome& home = kDesktopClassHomes[i];
        const std::wstring location = CommittedLocation(entry, catalogue.Paths());
        const std::wstring id = home.classId;
        // Each home tried; a failure in one does not stop the next. Without everyHome the
        // first home that exists takes the entry.
        std::vector<HomeWrite> results;
        auto writeHome = [&](HKEY root, const std::wstring& key) {
            results.push_back(WriteDesktopHome(run, root, key, home, location));
            return results.back() != HomeWrite::Missing && !home.everyHome;
        };
        if (!writeHome(HKEY_CURRENT_USER, kUserExplorerClasses + id) &&
            !writeHome(HKEY_CURRENT_USER, kUserClasses + id))
            writeHome(HKEY_CLASSES_ROOT, kRootClasses + id);
        Tally(page, entry, results);
    }
    return page;
}

PageCommit CommitStartBar(const IconCatalogue& catalogue, const CommitRun& run) {
    PageCommit page;
    const auto& entries = EntriesOf(catalogue, StartBarPage);
    for (std::size_t i = 0; i < entries.size() && i < std::size(kStartBarShellIcons); ++i) {
        const IconRec& entry = *entries[i];
        if (!entry.Modified)
            continue;
        ChangeGroup group(ChangeGroupName(StartBarPage, entry.Name));
        const int n = kStartBarShellIcons[i];
        const std::wstring location = CommittedLocation(entry, catalogue.Paths());
        // Each home is written whatever became of the one before.
        HomeWrite menuClassWrite = HomeWrite::Missing;
        for (const StartMenuClass& menuClass : kStartMenuClasses)
            if (menuClass.shellIcon == n)
                menuClassWrite = WriteDefaultIcon(run, menuClass.classKey, location, false);
        Tally(page, entry, {WriteShellIcon(run, n, location), menuClassWrite});
    }
    return page;
}

PageCommit CommitDrives(const IconCatalogue& catalogue, const CommitRun& run) {
    PageCommit page;
    const auto& entries = EntriesOf(catalogue, DrivesPage);
    for (int i = 0; i < static_cast<int>(entries.size()) && i < kDriveShellIconCount; ++i) {
        const IconRec& entry = *entries[static_cast<std::size_t>(i)];
        if (!entry.Modified)
            continue;
        ChangeGroup group(ChangeGroupName(DrivesPage, entry.Name));
        Tally(page, entry,
              {WriteShellIcon(run, kFirstDriveShellIcon + i, CommittedLocation(entry, catalogue.Paths()))});
    }
    return page;
}

PageCommit CommitFolders(const IconCatalogue& catalogue, const CommitRun& run) {
    PageCommit page;
    const auto& entries = EntriesOf(catalogue, FoldersPage);
    // Discovery lists the three "Shell Icons" entries only when the Explorer key opened at
    // start, so the page holds 7 or 8 entries with them and 4 or 5 without: the entries are
    // paired with what discovery listed, not with what opens now.
    const std::size_t shellCount = entries.size() >= 7 ? std::size(kFolderShellIcons) : 0;
    for (std::size_t i = 0; i < shellCount; ++i) {
        if (!entries[i]->Modified)
            continue;
        ChangeGroup group(ChangeGroupName(FoldersPage, entries[i]->Name));
        Tally(page, *entries[i],
              {WriteShellIcon(run, kFolderShellIcons[i], CommittedLocation(*entries[i], catalogue.Paths()))});
    }
    for (std::size_t i = shellCount; i < entries.size(); ++i) {
        const std::size_t classNumber = i - shellCount;
        if (classNumber > std::size(kFolderClasses))
            break;
        if (!entries[i]->Modified)
            continue;
        ChangeGroup group(ChangeGroupName(FoldersPage, entries[i]->Name));
        const bool favorites = classNumber == std::size(kFolderClasses);
        Tally(page, *entries[i],
              {WriteClassTwoHomes(run, favorites ? kFavoritesClass : kFolderClasses[classNumber],
                                  CommittedLocation(*entries[i], catalogue.Paths()), !favorites)});
    }
    return page;
}

namespace {

// The Zip Archive is always the last entry of the Miscellaneous page; the "Shell Icons"
// entries before it are there only when the Explorer key opened at start.
std::size_t MiscellaneousShellIconCount(const std::vector<std::unique_ptr<IconRec>>& entries) {
    return entries.empty() ? 0 : std::min(entries.size() - 1, std::size(kMiscellaneousShellIcons));
}

} // namespace

std::uint64_t MiscellaneousShellIconChosenAt(const IconCatalogue& catalogue, int shellIcon) {
    const auto& entries = EntriesOf(catalogue, MiscellaneousPage);
    for (std::size_t i = 0; i < MiscellaneousShellIconCount(entries); ++i)
        if (kMiscellaneousShellIcons[i] == shellIcon && entries[i]->Modified)
            return entries[i]->ChosenAt;
    return 0;
}

PageCommit CommitMiscellaneous(const IconCatalogue& catalogue, const CommitRun& run) {
    PageCommit page;
    const auto& entries = EntriesOf(catalogue, MiscellaneousPage);
    if (entries.empty())
        return page;
    const std::size_t shellCount = MiscellaneousShellIconCount(entries);
    for (std::size_t i = 0; i < shellCount; ++i) {
        if (!entries[i]->Modified)
            continue;
        ChangeGroup group(ChangeGroupName(MiscellaneousPage, entries[i]->Name));
        Tally(page, *entries[i],
              {WriteShellIcon(run, kMiscellaneousShellIcons[i],
                              CommittedLocation(*entries[i], catalogue.Paths()))});
    }
    const IconRec& zip = *entries.back();
    if (zip.Modified && !zip.IconFile.empty()) {
        ChangeGroup group(ChangeGroupName(MiscellaneousPage, zip.Name));
        Tally(page, zip, {WriteDefaultIcon(run, L".zip", CommittedLocation(zip, catalogue.Paths()), true)});
    }
    return page;
}

PageCommit CommitCursors(const IconCatalogue& catalogue, const CommitRun& run) {
    PageCommit page;
    // The user's own key: nothing here needs administrator rights.
    if (run.onlyFindRights)
        return page;
    const auto& entries = EntriesOf(catalogue, CursorsPage);
    // Cursors without a file of their own (the Windows default, or a value the system
    // resolves itself) come back from the system's own reading of the values just written.
    bool reloadSystemCursors = false;
    for (std::size_t i = 0; i < entries.size() && i < std::size(kCursorHomes); ++i) {
        const IconRec& entry = *entries[i];
        if (!entry.Modified)
            continue;
        ChangeGroup group(ChangeGroupName(CursorsPage, entry.Name));
        const CursorHome& home = kCursorHomes[i];
        const bool asFound = AtFoundLocation(entry, catalogue.Paths());
        const HomeWrite written = RunWrite(run, [&] {
            TRegIniFile reg(L"control panel");
            reg.WriteString(L"Cursors", home.valueName, asFound ? *entry.FoundLocation : entry.IconFile);
        });
        Tally(page, entry, {written});
        if (written != HomeWrite::Written || home.systemCursor == 0)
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

PageCommit CommitSystemIcons(const IconCatalogue& catalogue, const CommitRun& run) {
    PageCommit page;
    // Each entry goes back to the key it was found under at start. (A fresh walk paired by
    // position would hand one type's icon to another as soon as a type was registered or
    // removed in between.) A type removed since is passed over.
    for (const auto& entry : EntriesOf(catalogue, SystemIconsPage)) {
        if (!entry->Modified || entry->HomeKey.empty())
            continue;
        if (!KeyExists(HKEY_CLASSES_ROOT, entry->HomeKey + L"\\defaulticon")) {
            page.wrote = true;
            continue;
        }
        ChangeGroup group(ChangeGroupName(SystemIconsPage, entry->Name));
        const bool withIndex = AtFoundLocation(*entry, catalogue.Paths()) ||
                               NamesExistingFile(entry->IconFile, catalogue.Paths());
        const std::wstring location =
            withIndex ? CommittedLocation(*entry, catalogue.Paths()) : entry->IconFile;
        Tally(page, *entry,
              {WriteClassesHome(run, entry->HomeKey, L"defaulticon", L"", location, false, false)});
    }
    return page;
}

std::wstring AdministratorRightsQuestion(const std::vector<std::wstring>& items) {
    return NamingMessage(L"These changes need administrator rights, which Lumivista does not have:", items,
                         L"They will not be saved, and stay marked as changed. Save the other changes?");
}

namespace {

using PageCommitter = PageCommit (*)(const IconCatalogue&, const CommitRun&);

constexpr std::pair<int, PageCommitter> kIconPageCommits[] = {{DesktopIconsPage, CommitDesktopIcons},
                                                              {StartBarPage, CommitStartBar},
                                                              {DrivesPage, CommitDrives},
                                                              {FoldersPage, CommitFolders},
                                                              {MiscellaneousPage, CommitMiscellaneous},
                                                              {CursorsPage, CommitCursors},
                                                              {SystemIconsPage, CommitSystemIcons}};

constexpr std::pair<int, SettingsPageCommit SettingsCommitHooks::*> kSettingsPageCommits[] = {
    {kDesktopControlsPage, &SettingsCommitHooks::desktopControls},
    {kStartupOptionsPage, &SettingsCommitHooks::startupOptions},
    {kInterfacePage, &SettingsCommitHooks::interfacePage}};

// The items of each changed settings page whose homes need administrator rights, in page
// order (none for a page without a look-only step).
std::array<std::vector<std::wstring>, std::size(kSettingsPageCommits)>
SettingsItemsNeedingAdministrator(const EditingSession& session, const SettingsCommitHooks& hooks) {
    std::array<std::vector<std::wstring>, std::size(kSettingsPageCommits)> items;
    for (std::size_t i = 0; i < std::size(kSettingsPageCommits); ++i) {
        const auto& [page, member] = kSettingsPageCommits[i];
        const SettingsPageCommit& step = hooks.*member;
        if (session.flags.PageChanged(page) && step.itemsNeedingAdministrator)
            items[i] = step.itemsNeedingAdministrator(session.rights);
    }
    return items;
}

} // namespace

std::vector<std::wstring> ItemsNeedingAdministrator(const EditingSession& session) {
    const CommitRun findOnly{session.rights, true};
    std::vector<std::wstring> items;
    for (const auto& [page, commit] : kIconPageCommits) {
        if (!session.flags.PageChanged(page))
            continue;
        const PageCommit result = commit(session.catalogue, findOnly);
        items.insert(items.end(), result.needAdministrator.begin(), result.needAdministrator.end());
    }
    return items;
}

CommitOutcome CommitChanges(EditingSession& session, UserInterface& ui, bool desktopIsWebPage,
                            bool refreshAfter, const SettingsCommitHooks& hooks) {
    CommitOutcome outcome;
    if (desktopIsWebPage) {
        ui.ShowAlert(L"", kWebPageMessage);
        outcome.blocked = true;
        return outcome;
    }
    // Said before anything is written, once for all the items: the user may rather start
    // the program again as administrator than save only part of the changes. The settings
    // pages are asked now, not before their own steps: an icon page may write the same
    // value first (the shortcut overlay is also a "Shell Icons" entry of Miscellaneous).
    const auto settingsItems = SettingsItemsNeedingAdministrator(session, hooks);
    std::vector<std::wstring> needAdministrator = ItemsNeedingAdministrator(session);
    for (const std::vector<std::wstring>& items : settingsItems)
        needAdministrator.insert(needAdministrator.end(), items.begin(), items.end());
    if (!needAdministrator.empty() && !AskYesNo(ui, L"", AdministratorRightsQuestion(needAdministrator))) {
        outcome.blocked = true;
        return outcome;
    }
    const IconCatalogue& catalogue = session.catalogue;
    const CommitRun run{session.rights, false};
    auto changed = [&](int page) { return session.flags.PageChanged(page); };
    std::vector<int> pending; // pages with an entry that could not be written
    for (const auto& [page, commit] : kIconPageCommits) {
        if (!changed(page))
            continue;
        PageCommit result = commit(catalogue, run);
        session.catalogue.ClearChanges(static_cast<IconPage>(page), result.written);
        // Cursors and file types are the shell's icons too: a change of theirs alone needs
        // the refresh as much as any other page's.
        outcome.wrote |= result.wrote;
        if (!result.failed.empty() || !result.needAdministrator.empty())
            pending.push_back(page);
        outcome.failed.insert(outcome.failed.end(), result.failed.begin(), result.failed.end());
        outcome.needAdministrator.insert(outcome.needAdministrator.end(), result.needAdministrator.begin(),
                                         result.needAdministrator.end());
    }
    for (std::size_t i = 0; i < std::size(kSettingsPageCommits); ++i) {
        const auto& [page, member] = kSettingsPageCommits[i];
        if (!changed(page))
            continue;
        const SettingsPageCommit& step = hooks.*member;
        if (step.write)
            step.write(session.rights);
        // The start-up screens are not the shell's icons: they need no refresh.
        outcome.wrote |= page != kStartupOptionsPage;
        const std::vector<std::wstring>& passedOver = settingsItems[i];
        if (!passedOver.empty())
            pending.push_back(page);
        outcome.needAdministrator.insert(outcome.needAdministrator.end(), passedOver.begin(),
                                         passedOver.end());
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
