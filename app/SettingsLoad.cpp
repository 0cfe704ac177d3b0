// LoadSettings: the program's own values from the settings store, then the values of
// Windows shown on the pages. Setting a control runs its own handler, so the stored options
// are put back in force at every start.
#include "base/ControlIds.h"
#include "base/FileUtils.h"
#include "app/HomeDirectory.h"
#include "app/MainForm.h"
#include "base/RegIniFile.h"
#include "app/SettingsRules.h"
#include "base/SettingsTable.h"

#include <shlobj.h>

#include <optional>
#include <stdexcept>

namespace lv {

namespace {

constexpr wchar_t kRecycleBinId[] = L"{645FF040-5081-101B-9F08-00AA002F954E}";
constexpr wchar_t kDefaultThemesDir[] = L"c:\\program files\\plus!\\themes\\";

std::wstring ApplicationDataFolder() {
    wchar_t path[MAX_PATH] = {};
    if (SUCCEEDED(SHGetFolderPathW(nullptr, CSIDL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, path)) && path[0])
        return path;
    wchar_t current[MAX_PATH] = {};
    GetCurrentDirectoryW(MAX_PATH, current);
    return current;
}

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
    if (folder.size() == 2 && folder[1] == L':')
        folder += L'\\';
    return folder;
}

// A text value; a value of the wrong type counts as absent.
std::wstring ReadTextOr(const TRegIniFile& key, const wchar_t* section, const wchar_t* name,
                        const std::wstring& def) {
    try {
        return key.ReadString(section, name, def);
    } catch (const RegistryError&) {
        return def;
    }
}

} // namespace

