// Looks in the main window: saved from what the journal holds, opened by showing what will
// change and applying what the user accepts through the pages, as if the user had changed
// each item: an icon page's entry as "Change Icon" changes it, a settings page's choice by
// setting its control (which runs its handler), then the commit. The command-line forms
// print what the window would show.
#include "app/LookCommands.h"

#include "app/CommandLineUserInterface.h"
#include "app/MainForm.h"
#include "base/ConsoleOutput.h"
#include "base/ControlIds.h"
#include "base/MessagePump.h"
#include "base/PathText.h"
#include "base/ProgramDirectories.h"
#include "base/RegIniFile.h"
#include "base/SettingsTable.h"
#include "base/TextFields.h"
#include "base/WindowsVersion.h"
#include "catalogue/Catalogue.h"
#include "catalogue/FoundIcons.h"
#include "editing/EditingCompanion.h"
#include "editing/IconEditing.h"
#include "editing/ShellRefresh.h"
#include "looks/LookApply.h"
#include "looks/LookChoices.h"
#include "looks/LookOpening.h"
#include "looks/LookSaving.h"
#include "looks/LookValues.h"
#include "settings/ShellValues.h"
#include "base/SystemChanges.h"
#include "editing/PageTable.h"
#include "settings/DesktopControlsRules.h"

#include <stop_token>

