// The main window's commands: the menu bar, the four buttons shared by the pages with an
// item list, and the message loop with the menu's accelerators.
#include "app/MainForm.h"

#include "app/UndoAllChanges.h"
#include "base/ControlIds.h"
#include "base/MessagePump.h"
#include "controls/AboutForm.h"
#include "controls/SkinCommands.h"
#include "controls/WebAddress.h"

namespace lv {

void TMainForm::OnCommand(int id) {
    if (id > ctl::cmdTrayPageFirst && id <= ctl::cmdTrayPageFirst + kPageCount) {
        DesktopIcons1Click(id - ctl::cmdTrayPageFirst);
        return;
    }
    switch (id) {
    case ctl::cmdLoadSkin:
        LoadSkin1Click();
        break;
    case ctl::cmdRestoreDefaultSkin:
        RestoreDefaultSkin1Click();
        break;
    case ctl::cmdExit:
    case ctl::cmdTrayExit:
        Exit1Click();
        break;
    case ctl::cmdRunSilent:
        RunSilent1Click();
        break;
    case ctl::cmdRunThenExit:
        RunthenExit1Click();
        break;
    case ctl::cmdRepairIconCache:
        RepairIconCache1Click();
        break;
    case ctl::cmdRebuildIconCache:
        RebuildIconCache1Click();
        break;
    case ctl::cmdHelpTopics:
        HelpTopics1Click();
        break;
    case ctl::cmdVisitWebSite:
        VisitOakhollow1Click();
        break;
    case ctl::cmdAbout:
        About1Click();
        break;
    case ctl::cmdTrayAnimation:
        TrayAnimation1Click();
        break;
    case ctl::cmdTrayRestore:
        Restore1Click();
        break;
    case ctl::cmdUndoAllChanges:
    case ctl::cmdTrayUndoAllChanges:
        UndoAllChanges1Click();
        break;
    case ctl::cmdExportOriginalSettings:
        ExportOriginalSettings1Click();
        break;
    case ctl::cmdSaveLook:
        SaveLook1Click();
        break;
    case ctl::cmdOpenLook:
        OpenLook1Click();
        break;
    default:
        break;
    }
}

// The "Run Silent" check mark shows the choice in force whenever the menu opens.
void TMainForm::MenuBarMainMenuItemClick() {
    menu_.SetRunSilentChecked(ctx_.flags.silentStart);
}

void TMainForm::Exit1Click() {
    PostMessageW(hwnd_, WM_CLOSE, 0, 0);
}

void TMainForm::RunSilent1Click() {
    bool checked = !menu_.RunSilentChecked();
    menu_.SetRunSilentChecked(checked);
    ctx_.flags.silentStart = checked;
}

// A run-then-exit start only makes sense with the program on the tray.
void TMainForm::RunthenExit1Click() {
    bool checked = !menu_.RunThenExitChecked();
    menu_.SetRunThenExitChecked(checked);
    if (checked)
        interfacePage_.PlaceOnTray();
    ctx_.flags.exitAfterStart = checked;
}

// The skin chosen is remembered for the next start (saved at close).
void TMainForm::LoadSkin1Click() {
    if (LoadSkin(ctx_.ui, hwnd_, {CurrentSkin(), interfaceSkin_}, dirs_.work, dirs_.programFolder,
                 ctx_.settingsKey))
        TileSkinBackground();
}

void TMainForm::RestoreDefaultSkin1Click() {
    RestoreDefaultSkin({CurrentSkin(), interfaceSkin_});
    TileSkinBackground();
}

// The topic of the page shown; nothing without a page.
void TMainForm::HelpTopics1Click() {
    const int page = CurrentPage();
    if (page < 1)
        return;
    ctx_.system.ShowHelp(hwnd_, {HelpCommand::Context, PageHelpContext(page), {}});
}

void TMainForm::VisitOakhollow1Click() {
    OpenWebAddress(webSite_);
}

void TMainForm::About1Click() {
    AboutTexts texts;
    texts.contact = webSite_;
    TAboutform::Execute(hwnd_, ctx_.system, texts);
}

void TMainForm::RepairIconCache1Click() {
    iconPages_.RepairIconCache(CommitHooks());
}

void TMainForm::RebuildIconCache1Click() {
    iconPages_.RebuildIconCache(ctx_.system, CommitHooks());
}

// Pages 1 to 8 are the icon pages, 9 and 10 the browsing pages.
IconButtonsPage* TMainForm::IconButtonsOfCurrentPage() {
    int page = CurrentPage();
    if (IsIconPage(page))
        return &iconPages_;
    if (page == kDirectoriesPage)
        return &directoriesPage_;
    if (page == kFavoritesPage)
        return &favoritesPage_;
    return nullptr;
}

template <class Press> void TMainForm::PressItemButton(Press press) {
    IconButtonsPage* page = IconButtonsOfCurrentPage();
    if (!page || holdingEntries_)
        return;
    CommandInProgress command;
    struct Holding {
        bool& held;
        explicit Holding(bool& h) : held(h) { held = true; }
        ~Holding() { held = false; }
    } holding(holdingEntries_);
    press(*page);
}

void TMainForm::ChangeIconClick() {
    PressItemButton([](IconButtonsPage& page) { page.ChangeIconClick(); });
}

void TMainForm::ExtractIconClick() {
    PressItemButton([](IconButtonsPage& page) { page.ExtractIconClick(); });
}

void TMainForm::RestoreDefaultClick() {
    PressItemButton([](IconButtonsPage& page) { page.RestoreDefaultClick(); });
}

void TMainForm::UndoClick() {
    PressItemButton([](IconButtonsPage& page) { page.UndoClick(); });
}

void RunMessageLoop(TMainForm& form) {
    MSG msg;
    while (form.Handle()) {
        // The rest of the start runs while no message waits: input goes first.
        if (form.StartPending() && !PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
            form.RunStartStep();
            continue;
        }
        if (GetMessageW(&msg, nullptr, 0, 0) <= 0)
            break;
        HWND main = form.Handle();
        if (main && TranslateAcceleratorW(main, form.Accelerators(), &msg))
            continue;
        if (main && IsDialogMessageW(main, &msg))
            continue;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

// Everything Lumivista changed, put back. What the pages hold unsaved is discarded, and
// the program closes: its pages would show what is no longer in force, and a commit at
// close would write it all again.
void TMainForm::UndoAllChanges1Click() {
    std::vector<std::wstring> lines;
    const UndoAllResult result = UndoAllChanges(*journal_, ctx_.ui, ctx_.companion, true, true, lines);
    if (result == UndoAllResult::Declined)
        return;
    if (result == UndoAllResult::SomeNotPutBack)
        ctx_.ui.ShowAlert(L"Undo All Changes", UndoAllFailureMessage(journal_->Entries()));
    else
        ctx_.ui.ShowAlert(L"Undo All Changes", lines.back());
    if (result == UndoAllResult::NothingToPutBack)
        return;
    ClearPageChangedFlags();
    PostMessageW(hwnd_, WM_CLOSE, 0, 0);
}

void TMainForm::ExportOriginalSettings1Click() {
    ExportOriginalSettings(*journal_, ctx_.ui, hwnd_, dirs_.home);
}

} // namespace lv
