// LoadSettings: the program's own values from the settings store, then the values of
// Windows shown on the pages. Setting a control runs its own handler, so the stored options
// are put back in force at every start.
#include "app/HomeDirectory.h"
#include "app/MainForm.h"
#include "app/SettingsRules.h"
#include "base/ControlIds.h"
#include "base/FileUtils.h"
#include "base/RegIniFile.h"
#include "base/SettingsTable.h"

#include <shlobj.h>

namespace lv {

namespace {

// The shell's answer counts only when the call succeeds and the path is not empty; otherwise the
// current directory stands in for it.
std::wstring ApplicationDataFolder() {
    wchar_t path[MAX_PATH] = {};
    if (SUCCEEDED(SHGetFolderPathW(nullptr, CSIDL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, path)) && path[0])
        return path;
    wchar_t current[MAX_PATH] = {};
    GetCurrentDirectoryW(MAX_PATH, current);
    return current;
}

// GetModuleFileNameW returns the buffer size when the path does not fit, so only a smaller result
// is a complete path. Until then the buffer doubles, from 260 to 520 to 1040 characters. A failed
// call returns 0, which also ends the loop and gives an empty path.
std::wstring ProgramPath() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        DWORD n = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (n < path.size()) {
            path.resize(n);
            return path;
        }
        path.resize(path.size() * 2);
    }
}

// The folder of the program file, without a trailing backslash unless a drive root.
std::wstring FolderOf(const std::wstring& file) {
    std::size_t slash = file.find_last_of(L'\\');
    if (slash == std::wstring::npos)
        return L"";
    std::wstring folder = file.substr(0, slash);
    // "C:\Tool.exe" is cut to "C:", which would mean the current directory of that drive, so the
    // backslash is put back to give "C:\". "C:\Apps\Tool.exe" simply gives "C:\Apps".
    if (folder.size() == 2 && folder[1] == L':')
        folder += L'\\';
    return folder;
}

} // namespace

// The folder is cut from the path, so programPath has to be filled first.
void TMainForm::FindProgramFiles() {
    dirs_.programPath = ProgramPath();
    dirs_.programFolder = FolderOf(dirs_.programPath);
    dirs_.appData = ApplicationDataFolder();
}

// FindProgramFiles comes first because its folders are the defaults for several stored values. The
// store lives only in the inner block; the values of Windows are read after it, through registry
// objects of their own.
void TMainForm::LoadSettings() {
    FindProgramFiles();
    {
        // 1. The settings store and the program's folders.
        TRegIniFile store(ctx_.settingsKey);
        // The last argument is the value used when the store holds none, here the program's
        // folder.
        dirs_.icon = ReadTextSetting(store, Setting::IconDir, dirs_.programFolder);
        kept_.imageDir = ReadTextSetting(store, Setting::ImageDir, dirs_.programFolder);
        dirs_.iconEditor = ReadTextSetting(store, Setting::RegDir, L"");
        // 2.
        controls_.SetChecked(ctl::CheckBox15, ReadBoolSetting(store, Setting::WrapText, true));
        // 3. The work directory, created with its parents.
        dirs_.work =
            ReadTextSetting(store, Setting::TempDir, JoinPath(dirs_.appData, L"Oakhollow\\Glyphsmith\\Temp"));
        // A work directory that cannot be created does not stop the start: the path changes to
        // "Temp" in the program's folder.
        try {
            CreateFolderPath(dirs_.work);
        } catch (const FileError&) {
            dirs_.work = JoinPath(dirs_.programFolder, L"Temp");
        }
        // 4.
        kept_.fillBehindText = ReadBoolSetting(store, Setting::FillBehindText, false);
        menu_.SetRunThenExitChecked(ReadBoolSetting(store, Setting::RunExit, false));
        interfacePage_.SetTransparentIconTextBackground(ReadBoolSetting(store, Setting::FillTrans, false));
        // 5. The desktop icon text colours now in force.
        int shellText = 0;
        // Both colours are needed twice: as defaults for the two swatches in step 6 and as
        // arguments when the colours are put in force in step 7. They must therefore be read
        // before either step.
        int shellBack = 0;
        ctx_.companion.GetIconTextColor(shellText, shellBack);
        // 6.
        interfaceSkin_ = ReadTextSetting(store, Setting::InterfaceSkin, L"");
        webSite_ = ReadTextSetting(store, Setting::WebSite, SpecOf(Setting::WebSite).fixedDefault);
        // With no stored choice the swatch shows the text colour the desktop has now, not a fixed
        // one.
        controls_.SetSwatch(ctl::FillPanel, ReadIntSetting(store, Setting::TextColor, shellText));
        kept_.changeTextColor = ReadBoolSetting(store, Setting::ChangeTextColor, false);
        controls_.SetSwatch(ctl::CAShape6, ReadIntSetting(store, Setting::FillTextColor, shellBack));
        trayIcon_->SetCycleIcons(ReadBoolSetting(store, Setting::CycleIcons, true));
        // The check mark is taken from the tray icon, not read from the store again, so that menu
        // and icon agree.
        trayMenu_.SetAnimationChecked(trayIcon_->CycleIcons());
        // 7. The chosen colours back in force.
        interfacePage_.PutIconTextColoursInForce(shellText, shellBack);
        // 8. The home directory.
        dirs_.home = UsableHomeDirectory(DetermineHomeDirectory(store, dirs_.appData, dirs_.programFolder));
        // 9. Kept values.
        kept_.restoreDesktop = ReadBoolSetting(store, Setting::RestoreDesktop, false);
        kept_.restoreText = ReadBoolSetting(store, Setting::RestoreText, false);
        kept_.iconCount = ReadIntSetting(store, Setting::IconCount, 1);
        // 10. The tray only when there is a taskbar to hold it.
        bool tray = ReadBoolSetting(store, Setting::SystemTray, false);
        // "Shell_TrayWnd" is the class of the taskbar window. The search runs only when the tray
        // was chosen, and without a taskbar the box is cleared even if the stored value is true.
        controls_.SetChecked(ctl::CheckBox10, tray && FindWindowW(L"Shell_TrayWnd", nullptr) != nullptr);
        // 11.
        controls_.SetChecked(ctl::CheckBox2, ReadBoolSetting(store, Setting::RunMini, false));
        kept_.useSound = ReadBoolSetting(store, Setting::UseSound, true);
        // 12.
        controls_.SetSliderPos(ctl::spSkinSlider1, ReadIntSetting(store, Setting::AniSpeed, 50));
        // 13. The Start button.
        startButtonPage_.SetCaption(ReadTextSetting(store, Setting::StartCaption, L"Start"));
        controls_.SetText(ctl::Edit3, ReadTextSetting(store, Setting::StartImage, L""));
        startButtonPage_.ShowCaption();
        // 14.
        startButtonPage_.SetTextTransparent(ReadBoolSetting(store, Setting::StartTextTrans, false));
        controls_.SetChecked(ctl::CheckBox3, ReadBoolSetting(store, Setting::StartTrans, false));
        controls_.SetChecked(ctl::CheckBox13, ReadBoolSetting(store, Setting::SmallIcons, false));
        controls_.SetChecked(ctl::CheckBox14, ReadBoolSetting(store, Setting::OneClick, false));
        controls_.SetChecked(ctl::CheckBox18, ReadBoolSetting(store, Setting::HideIcons, false));
        controls_.SetChecked(ctl::CheckBox19, ReadBoolSetting(store, Setting::LoadFaster, false));
        // 15.
        controls_.SetChecked(ctl::CheckBox7, ReadBoolSetting(store, Setting::ShortCut, true));
        // Called once CheckBox7 holds the stored value.
        interfacePage_.KeepShortcutOverlayForCommit();
        // 16.
        startButtonPage_.SetColour(
            ReadIntSetting(store, Setting::StartColor, FixedIntDefault(Setting::StartColor)));
        // The stored flag is applied after the caption, image and colour, so it follows the calls
        // that set those values.
        startButtonPage_.SetChanged(ReadBoolSetting(store, Setting::StartUse, false));
        startButtonPage_.SetHidden(ReadBoolSetting(store, Setting::StartHide, false));
        controls_.SetChecked(ctl::CheckBox4, ReadBoolSetting(store, Setting::UseArrange, false));
        controls_.SetSliderPos(ctl::spSkinSlider2, ReadIntSetting(store, Setting::ArrangePos, 1));
    }
    // 17. The values of Windows.
    LoadWindowsValues();
    // 18. The Directories list starts in the program's folder.
    directoriesPage_.StartInFolder(dirs_.programFolder);
    // 19. The favorites list is rooted in the Favorites folder.
    favoritesPage_.RootInFavoritesFolder();
    // 20.
    desktopControlsPage_.ShowFirstArrangementMethod();
    directoriesPage_.SetNoteHeights();
}