namespace lv {

namespace {

// The background readers of pages 7 and 8 get this long to finish before a look's items
// of theirs are looked for (a registry of tens of thousands of types takes seconds).
constexpr DWORD kSlowPagesWait = 180000;
constexpr std::size_t kMostLinesShown = 30;

bool NeedsSlowPages(const LookPlan& plan) {
    for (const PlannedItem& planned : plan.items)
        if (planned.item.kind == LookItemKind::FileType || planned.item.kind == LookItemKind::Animation)
            return true;
    return false;
}

std::wstring StemOf(const std::wstring& path) {
    std::wstring name = FileNameOfPath(path);
    if (const std::size_t dot = name.rfind(L'.'); dot != std::wstring::npos && dot > 0)
        name.resize(dot);
    return name;
}

// The entry of an item on its icon page; -1 when the page does not list it.
int RowOfItem(const IconCatalogue& catalogue, const LookItem& item) {
    const auto& entries = catalogue.Entries(static_cast<IconPage>(item.page));
    for (std::size_t row = 0; row < entries.size(); ++row) {
        const IconRec& entry = *entries[row];
        bool match = false;
        if (item.kind == LookItemKind::Icon) {
            const CatalogueItem* catalogued = FindCatalogueItem(item.number);
            match = catalogued && entry.Name == catalogued->name;
        } else if (item.kind == LookItemKind::FileType) {
            match = CaselessKey(entry.HomeKey) == CaselessKey(item.key);
        } else if (item.kind == LookItemKind::Animation) {
            match = CaselessKey(entry.Name) == CaselessKey(item.key);
        }
        if (match)
            return static_cast<int>(row);
    }
    return -1;
}

bool ChangesAnEntry(const LookItem& item) {
    return item.kind == LookItemKind::Icon || item.kind == LookItemKind::FileType ||
           item.kind == LookItemKind::Animation;
}

// A message of lines, cut short when long.
std::wstring LinesMessage(const std::vector<std::wstring>& lines) {
    std::wstring text;
    for (std::size_t i = 0; i < lines.size() && i < kMostLinesShown; ++i)
        text += (i ? L"\r" : L"") + lines[i];
    if (lines.size() > kMostLinesShown)
        text += L"\rand " + std::to_wstring(lines.size() - kMostLinesShown) + L" more";
    return text;
}

// The companion library's hand-over of desktop items, for a save with no window.
class LibraryDesktopItems : public DesktopIconSource {
public:
    explicit LibraryDesktopItems(const CompanionLibrary& library) : library_(library) {}
    void GetIconFromList(int desktopIconIndex) override { library_.GetIconFromList(desktopIconIndex); }

private:
    const CompanionLibrary& library_;
};

} // namespace

int RunSaveLookCommand(const std::wstring& file, const CompanionLibrary& companion, ChangeJournal& journal,
                       const std::wstring& settingsKey, const std::wstring& home) {
    if (file.empty()) {
        PrintLine(L"lumivista.exe /savelook FILE: no file was named.");
        return static_cast<int>(LookResult::NotSaved);
    }
    const WindowsVersionFlags version = DecideVersionFlags(QueryWindowsVersion());
    LookSources sources;
    sources.entries = journal.Entries();
    sources.machine = CommandLineMachine(version, ProgramFile(), settingsKey);
    sources.iconDir = ReadStoredChoice(settingsKey, Setting::IconDir, 0).value_or(ProgramFolder());
    sources.name = StemOf(file);
    // The animated desktop icons are recorded by their desktop rows: the labels of the rows
    // come from the shell, through the companion library, only when there are any.
    if (StoredInt(sources.machine.setting(Setting::NumofAnis, 0).value_or(L"0")) > 0) {
        LibraryDesktopItems source(companion);
        DesktopItemsReading reading;
        reading.homeDir = home;
        reading.paths = sources.machine.paths;
        reading.source = &source;
        ReadDesktopItems(
            reading,
            [&](FoundIcon&& found) { sources.machine.desktopItems.push_back(found.name.value_or(L"")); },
            std::stop_token());
    }
    std::vector<std::wstring> lines;
    const bool saved = SaveLookFile(file, sources, lines);
    for (const std::wstring& line : lines)
        PrintLine(line);
    return static_cast<int>(saved ? LookResult::Done : LookResult::NotSaved);
}

LookMachine TMainForm::LookMachineOfWindow() {
    LookMachine machine;
    machine.version = version_;
    machine.paths = {dirs_.windows, dirs_.programFiles, version_.IsNTFamily()};
    machine.programPath = dirs_.programPath;
    machine.favoritesFolder = UserFavoritesFolder();
    // The choices as the pages hold them now (saved at close); the others, and the
    // animation table, as the pages wrote them at once.
    const std::wstring key = ctx_.settingsKey;
    machine.setting = [this, key](Setting id, int number) -> std::optional<std::wstring> {
        if (number || !SavedAtClose(id) || !loaded_)
            return ReadStoredChoice(key, id, number);
        return settings_.Stored(id);
    };
    iconPages_.EditEntries([&](EditingSession& session) {
        for (const auto& entry : session.catalogue.Entries(DesktopAnimationPage))
            machine.desktopItems.push_back(entry->Name);
    });
    return machine;
}

bool TMainForm::ReadSlowPages() {
    iconPages_.StartBackgroundDiscovery(interfacePage_.LoadsFaster());
    const DWORD start = GetTickCount();
    while (!iconPages_.SlowPagesRead() && GetTickCount() - start < kSlowPagesWait &&
           !CommandInProgress::StopRequested())
        PauseWithMessages(50);
    iconPages_.TakeFoundIcons();
    return iconPages_.SlowPagesRead();
}

void TMainForm::ApplyLookEntries(const std::vector<const PlannedItem*>& changes,
                                 std::vector<std::wstring>& failed) {
    // A look's folder is not the user's last choice of folder: the picture dialog keeps
    // opening where it did.
    const std::wstring iconDir = dirs_.icon;
    iconPages_.EditEntries([&](EditingSession& session) {
        for (const PlannedItem* planned : changes) {
            const LookItem& item = planned->item;
            if (!ChangesAnEntry(item))
                continue;
            const int row = RowOfItem(session.catalogue, item);
            const bool fileAlone = item.page == CursorsPage || item.page == DesktopAnimationPage;
            if (row < 0 || (item.value.empty() && !fileAlone)) {
                failed.push_back(ItemTitle(item) +
                                 (row < 0 ? L" (its page does not list it)" : L" (no icon given)"));
                continue;
            }
            try {
                if (item.value.empty()) {
                    RestoreDefaultIcon(session, item.page, row);
                } else {
                    const SplitLocation location =
                        fileAlone ? SplitLocation{item.value, 0} : SplitIconLocation(item.value, 0);
                    ApplyIconChoice(session, item.page, row, {location.path, location.index});
                }
            } catch (const std::exception&) {
                failed.push_back(ItemTitle(item));
            }
        }
    });
    dirs_.icon = iconDir;
}

void TMainForm::ApplyLookChoices(const std::vector<const PlannedItem*>& changes) {
    const int shown = CurrentPage();
    bool startButton = false;
    for (const PlannedItem* planned : changes) {
        const LookItem& item = planned->item;
        if (item.kind != LookItemKind::Choice)
            continue;
        const LookChoiceSpec* spec = FindLookChoice(item.page, item.key);
        if (!spec)
            continue;
        const bool on = StoredBool(item.value);
        // The handlers that mark "the page now selected" find their own page selected.
        auto check = [&](int page, int box) {
            SelectPage(page);
            controls_.SetChecked(box, on);
        };
        switch (spec->id) {
        case LookChoiceId::AllColours:
            check(kDesktopControlsPage, ctl::CheckBox16);
            break;
        case LookChoiceId::LargeIcons:
            check(kDesktopControlsPage, ctl::CheckBox17);
            break;
        case LookChoiceId::IconCacheSize:
            SelectPage(kDesktopControlsPage);
            controls_.SetComboIndex(ctl::ComboBox3, CacheSizeItem(WholeNumberOr(item.value, 1024)));
            break;
        case LookChoiceId::StartUpScreen:
            controls_.SetText(ctl::Edit8, item.value);
            break;
        case LookChoiceId::ShutDownScreen:
            controls_.SetText(ctl::Edit9, item.value);
            break;
        case LookChoiceId::SafeScreen:
            controls_.SetText(ctl::Edit11, item.value);
            break;
        case LookChoiceId::ExplorerLogo:
            controls_.SetText(ctl::Edit5, item.value);
            break;
        case LookChoiceId::MailLogo:
            controls_.SetText(ctl::Edit6, item.value);
            break;
        case LookChoiceId::ShortcutOverlay: {
            // The page commits the option only when its box changed since it was loaded,
            // and the box starts from the program's own record, which need not be what
            // this machine shows (after "Undo All Changes…", say): the value is written by
            // the page's own rule, and the box follows.
            check(kInterfacePage, ctl::CheckBox7);
            ChangeGroup group(ChangeGroupName(kInterfacePage, spec->name));
            LookMachine arrows;
            arrows.programPath = dirs_.programPath;
            arrows.paths = {dirs_.windows, dirs_.programFiles, version_.IsNTFamily()};
            WriteShortcutOverlay(on ? SystemArrowLocation(arrows) : NoArrowLocation(arrows),
                                 WriteRights{WriteRights::KeyCanBeWritten, version_.isWin2000XP});
            break;
        }
        case LookChoiceId::IconPictures:
            check(kInterfacePage, ctl::CheckBox8);
            break;
        case LookChoiceId::BitmapPictures:
            check(kInterfacePage, ctl::CheckBox9);
            break;
        case LookChoiceId::NoToolTips:
            check(kInterfacePage, ctl::CheckBox1);
            break;
        case LookChoiceId::RecycleBinText:
            controls_.SetText(ctl::Edit4, item.value);
            break;
        case LookChoiceId::HideStartButton:
            check(kStartButtonPage, ctl::CheckBox11);
            startButton = true;
            break;
        case LookChoiceId::ChangeStartButton:
            check(kStartButtonPage, ctl::CheckBox12);
            startButton = true;
            break;
        default:
            if (!spec->setting)
                break;
            // The program's own choice in its place (a control, whose handler runs, or the
            // page's value), and in the store, which the companion library draws from.
            settings_.Restore(*spec->setting, item.value);
            if (spec->page == kStartButtonPage) {
                const SettingSpec& stored = SpecOf(*spec->setting);
                try {
                    TRegIniFile store(ctx_.settingsKey);
                    store.WriteString(stored.writeSection ? stored.writeSection : stored.readSection,
                                      stored.writeName ? stored.writeName : stored.readName, item.value);
                } catch (const RegistryError&) {
                    // The save at close writes it again.
                }
                startButton = true;
            }
            break;
        }
    }
    if (startButton)
        ctx_.companion.SetStartBtn();
    if (shown >= 1)
        SelectPage(shown);
}

LookResult TMainForm::ApplyLook(const std::wstring& path, bool ask, std::vector<std::wstring>& lines) {
    LookPlan plan = PlanLookFile(path, LookMachineOfWindow(), dirs_.icon);
    if (plan.Ok() && NeedsSlowPages(plan) && ReadSlowPages())
        // The desktop's items and the registered types are known now.
        plan = PlanLookFile(path, LookMachineOfWindow(), dirs_.icon);
    // The window was asked to close meanwhile: nothing is written.
    if (CommandInProgress::StopRequested())
        return LookResult::Declined;
    if (!plan.Ok()) {
        lines.push_back(LookRefusedMessage(path, plan.failure));
        return LookResult::NotALook;
    }
    const std::vector<const PlannedItem*> changes = plan.Changes();
    const std::vector<const PlannedItem*> cannot = plan.CannotTake();
    if (ask) {
        const std::wstring question = OpenLookQuestion(plan);
        if (changes.empty()) {
            ctx_.ui.ShowAlert(L"Open Look", question);
            return LookResult::Declined;
        }
        if (!AskYesNo(ctx_.ui, L"Open Look", question))
            return LookResult::Declined;
    }
    std::vector<std::wstring> failed;
    if (!changes.empty() && !UnpackLookFiles(plan, failed)) {
        for (const std::wstring& file : failed)
            lines.push_back(L"Could not write: " + file);
        lines.push_back(L"Lumivista could not unpack the look's files, and applied nothing of it.");
        return LookResult::NotAllWritten;
    }
    {
        ImmediateItemsSetting immediate;
        immediate.version = version_;
        immediate.favoritesFolder = UserFavoritesFolder();
        immediate.refreshShellIcons = [this] {
            LibraryEditingCompanion companion(ctx_.companion);
            RefreshShellIcons(companion);
        };
        ApplyImmediateItems(plan.look, changes, immediate, failed);
        ApplyLookEntries(changes, failed);
        ApplyLookChoices(changes);
        CommitChanges(true);
    }
    for (const PlannedItem* planned : changes)
        lines.push_back(L"Changed: " + ItemTitle(planned->item) + L": " +
                        ShownValue(planned->item, planned->now) + L" \x2192 " +
                        ShownValue(planned->item, planned->item.value));
    for (const PlannedItem* planned : cannot)
        lines.push_back(L"Not taken: " + ItemTitle(planned->item) + L" (" + planned->cannot + L")");
    for (const std::wstring& skipped : plan.skipped)
        lines.push_back(L"Skipped: " + skipped);
    // What the commit could not write stays marked on its page.
    if (AnyPageChanged())
        failed.push_back(L"some changes of the icon and settings pages (they stay marked as changed)");
    for (const std::wstring& item : failed)
        lines.push_back(L"Could not write: " + item);
    std::wstring summary = L"Lumivista applied the look \"" + plan.look.name + L"\": " +
                           std::to_wstring(changes.size()) + L" changes";
    if (!cannot.empty())
        summary += L", " + std::to_wstring(cannot.size()) + L" this machine cannot take";
    if (!failed.empty())
        summary += L", " + std::to_wstring(failed.size()) + L" not written";
    lines.push_back(summary + L".");
    if (!failed.empty())
        return LookResult::NotAllWritten;
    return cannot.empty() ? LookResult::Done : LookResult::NotAllTaken;
}

void TMainForm::SaveLook1Click() {
    // The commit and the reading of the desktop's items handle messages: a close asked
    // meanwhile waits for the command.
    CommandInProgress command;
    // Changes not yet written are not in force: they are saved first, or left out.
    if (AnyPageChanged() && AskToSaveChanges())
        CommitChanges(true);
    // The animated desktop icons are recorded by their rows: the desktop's items name them.
    if (StoredInt(ReadStoredChoice(ctx_.settingsKey, Setting::NumofAnis, 0).value_or(L"0")) > 0)
        ReadSlowPages();
    OpenFileRequest request;
    request.title = L"Save Look";
    request.filter = kLookFilter;
    request.initialDir = dirs_.home;
    request.fileName = L"My look.lvlook";
    request.forSaving = true;
    request.defaultExtension = kLookExtension;
    if (!ctx_.ui.ChooseOpenFile(hwnd_, request))
        return;
    LookSources sources;
    sources.entries = journal_->Entries();
    sources.machine = LookMachineOfWindow();
    sources.iconDir = dirs_.icon;
    sources.name = StemOf(request.fileName);
    std::vector<std::wstring> lines;
    const bool saved = SaveLookFile(request.fileName, sources, lines);
    std::vector<std::wstring> shown = {lines.back()};
    for (const std::wstring& line : lines)
        if (line.rfind(L"Not in the look: ", 0) == 0)
            shown.push_back(line);
    ctx_.ui.ShowAlert(L"Save Look", saved ? LinesMessage(shown) : lines.back());
}

void TMainForm::OpenLook1Click() {
    CommandInProgress command;
    OpenFileRequest request;
    request.title = L"Open Look";
    request.filter = kLookFilter;
    request.initialDir = dirs_.home;
    if (!ctx_.ui.ChooseOpenFile(hwnd_, request))
        return;
    std::vector<std::wstring> lines;
    const LookResult result = ApplyLook(request.fileName, true, lines);
    if (result == LookResult::Declined)
        return;
    if (result == LookResult::NotALook) {
        ctx_.ui.ShowAlert(L"Open Look", lines.back());
        return;
    }
    // The outcome first, then what was not taken or not written.
    std::vector<std::wstring> shown = {lines.back()};
    for (const std::wstring& line : lines)
        if (line.rfind(L"Not taken: ", 0) == 0 || line.rfind(L"Could not write: ", 0) == 0)
            shown.push_back(line);
    ctx_.ui.ShowAlert(L"Open Look", LinesMessage(shown));
}

int TMainForm::ApplyLookCommand(const std::wstring& file) {
    std::vector<std::wstring> lines;
    const LookResult result = file.empty() ? LookResult::NotALook : ApplyLook(file, false, lines);
    if (file.empty())
        lines.push_back(L"lumivista.exe /apply FILE: no file was named.");
    for (const std::wstring& line : lines)
        for (const std::wstring& part : MessageLines(line))
            PrintLine(part);
    // Nothing is asked at the close: what could not be written was named above.
    ClearPageChangedFlags();
    return static_cast<int>(result);
}

} // namespace lv
