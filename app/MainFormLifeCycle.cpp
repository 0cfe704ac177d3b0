// The main window's life: creation makes what the window's first sight needs, the load
// puts the settings into the pages and starts the companion library, the first show and the
// first paint put the chosen look and options in force, the closing asks about icon changes
// and saves the settings, and the timer keeps desktop options and layouts in force.
#include "app/MainForm.h"

#include "base/ControlIds.h"
#include "base/MessagePump.h"
#include "controls/Skin.h"
#include "controls/SkinCommands.h"
#include "base/RegIniFile.h"
#include "controls/ErrorReporting.h"
#include "settings/ShellValues.h"

namespace lv {

namespace {

constexpr wchar_t kCloseQuestion[] =
    L"Some of your Desktop icons have been modified.\rDo you want to save the changes?";

} // namespace

void TMainForm::FormCreate() {
    firstPaint_ = true;
    desktopIsWebPage_ = false;
    version_ = DecideVersionFlags(QueryWindowsVersion());
    LoadFirstSightSettings();
    // The icon pages read the icons in force when each is first made: a start that closes
    // at once ("/x") reads none, and the slow ones never hold the window back. The one the
    // window opens on is read now, while the window is made.
    iconPages_.CreateCatalogue(FirstPageShown());
}

void TMainForm::FormLoad() {
    startButtonPage_.DisableWhereNotPossible();
    themePage_.ShowDesktopWallpaper();
    {
        // Also when the load ends with an error: handlers after it are the user's.
        struct Loading {
            bool& flag;
            explicit Loading(bool& f) : flag(f) { flag = true; }
            ~Loading() { flag = false; }
        } loading(loadingSettings_);
        LoadSettings();
    }
    StartCompanionLibrary();
    interfacePage_.ShowIconPictureOptions(ReadInterfaceCheckBoxes());
    // The settings load marked pages through their controls' actions.
    ClearPageChangedFlags();
    // A slow page chosen on the command line shows its notice once the choice is known.
    spSkinNotebook1PageChanged();
    if (ctx_.flags.exitAfterStart)
        desktopControlsPage_.RestoreSavedArrangementIfChosen();
}

void TMainForm::FormShow() {
    startButtonPage_.TakeFieldColourForFontSample();
    directoriesPage_.OpenTreeDownToDirectory();
}

// The stored skin, when its file is there and was not refused before; else the built-in
// one stays (a skin that fails is reported once).
void TMainForm::PutStoredSkinInForce() {
    LoadStoredSkin(CurrentSkin(), interfaceSkin_, ctx_.settingsKey);
    TileSkinBackground();
}

void TMainForm::FormPaint() {
    if (!firstPaint_)
        return;
    firstPaint_ = false;
    desktopControlsPage_.ReapplySmallIcons();
    desktopControlsPage_.RestoreSavedArrangementIfChosen();
    MinimizeWhenChosen();
}

void TMainForm::FormCloseQuery() {
    // Nothing is read in the background from here on, and nothing half-written remains.
    iconPages_.StopDiscovery();
    // Settings never loaded are not saved: that would write the defaults over them.
    if (loaded_) {
        if (AnyPageChanged() && AskToSaveChanges())
            CommitBeforeClosing();
        SaveSettings();
    }
    ctx_.companion.RemoveHookProc();
    iconPages_.FreeIconEntries();
}

void TMainForm::Timer1Timer() {
    interfacePage_.ReapplyIconTextColoursTheShellLost();
    interfacePage_.KeepDesktopIconsHidden();
    desktopControlsPage_.KeepDesktopLayout();
}

// Every top-level window hears of a new mode, monitor or driver reset; the shell re-packs
// its icons after it.
void TMainForm::DisplayChanged() {
    desktopControlsPage_.DesktopMayBeRepacked();
}

void TMainForm::StartCompanionLibrary() {
    ctx_.companion.SetStartBtn();
    ctx_.companion.LoadFirstAniIcons();
}

// The page the window opens on: the command line's, else the first; none for a start that
// closes at once.
int TMainForm::FirstPageShown() const {
    if (ctx_.flags.exitAfterStart)
        return 0;
    return ctx_.options.startPagePosition ? *ctx_.options.startPagePosition + 1 : 1;
}

void TMainForm::ShowFirstPage() {
    SendMessageW(controls_.Get(ctl::spSkinListBox1), LB_SETCURSEL, 0, 0);
    ShowPage(1, false);
}

void TMainForm::ClearPageChangedFlags() {
    for (int page = 1; page <= kPageCount; ++page)
        pageChanged_.SetPageChanged(page, false);
}

bool TMainForm::AnyPageChanged() const {
    for (int page = 1; page <= kPageCount; ++page)
        if (pageChanged_.PageChanged(page))
            return true;
    return false;
}

bool TMainForm::AskToSaveChanges() {
    return AskYesNo(ctx_.ui, L"", kCloseQuestion);
}

void TMainForm::CommitBeforeClosing() {
    ProcessMessages();
    CommitChanges(true);
    PauseWithMessages(1000);
}

void TMainForm::CommitChanges(bool refreshAfter) {
    try {
        iconPages_.CommitChanges(refreshAfter, CommitHooks());
    } catch (const RegistryError&) {
        // A settings page that cannot write ends the commit; the pages keep their changes.
        ReportError(std::current_exception());
    }
}

SettingsCommitHooks TMainForm::CommitHooks() {
    // Taken before the icon pages are written: their entries hold no change afterwards.
    const std::uint64_t arrow = ShortcutArrowChosenAt();
    SettingsCommitHooks hooks;
    hooks.desktopControls.write = [this](const WriteRights&) { desktopControlsPage_.CommitPage(); };
    hooks.startupOptions = {
        [this](const WriteRights& rights) { startupPage_.CommitPage(rights); },
        [this](const WriteRights& rights) { return startupPage_.ItemsNeedingAdministrator(rights); }};
    hooks.interfacePage = {
        [this, arrow](const WriteRights& rights) { interfacePage_.CommitPage(rights, arrow); },
        [this, arrow](const WriteRights& rights) {
            return interfacePage_.ItemsNeedingAdministrator(rights, arrow);
        }};
    return hooks;
}

// The Miscellaneous page's arrow writes the same value as the overlay option.
std::uint64_t TMainForm::ShortcutArrowChosenAt() const {
    return iconPages_.ShellIconChosenAt(kShortcutOverlayShellIcon);
}

void TMainForm::ShowPageChosenOnCommandLine() {
    if (ctx_.options.startPagePosition)
        SelectPage(*ctx_.options.startPagePosition + 1);
}

void TMainForm::MinimizeWhenChosen() {
    if (interfacePage_.RunsMinimized())
        ShowWindow(hwnd_, SW_MINIMIZE);
}

} // namespace lv
