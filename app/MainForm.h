// The main window (TMainForm): the page list on the left, the notebook of fifteen pages on
// the right, the main menu, the tray menu and the one-second timer. It owns the state of
// every page; each page's controls and handlers live in that page's own file.
#pragma once

#include "companion/CompanionLibrary.h"
#include "controls/ControlSet.h"
#include "base/Handles.h"
#include "app/StartFlags.h"
#include "app/StartOptions.h"
#include "base/WindowsVersion.h"
#include "catalogue/IconCatalogue.h"
#include "controls/UserInterface.h"

#include <array>
#include <memory>
#include <string>

namespace lv {

inline constexpr int kPageCount = 15;
inline constexpr UINT kTimerId = 1;

// The program's directories, found at load.
struct ProgramDirectories {
    std::wstring programPath;     // the program file
    std::wstring programFolder;   // without a trailing backslash unless a drive root
    std::wstring appData;         // per-user application data (the current directory when unknown)
    std::wstring home;            // HomeDir
    std::wstring work;            // TempDir of "Glyphsmith7"
    std::wstring icon;            // IconDir
    std::wstring iconEditor;      // RegDir of "Glyphsmith7"
    std::wstring windows;         // "SystemRoot"
    std::wstring programFiles;    // "ProgramFilesDir"
    std::wstring themes;          // the Themes directory
    std::wstring favorites;       // root of the favorites page
    std::wstring directoriesPage; // directory of the Directories list
};

// What the environment gives the window; owned by the program's entry.
struct MainFormContext {
    StartFlags& flags;
    const StartOptions& options;
    const CompanionLibrary& companion;
    UserInterface& ui;
    std::wstring settingsKey; // below HKEY_CURRENT_USER
};

class TMainForm {
public:
    explicit TMainForm(MainFormContext context);
    TMainForm(const TMainForm&) = delete;
    TMainForm& operator=(const TMainForm&) = delete;
    ~TMainForm();

    static void RegisterClasses(HINSTANCE instance);
    // Creates the window (without showing it) and runs FormCreate.
    bool Create(HWND owner);
    // First show: FormShow, then the window appears.
    void Show();
    // Asks to close: FormCloseQuery, then the window is destroyed.
    void Close();
    HWND Handle() const { return hwnd_; }

    // Page state for every Part.
    bool PageChanged(int page) const { return pageChanged_[static_cast<std::size_t>(page)]; }
    void SetPageChanged(int page, bool changed) { pageChanged_[static_cast<std::size_t>(page)] = changed; }
    bool AnyPageChanged() const;
    // Page number (1 to 15) of the page list's selected entry.
    int CurrentPage() const;
    void SelectPage(int page);
    ControlSet& Controls() { return controls_; }
    const CompanionLibrary& Companion() const { return ctx_.companion; }
    UserInterface& UI() { return ctx_.ui; }
    const StartOptions& Options() const { return ctx_.options; }
    const WindowsVersionFlags& Version() const { return version_; }
    const ProgramDirectories& Directories() const { return dirs_; }
    bool DesktopIsWebPage() const { return desktopIsWebPage_; }
    // The eight icon pages' entries; made by the discovery at creation.
    IconCatalogue* Catalogue() { return catalogue_.get(); }
    void SetCatalogue(std::unique_ptr<IconCatalogue> catalogue) { catalogue_ = std::move(catalogue); }
    std::wstring& IconDirectory() { return dirs_.icon; }
    HBITMAP BackgroundPicture() const { return backgroundPicture_; }
    HWND IconList(int page) const;
    // One more (empty) row in icon page's list; the catalogue draws it.
    void AddIconRow(int page);

    // Event handlers, named after control and event.
    void FormCreate();
    void FormShow();
    void FormPaint();
    void FormCloseQuery();
    void spSkinListBox1ListBoxClick();
    void DesktopIcons1Click(int page);
    void MenuBarMainMenuItemClick();
    void spSkinNotebook1PageChanged();
    void Timer1Timer();
    void Exit1Click();
    void RunSilent1Click();
    void RunthenExit1Click();
    void TrayAnimation1Click();
    void Restore1Click();
    void LoadSkin1Click();
    void RestoreDefaultSkin1Click();
    void RepairIconCache1Click();
    void RebuildIconCache1Click();
    void HelpTopics1Click();
    void VisitOakhollow1Click();
    void About1Click();

    // Icon pages (1 to 10): the four buttons shared by all pages.
    void ChangeIconClick();
    void ExtractIconClick();
    void RestoreDefaultClick();
    void UndoClick();
    void spSkinSlider1Change();
    void spSkinListBox9ListBoxClick();