void TMainForm::LoadSettings() {
    dirs_.programPath = ProgramPath();
    dirs_.programFolder = FolderOf(dirs_.programPath);
    dirs_.appData = ApplicationDataFolder();
    {
        // 1. The settings store and the program's folders.
        TRegIniFile store(ctx_.settingsKey);
        dirs_.icon = ReadTextSetting(store, Setting::IconDir, dirs_.programFolder);
        imageDir_ = ReadTextSetting(store, Setting::ImageDir, dirs_.programFolder);
        dirs_.iconEditor = ReadTextSetting(store, Setting::RegDir, L"");
        // 2.
        controls_.SetChecked(ctl::CheckBox15, ReadBoolSetting(store, Setting::WrapText, true));
        // 3. The work directory, created with its parents.
        dirs_.work =
            ReadTextSetting(store, Setting::TempDir, JoinPath(dirs_.appData, L"Oakhollow\\Glyphsmith\\Temp"));
        try {
            CreateFolderPath(dirs_.work);
        } catch (const FileError&) {
            dirs_.work = JoinPath(dirs_.programFolder, L"Temp");
        }
        // 4.
        fillBehindText_ = ReadBoolSetting(store, Setting::FillBehindText, false);
        bool runExit = ReadBoolSetting(store, Setting::RunExit, false);
        CheckMenuItem(optionsMenu_, ctl::cmdRunThenExit,
                      MF_BYCOMMAND | (runExit ? MF_CHECKED : MF_UNCHECKED));
        fillTrans_ = ReadBoolSetting(store, Setting::FillTrans, false);
        // 5. The desktop icon text colours now in force.
        int shellText = 0;
        int shellBack = 0;
        ctx_.companion.GetIconTextColor(shellText, shellBack);
        // 6.
        interfaceSkin_ = ReadTextSetting(store, Setting::InterfaceSkin, L"");
        controls_.SetSwatch(ctl::FillPanel, ReadIntSetting(store, Setting::TextColor, shellText));
        changeTextColor_ = ReadBoolSetting(store, Setting::ChangeTextColor, false);
        controls_.SetSwatch(ctl::CAShape6, ReadIntSetting(store, Setting::FillTextColor, shellBack));
        cycleIcons_ = ReadBoolSetting(store, Setting::CycleIcons, true);
        CheckMenuItem(trayMenu_, ctl::cmdTrayAnimation,
                      MF_BYCOMMAND | (cycleIcons_ ? MF_CHECKED : MF_UNCHECKED));
        // 7. The chosen colours back in force.
        if (shellText != 0 || shellBack != 0) {
            int text = controls_.Swatch(ctl::FillPanel);
            int back = controls_.Swatch(ctl::CAShape6);
            if (fillTrans_)
                ctx_.companion.SetIconTextColor(text, -1);
            else if (text != back)
                ctx_.companion.SetIconTextColor(text, back);
        }
        // 8. The home directory.
        dirs_.home = UsableHomeDirectory(DetermineHomeDirectory(store, dirs_.appData, dirs_.programFolder));
        // 9. Kept values.
        restoreDesktop_ = ReadBoolSetting(store, Setting::RestoreDesktop, false);
        restoreText_ = ReadBoolSetting(store, Setting::RestoreText, false);
        iconCount_ = ReadIntSetting(store, Setting::IconCount, 1);
        // 10. The tray only when there is a taskbar to hold it.
        bool tray = ReadBoolSetting(store, Setting::SystemTray, false);
        controls_.SetChecked(ctl::CheckBox10, tray && FindWindowW(L"Shell_TrayWnd", nullptr) != nullptr);
        // 11.
        controls_.SetChecked(ctl::CheckBox2, ReadBoolSetting(store, Setting::RunMini, false));
        useSound_ = ReadBoolSetting(store, Setting::UseSound, true);
        // 12.
        controls_.SetSliderPos(ctl::spSkinSlider1, ReadIntSetting(store, Setting::AniSpeed, 50));
        // 13. The Start button.
        startCaption_ = ReadTextSetting(store, Setting::StartCaption, L"Start");
        controls_.SetText(ctl::Edit3, ReadTextSetting(store, Setting::StartImage, L""));
        controls_.SetText(ctl::Edit2, startCaption_);
        // 14.
        startTextTrans_ = ReadBoolSetting(store, Setting::StartTextTrans, false);
        controls_.SetChecked(ctl::CheckBox3, ReadBoolSetting(store, Setting::StartTrans, false));
        controls_.SetChecked(ctl::CheckBox13, ReadBoolSetting(store, Setting::SmallIcons, false));
        controls_.SetChecked(ctl::CheckBox14, ReadBoolSetting(store, Setting::OneClick, false));
        controls_.SetChecked(ctl::CheckBox18, ReadBoolSetting(store, Setting::HideIcons, false));
        controls_.SetChecked(ctl::CheckBox19, ReadBoolSetting(store, Setting::LoadFaster, false));
        // 15.
        controls_.SetChecked(ctl::CheckBox7, ReadBoolSetting(store, Setting::ShortCut, true));
        shortcutOverlay_ = controls_.Checked(ctl::CheckBox7);
        // 16.
        startColour_ = ReadIntSetting(store, Setting::StartColor, FixedIntDefault(Setting::StartColor));
        controls_.SetSwatch(ctl::Patterns, startColour_);
        startUse_ = ReadBoolSetting(store, Setting::StartUse, false);
        startHide_ = ReadBoolSetting(store, Setting::StartHide, false);
        controls_.SetChecked(ctl::CheckBox4, ReadBoolSetting(store, Setting::UseArrange, false));
        controls_.SetSliderPos(ctl::spSkinSlider2, ReadIntSetting(store, Setting::ArrangePos, 1));
    }
    // 17. The values of Windows.
    LoadWindowsValues();
    // 18. The Directories list starts in the program's folder.
    dirs_.directoriesPage = dirs_.programFolder;
    if (dirs_.directoriesPage.empty() || dirs_.directoriesPage.back() != L'\\')
        dirs_.directoriesPage += L'\\';
    // 19. The favorites list is rooted in the Favorites folder (filled by the file tree list).
    if (!dirs_.favorites.empty() && dirs_.favorites.back() != L'\\')
        dirs_.favorites += L'\\';
    selectedFavorite_.clear();
    // 20.
    controls_.SetComboIndex(ctl::ComboBox6, 0);
    controls_.SetHeight(ctl::spSkinStdLabel7, 115);
    controls_.SetHeight(ctl::spSkinStdLabel8, 85);
}