// The values of Windows, in the order the pages show them.
void TMainForm::LoadWindowsValues() {
    // FindFavoritesFolder, the last call here, has to stay ahead of RootInFavoritesFolder, which
    // LoadSettings calls after this method.
    desktopControlsPage_.ShowShellIconMetrics();
    interfacePage_.ShowRecycleBinCaption();
    themePage_.ListThemes();
    themePage_.ShowWallpaperStyle();
    ReadDesktopIsWebPage();
    desktopControlsPage_.ShowIconCacheSize();
    ReadSystemFolders();
    startupPage_.ShowStartupScreens();
    interfacePage_.ShowToolTipsOption();
    startupPage_.ShowBrowserLogos();
    favoritesPage_.FindFavoritesFolder();
}

// A missing key or a registry error leaves desktopIsWebPage_ as it was, and loading goes on.
void TMainForm::ReadDesktopIsWebPage() {
    try {
        TRegIniFile explorer;
        if (explorer.OpenKey(L"Software\\microsoft\\windows\\currentversion\\explorer\\", false)) {
            unsigned char state[64] = {};
            // The number of bytes read goes along with the buffer, so a value too short to hold
            // the fifth byte counts as no web page.
            std::size_t n = explorer.ReadBinaryData(L"shellstate", state, sizeof state);
            desktopIsWebPage_ = DesktopIsWebPageFrom(state, n);
        }
    } catch (const RegistryError&) {
    }
}

// The Windows and Program Files directories, for the "%SystemRoot%" and "%Program%"
// macros.
void TMainForm::ReadSystemFolders() {
    // An error here ends only this method; the pages after it are still filled.
    try {
        TRegIniFile machine;
        machine.RootKey(HKEY_LOCAL_MACHINE);
        // Only the parent key is opened. ReadString names "currentversion" as the section below
        // it, so on the NT family SystemRoot comes from "software\microsoft\windows
        // NT\currentversion".
        if (machine.OpenKey(version_.IsNTFamily() ? L"software\\microsoft\\windows NT"
                                                  : L"software\\microsoft\\windows",
                            false)) {
            dirs_.windows = machine.ReadString(L"currentversion", L"SystemRoot", L"");
            dirs_.programFiles = machine.ReadString(L"currentversion", L"ProgramFilesDir", L"");
        }
    } catch (const RegistryError&) {
    }
}

} // namespace lv