    // Directories and Internet Favorites pages.
    void DirectoriesListClick();
    void FavoritesListClick();

    // Desktop Themes page.
    void Edit1Change();
    void TempDirBrowseClick();
    void ComboBox1Change();
    void spSkinButton31Click();

    // Desktop Controls page.
    void ComboBox3Click();
    void CheckBox13Click();
    void CheckBox14Click();
    void ComboBox6CloseUp();
    void spSkinSlider2Change();
    void BitBtn1Click();
    void BitBtn2Click();
    void ClearButtonClick();

    // Start-Up Options page.
    void StartupFieldChange();
    void spSkinSpeedButton1Click();
    void spSkinSpeedButton2Click();
    void spSkinSpeedButton3Click();
    void spSkinSpeedButton4Click();
    void spSkinSpeedButton5Click();

    // Interface page.
    void spSkinSpeedButton8Click();
    void spSkinSpeedButton9Click();
    void spSkinCheckRadioBox2Click();
    void CheckBox15Click();
    void CheckBox7Click();
    void CheckBox10Click();
    void CheckBox8Click();
    void CheckBox9Click();
    void CheckBox18Click();
    void CheckBox1Click();
    void Edit4Change();

    // Start Button page.
    void CheckBox11Click();
    void CheckBox12Click();
    void Edit2Change();
    void spSkinSpeedButton6Click();
    void SpeedButton40Click();
    void spSkinSpeedButton7Click();
    void spSkinSpeedButton10Click();
    void spSkinButton30Click();

    // Settings store.
    void LoadSettings();
    void SaveSettings();

private:
    static LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void CreateLayout();
    void CreateMenus();
    void CreateIconPages();
    void CreateDirectoriesPage();
    void CreateFavoritesPage();
    void CreateThemePage();
    void CreateDesktopControlsPage();
    void CreateStartupPage();
    void CreateInterfacePage();
    void CreateStartButtonPage();
    void ShowPage(int page, bool repaint);
    void OnCommand(int id);
    void DrawItem(const DRAWITEMSTRUCT& item);
    void RefreshMenuChecks();
    HWND Page(int page) const { return pages_[static_cast<std::size_t>(page)]; }
    // Load steps that read Windows' own values.
    void LoadWindowsValues();
    void SaveIconCacheSize(const wchar_t* keyPath);
    void WriteAutostartEntry();

    MainFormContext ctx_;
    HWND hwnd_ = nullptr;
    HWND leftPanel_ = nullptr;
    HWND rightPanel_ = nullptr;
    HWND notebook_ = nullptr;
    std::array<HWND, kPageCount + 1> pages_{};
    std::array<bool, kPageCount + 1> pageChanged_{};
    ControlSet controls_;
    UniqueFont font_;
    HMENU menuBar_ = nullptr;
    HMENU optionsMenu_ = nullptr;
    HMENU trayMenu_ = nullptr;
    HACCEL accelerators_ = nullptr;
    bool firstPaint_ = true;
    bool desktopIsWebPage_ = false;
    std::unique_ptr<IconCatalogue> catalogue_;
    WindowsVersionFlags version_;
    ProgramDirectories dirs_;

    // Settings the window keeps between load and save.
    std::wstring interfaceSkin_;
    std::wstring imageDir_;
    bool fillBehindText_ = false;
    bool changeTextColor_ = false;
    bool restoreDesktop_ = false;
    bool restoreText_ = false;
    bool useSound_ = true;
    int iconCount_ = 1;
    bool fillTrans_ = false;
    bool shortcutOverlay_ = true;
    bool cycleIcons_ = true;
    bool trayIconVisible_ = false;
    std::wstring startCaption_ = L"Start";
    int startColour_ = static_cast<int>(0x8000000F);
    bool startTextTrans_ = false;
    bool startUse_ = false;
    bool startHide_ = false;
    int loadedCacheSize_ = 0;
    bool cacheSizeLoaded_ = false;
    std::wstring selectedFavorite_;
    HBITMAP backgroundPicture_ = nullptr;

public:
    // For the accelerators and dialog navigation of the message loop.
    HACCEL Accelerators() const { return accelerators_; }
    HMENU TrayMenu() const { return trayMenu_; }
};

// Runs the message loop until the main window is gone, with its accelerators and the
// keyboard navigation between controls.
void RunMessageLoop(TMainForm& form);

} // namespace lv
