// The main window (TMainForm): the page list on the left, the notebook of fifteen pages on
// the right, the main menu, the tray menu and the one-second timer. It is the top of the
// program: it owns every page object and gives each the context it works in, and routes
// the four buttons shared by the pages with an item list to the page shown. Its code is
// split by seam: window and layout (MainForm.cpp), menus and commands
// (MainFormCommands.cpp), tray menu (MainFormTray.cpp), life cycle (MainFormLifeCycle.cpp),
// and the settings load and save.
#pragma once

#include "app/MainMenus.h"
#include "app/StartFlags.h"
#include "app/StartOptions.h"
#include "app/StartSteps.h"
#include "base/ChangeJournal.h"
#include "base/Handles.h"
#include "controls/SystemRequests.h"
#include "controls/TrayIcon.h"
#include "editing/IconPages.h"
#include "editing/PageContext.h"
#include "folders/DirectoriesPage.h"
#include "folders/FavoritesPage.h"
#include "settings/DesktopControlsPage.h"
#include "settings/InterfacePage.h"
#include "settings/StartButtonPage.h"
#include "settings/StartupPage.h"
#include "themes/ThemePage.h"

#include <memory>
#include <string>
#include <vector>

namespace lv {

struct LookMachine;
struct PlannedItem;
enum class LookResult : int;

inline constexpr UINT kTimerId = 1;

// What the environment gives the window; owned by the program's entry.
struct MainFormContext {
    StartFlags& flags;
    const StartOptions& options;
    const CompanionLibrary& companion;
    UserInterface& ui;
    SystemRequests& system;   // the Windows restart and the help
    std::wstring settingsKey; // below HKEY_CURRENT_USER
};

class TMainForm : public PageContext {
public:
    explicit TMainForm(MainFormContext context);
    TMainForm(const TMainForm&) = delete;
    TMainForm& operator=(const TMainForm&) = delete;
    ~TMainForm() override;

    static void RegisterClasses(HINSTANCE instance);
    // Runs FormCreate, then creates the window (without showing it) with its page list and
    // the notebook's frame; each page is made when first needed (PagePanel).
    bool Create(HWND owner);
    // Declares every page and makes the tray icon's component, loads the settings into the
    // pages and starts the companion library (FormLoad); once.
    void Load();
    // First show: the window appears with its first page and takes input once that is
    // painted; the rest of the start (the hidden controls, every page's declarations, Load,
    // FormShow, the first paint's steps, the slow pages' readers) is left to FinishStart.
    void Show();
    // The rest of the start: the message loop runs it a step at a time while no message
    // waits, and a command or a close runs what is left first.
    bool StartPending() const { return startSteps_.Pending(); }
    void RunStartStep() { startSteps_.RunNext(); }
    void FinishStart() { startSteps_.RunAll(); }
    // Asks to close: FormCloseQuery, then the window is destroyed.
    void Close();
    HWND Handle() const { return hwnd_; }
    // For the accelerators of the message loop.
    HACCEL Accelerators() const { return menu_.Accelerators(); }

    // What the pages are given.
    ControlSet& Controls() override { return controls_; }
    SettingBindings& Settings() override { return settings_; }
    const CompanionLibrary& Companion() const override { return ctx_.companion; }
    UserInterface& UI() override { return ctx_.ui; }
    HWND Window() const override { return hwnd_; }
    const WindowsVersionFlags& Version() const override { return version_; }
    bool DesktopIsWebPage() const override { return desktopIsWebPage_; }
    ProgramDirectories& Directories() override { return dirs_; }
    PageFlags& ChangedPages() override { return pageChanged_; }
    int CurrentPage() const override;
    HBITMAP BackgroundPicture() const override { return backgroundPicture_; }
    void CommitChanges(bool refreshAfter) override;
    void ShowTrayIcon(bool visible) override;
    bool LoadingSettings() const override { return loadingSettings_; }

    // Life cycle.
    void FormCreate();
    void FormLoad();
    void FormShow();
    void FormPaint();
    void FormCloseQuery();
    void Timer1Timer();
    // WM_DISPLAYCHANGE.
    void DisplayChanged();

    // Navigation.
    void spSkinListBox1ListBoxClick();
    void spSkinNotebook1PageChanged();

    // Main menu.
    void MenuBarMainMenuItemClick();
    void Exit1Click();
    void RunSilent1Click();
    void RunthenExit1Click();
    void LoadSkin1Click();
    void RestoreDefaultSkin1Click();
    void RepairIconCache1Click();
    void RebuildIconCache1Click();
    void HelpTopics1Click();
    void VisitOakhollow1Click();
    void About1Click();
    void UndoAllChanges1Click();
    void ExportOriginalSettings1Click();
    // Looks (LookCommands.cpp).
    void SaveLook1Click();
    void OpenLook1Click();
    // "/apply": the look applied with no question, each step printed; the exit code.
    int ApplyLookCommand(const std::wstring& file);

    // Tray icon and tray menu.
    void spTrayIcon1DblClick();
    void DesktopIcons1Click(int page);
    void TrayAnimation1Click();
    void Restore1Click();
    // The shell made its taskbar anew: the companion library and the options kept in the
    // shell's windows are put in force again.
    void ShellRestarted();
    // The tray icon, for the tests that look at it.
    const TTrayIcon& TrayIcon() const { return *trayIcon_; }

