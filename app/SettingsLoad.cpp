// LoadFirstSightSettings: the folders and the skin, before the window shows. LoadSettings:
// the program's own values from the settings store, then the values of Windows shown on the
// pages. Each value goes where the settings table and the pages' bindings put it; setting a
// control runs its own handler (a page not yet made holds the value, see ControlSet), so the
// stored options are put back in force at every start.
#include "app/HomeDirectory.h"
#include "app/MainForm.h"
#include "app/SettingsRules.h"
#include "base/FileSystem.h"
#include "base/PathText.h"
#include "base/ProgramDirectories.h"
#include "base/RegIniFile.h"
#include "base/SettingsTable.h"
#include "base/SystemChanges.h"

#include <initializer_list>
#include <map>

namespace lv {

namespace {

// Reads values of the store into their places, in the order given, each with the table's
// default or a default worked out at load.
class StoreReader {
public:
    StoreReader(const TRegIniFile& store, SettingBindings& places) : store_(store), places_(places) {}
    void SetDefault(Setting id, std::wstring stored) { defaults_[id] = std::move(stored); }
    void Read(std::initializer_list<Setting> ids) {
        for (Setting id : ids)
            places_.Restore(id, ReadStoredSetting(store_, id, DefaultOf(id)));
    }

private:
    std::wstring DefaultOf(Setting id) const {
        auto found = defaults_.find(id);
        return found != defaults_.end() ? found->second : FixedTextDefault(id);
    }
    const TRegIniFile& store_;
    SettingBindings& places_;
    std::map<Setting, std::wstring> defaults_;
};

} // namespace

// The values the window itself holds; the pages bind theirs when they are made.
void TMainForm::BindWindowSettings() {
    settings_.Hold(Setting::IconDir, dirs_.icon);
    settings_.Hold(Setting::RegDir, dirs_.iconEditor);
    settings_.Hold(Setting::InterfaceSkin, interfaceSkin_);
    settings_.Hold(Setting::WebSite, webSite_);
    // The silent start is read by the program's entry, not by the load.
    settings_.Bind(Setting::RunSilent, nullptr, [this] { return StoredText(ctx_.flags.silentStart); });
    settings_.Bind(
        Setting::RunExit,
        [this](const std::wstring& stored) { menu_.SetRunThenExitChecked(StoredBool(stored)); },
        [this] { return StoredText(menu_.RunThenExitChecked()); });
    settings_.Bind(
        Setting::CycleIcons,
        [this](const std::wstring& stored) {
            trayIcon_->SetCycleIcons(StoredBool(stored));
            trayMenu_.SetAnimationChecked(trayIcon_->CycleIcons());
        },
        [this] { return StoredText(trayIcon_->CycleIcons()); });
}

void TMainForm::LoadFirstSightSettings() {
    FindProgramFiles();
    {
        TRegIniFile store(ctx_.settingsKey);
        CreateWorkDirectory(store);
        FindHomeDirectory(store);
        StoreReader(store, settings_).Read({Setting::InterfaceSkin});
    }
    ReadSystemFolders();
}

void TMainForm::LoadSettings() {
    {
        TRegIniFile store(ctx_.settingsKey);
        StoreReader settings(store, settings_);
        settings.SetDefault(Setting::IconDir, dirs_.programFolder);
        settings.SetDefault(Setting::ImageDir, dirs_.programFolder);
        settings.Read({Setting::IconDir, Setting::ImageDir, Setting::RegDir, Setting::WrapText,
                       Setting::FillBehindText, Setting::RunExit, Setting::FillTrans});
        int shellText = 0;
        int shellBack = 0;
        ctx_.companion.GetIconTextColor(shellText, shellBack);
        settings.SetDefault(Setting::TextColor, std::to_wstring(shellText));
        settings.SetDefault(Setting::FillTextColor, std::to_wstring(shellBack));
        settings.Read({Setting::WebSite, Setting::TextColor, Setting::ChangeTextColor, Setting::FillTextColor,
                       Setting::CycleIcons});
        interfacePage_.PutIconTextColoursInForce(shellText, shellBack);
        settings.Read({Setting::RestoreDesktop, Setting::RestoreText, Setting::IconCount, Setting::SystemTray,
                       Setting::RunMini, Setting::UseSound, Setting::AniSpeed, Setting::StartCaption,
                       Setting::StartImage});
        startButtonPage_.ShowCaption();
        settings.Read({Setting::StartTextTrans, Setting::StartTrans, Setting::SmallIcons, Setting::OneClick,
                       Setting::HideIcons, Setting::LoadFaster, Setting::ShortCut});
        interfacePage_.KeepShortcutOverlayForCommit();
        settings.Read({Setting::StartColor, Setting::StartUse, Setting::StartHide, Setting::UseArrange,
                       Setting::ArrangePos, Setting::KeepLayouts, Setting::LockLayout});
    }
    LoadWindowsValues();
    autostartAtLoad_ = {interfacePage_.PlacedOnTray(), menu_.RunThenExitChecked()};
    directoriesPage_.StartInFolder(dirs_.programFolder);
    favoritesPage_.RootInFavoritesFolder();
    desktopControlsPage_.ShowFirstArrangementMethod();
    directoriesPage_.SetNoteHeights();
}

void TMainForm::FindProgramFiles() {
    dirs_.programPath = ProgramFile();
    dirs_.programFolder = ProgramFolderOf(dirs_.programPath);
    dirs_.appData = AppDataFolder();
}

// The work directory is made with its parents; a path that cannot even be tried (an empty
// one) gives the program's "Temp" folder, not made. Any other failure is ignored.
void TMainForm::CreateWorkDirectory(const TRegIniFile& store) {
    dirs_.work = ReadTextSetting(store, Setting::TempDir, DefaultWorkDirectory(dirs_.appData));
    try {
        CreateFolderPath(dirs_.work);
    } catch (const FileError&) {
        dirs_.work = JoinPath(dirs_.programFolder, L"Temp");
    }
}

void TMainForm::FindHomeDirectory(TRegIniFile& store) {
    HomeDirectoryChoice home = ChooseHomeDirectory(store, dirs_.appData, dirs_.programFolder);
    dirs_.home = home.path;
    homeNotice_ = home.notice;
    journal_ = std::make_unique<ChangeJournal>(dirs_.home);
    UseChangeJournal(journal_.get());
}

// The values of Windows, in the order the pages show them.
void TMainForm::LoadWindowsValues() {
    desktopControlsPage_.ShowShellIconMetrics();
    interfacePage_.ShowRecycleBinCaption();
    themePage_.ListThemes();
    themePage_.ShowWallpaperStyle();
    ReadDesktopIsWebPage();
    desktopControlsPage_.ShowIconCacheSize();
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
    try {
        TRegIniFile machine;
        machine.RootKey(HKEY_LOCAL_MACHINE);
        if (machine.OpenKey(SystemFoldersKey(version_.IsNTFamily()), false)) {
            dirs_.windows = machine.ReadString(L"currentversion", L"SystemRoot", L"");
            dirs_.programFiles = machine.ReadString(L"currentversion", L"ProgramFilesDir", L"");
        }
    } catch (const RegistryError&) {
    }
}

} // namespace lv