void TMainForm::LoadWindowsValues() {
    // Colour depth and size of the shell's icons.
    {
        TRegIniFile metrics;
        bool opened = metrics.OpenKey(L"Control Panel\\Desktop", false);
        std::wstring bpp = opened ? ReadTextOr(metrics, L"WindowMetrics", L"Shell Icon BPP", L"4") : L"4";
        std::wstring size = opened ? ReadTextOr(metrics, L"WindowMetrics", L"Shell Icon Size", L"32") : L"32";
        controls_.SetChecked(ctl::CheckBox16, WholeNumberOr(bpp, 4) != 4);
        controls_.SetChecked(ctl::CheckBox17, WholeNumberOr(size, 32) > 32);
    }
    // The Recycle Bin's caption.
    try {
        TRegIniFile explorer;
        if (explorer.OpenKey(L"Software\\microsoft\\windows\\currentversion\\explorer\\CLSID", false))
            controls_.SetText(ctl::Edit4, explorer.ReadString(kRecycleBinId, L"", L""));
    } catch (const RegistryError&) {
    }
    // The Themes directory and its theme files.
    try {
        TRegIniFile appPaths;
        appPaths.RootKey(HKEY_LOCAL_MACHINE);
        std::wstring path;
        if (appPaths.OpenKey(L"software\\microsoft\\windows\\currentversion\\App Paths", false))
            path = appPaths.ReadString(L"Themes.Exe", L"Path", L"");
        dirs_.themes = IsDirectory(path) ? path : kDefaultThemesDir;
    } catch (const RegistryError&) {
        dirs_.themes = kDefaultThemesDir;
    }
    WIN32_FIND_DATAW found;
    UniqueFind find(FindFirstFileW(JoinPath(dirs_.themes, L"*.Theme").c_str(), &found));
    if (find) {
        do
            controls_.AddComboItem(ctl::ComboBox5, found.cFileName);
        while (FindNextFileW(find.get(), &found));
    }
    SendMessageW(controls_.Get(ctl::ComboBox5), CB_SETCURSEL, 0, 0);
    // The wallpaper and its style. The preview of the wallpaper file comes with the theme page.
    {
        std::optional<int> tile = 0;
        std::optional<int> style = 0;
        try {
            TRegIniFile desktop;
            if (desktop.OpenKey(L"Control Panel", false)) {
                tile = desktop.ReadInteger(L"Desktop", L"TileWallpaper", 0);
                style = desktop.ReadInteger(L"Desktop", L"WallpaperStyle", 0);
            }
        } catch (const RegistryError&) {
            tile.reset();
        }
        controls_.SetComboIndex(ctl::ComboBox1, WallpaperStyleItemFor(tile, style));
    }
    // Whether the desktop is a web page.
    try {
        TRegIniFile explorer;
        if (explorer.OpenKey(L"Software\\microsoft\\windows\\currentversion\\explorer\\", false)) {
            unsigned char state[64] = {};
            std::size_t n = explorer.ReadBinaryData(L"shellstate", state, sizeof state);
            desktopIsWebPage_ = DesktopIsWebPageFrom(state, n);
        }
    } catch (const RegistryError&) {
    }
    // The icon cache size.
    {
        TRegIniFile machine;
        machine.RootKey(HKEY_LOCAL_MACHINE);
        std::optional<int> size;
        try {
            if (machine.OpenKey(L"software\\microsoft\\windows\\currentversion", false))
                size = machine.ReadInteger(L"explorer", L"Max Cached Icons", 1024);
            else
                size = 1024;
        } catch (const RegistryError&) {
        }
        int item = CacheSizeItem(size);
        // A size that could not be read is not written back unless the user picks one.
        loadedCacheSize_ = size ? *size : CacheSizeOfItem(item);
        cacheSizeLoaded_ = true;
        controls_.SetComboIndex(ctl::ComboBox3, item);
    }
    // The Windows and Program Files directories.
    try {
        TRegIniFile machine;
        machine.RootKey(HKEY_LOCAL_MACHINE);
        if (machine.OpenKey(version_.IsNTFamily() ? L"software\\microsoft\\windows NT"
                                                  : L"software\\microsoft\\windows",
                            false)) {
            dirs_.windows = machine.ReadString(L"currentversion", L"SystemRoot", L"");
            dirs_.programFiles = machine.ReadString(L"currentversion", L"ProgramFilesDir", L"");
        }
    } catch (const RegistryError&) {
    }
    // Start-up screens: the NT family has only the start-up screen.
    if (version_.IsNTFamily()) {
        controls_.Enable(ctl::Edit9, false);
        controls_.Enable(ctl::Edit11, false);
        controls_.Show(ctl::CheckBox6, false);
        if (version_.isWin2000XP) {
            try {
                TRegIniFile users;
                users.RootKey(HKEY_USERS);
                if (users.OpenKey(L".default\\Control Panel\\Desktop", false))
                    controls_.SetText(ctl::Edit8, users.ReadString(L"", L"WallPaper", L""));
            } catch (const RegistryError&) {
            }
        } else {
            controls_.SetText(ctl::Edit8, JoinPath(dirs_.windows, L"winNt256.Bmp"));
        }
    }
    // Tool tips over the desktop icons.
    try {
        TRegIniFile explorer;
        if (explorer.OpenKey(L"Software\\microsoft\\windows\\currentversion\\explorer\\", false))
            controls_.SetChecked(ctl::CheckBox1, explorer.ReadDWord(L"advanced", L"showinfotip", 1) == 0);
    } catch (const RegistryError&) {
    }
    // The browser logos.
    try {
        TRegIniFile users;
        users.RootKey(HKEY_USERS);
        if (users.OpenKey(L".default\\software\\microsoft\\Internet Explorer", false)) {
            controls_.SetText(ctl::Edit6, users.ReadString(L"Toolbar", L"smbrandbitmap", L""));
            controls_.SetText(ctl::Edit5, users.ReadString(L"Toolbar", L"brandbitmap", L""));
        }
    } catch (const RegistryError&) {
    }
    // The root of the favorites page.
    try {
        TRegIniFile explorer;
        if (explorer.OpenKey(L"Software\\microsoft\\Windows\\CurrentVersion\\Explorer", false))
            dirs_.favorites = explorer.ReadString(L"Shell Folders", L"Favorites", L"");
    } catch (const RegistryError&) {
    }
}

} // namespace lv