    // The four buttons of the pages with an item list (1 to 10), sent to the page shown.
    void ChangeIconClick();
    void ExtractIconClick();
    void RestoreDefaultClick();
    void UndoClick();

    // Settings store.
    // What the window's first sight needs: the program's, work, home and Windows folders,
    // and the skin.
    void LoadFirstSightSettings();
    void LoadSettings();
    void SaveSettings();

private:
    static LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);

    // Window and layout.
    void CreateLayout();
    void CreatePageList();
    // The page's panel, made with the page's declarations when first asked for.
    HWND PagePanel(int page);
    void CreatePage(int page, HWND panel);
    void CreateAllPages();
    void BindIconButtons(int page);
    void ShowPage(int page, bool repaint);
    // Makes the controls of the page about to be shown, once.
    void CreatePageShown(int page);
    void SelectPage(int page);
    void ResizePanels(int width, int height);
    // The skin's background picture behind both panels and every dialog.
    void TileSkinBackground();
    // The class's icons set on the window itself, for what asks it (WM_GETICON).
    void SetWindowIcons();
    // Messages that act on the pages or close the window: the start is finished first.
    static bool NeedsStartFinished(UINT message);
    // The tray icon with the main window's properties; not shown yet.
    void CreateTrayIcon();
    // Menus and commands.
    void OnCommand(int id);
    IconButtonsPage* IconButtonsOfCurrentPage();
    // Runs one of the four item buttons on the page shown. The buttons hold an entry while
    // they pump messages: they run as a command, which a close asked meanwhile waits for.
    template <class Press> void PressItemButton(Press press);
    // Life cycle.
    void StartCompanionLibrary();
    int FirstPageShown() const;
    void ShowFirstPage();
    void ClearPageChangedFlags();
    bool AnyPageChanged() const;
    bool AskToSaveChanges();
    void CommitBeforeClosing();
    // The settings pages' own steps of the commit.
    SettingsCommitHooks CommitHooks();
    std::uint64_t ShortcutArrowChosenAt() const;
    void ShowPageChosenOnCommandLine();
    void PutStoredSkinInForce();
    void MinimizeWhenChosen();
    // Looks: this machine as the pages see it, pages 7 and 8 read to the end, and a look
    // applied through the pages and the commit.
    LookMachine LookMachineOfWindow();
    bool ReadSlowPages();
    void ApplyLookEntries(const std::vector<const PlannedItem*>& changes, std::vector<std::wstring>& failed);
    void ApplyLookChoices(const std::vector<const PlannedItem*>& changes);
    LookResult ApplyLook(const std::wstring& path, bool ask, std::vector<std::wstring>& lines);
    // Settings load and save.
    void BindWindowSettings();
    void FindProgramFiles();
    void CreateWorkDirectory(const TRegIniFile& store);
    void FindHomeDirectory(TRegIniFile& store);
    void LoadWindowsValues();
    void ReadDesktopIsWebPage();
    void ReadSystemFolders();
    void WriteAutostartEntry();

    MainFormContext ctx_;
    HWND hwnd_ = nullptr;
    StartSteps startSteps_;
    HWND leftPanel_ = nullptr;
    HWND rightPanel_ = nullptr;
    HWND notebook_ = nullptr;
    PagePanels pages_{};
    PageFlagArray pageChanged_;
    ControlSet controls_;
    SettingBindings settings_{controls_};
    UniqueFont font_;
    MainMenu menu_;
    TrayMenu trayMenu_;
    bool firstPaint_ = true;
    // The settings are loaded: until then nothing is saved at close.
    bool loaded_ = false;
    bool loadingSettings_ = false;
    // The closing steps run once: a close asked while they pump messages is ignored.
    bool closing_ = false;
    // An item button is running: another press waits for it to end.
    bool holdingEntries_ = false;
    bool desktopIsWebPage_ = false;
    // What the autostart entry follows, as the settings load left it.
    struct AutostartChoice {
        bool onTray = false;
        bool runThenExit = false;
        bool operator==(const AutostartChoice&) const = default;
    };
    AutostartChoice autostartAtLoad_;
    WindowsVersionFlags version_;
    ProgramDirectories dirs_;
    // The journal of every change the program makes, in the home directory; in force from
    // the moment the home directory is known.
    std::unique_ptr<ChangeJournal> journal_;
    std::wstring interfaceSkin_;
    // Why the home directory is not the application data's, told once the settings load.
    std::wstring homeNotice_;
    std::wstring webSite_;
    UniqueImageList trayFrames_;
    std::unique_ptr<TTrayIcon> trayIcon_;
    HBITMAP backgroundPicture_ = nullptr;

    // The pages, each with its state and handlers.
    IconPages iconPages_{*this};
    DirectoriesPage directoriesPage_{*this};
    FavoritesPage favoritesPage_{*this};
    ThemePage themePage_{*this};
    DesktopControlsPage desktopControlsPage_{*this};
    StartupPage startupPage_{*this};
    InterfacePage interfacePage_{*this};
    StartButtonPage startButtonPage_{*this};
};

// Runs the message loop until the main window is gone, with its accelerators and the
// keyboard navigation between controls.
void RunMessageLoop(TMainForm& form);

} // namespace lv
