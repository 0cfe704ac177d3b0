// The program's own values in HKEY_CURRENT_USER "Software\Oakhollow", described once:
// name and section as read, name and section as written, kind, default, and the control
// of the main window that shows the value. The load reads them in its own order and puts
// each where it belongs; the save writes the saved ones in table order. The companion
// library and the icon editing read and write their values through the same names.
#pragma once

#include "base/RegIniFile.h"

#include <array>
#include <cstddef>
#include <string>

namespace lv {

// The settings key below HKEY_CURRENT_USER.
inline constexpr wchar_t kSettingsKey[] = L"Software\\Oakhollow";

// Saved values first, in the order the save writes them; then values the save leaves
// alone.
enum class Setting {
    IconDir,
    ImageDir,
    FillBehindText,
    FillTrans,
    RunMini,
    TextColor,
    ChangeTextColor,
    FillTextColor,
    InterfaceSkin,
    RunSilent,
    RunExit,
    RestoreDesktop,
    RestoreText,
    SystemTray,
    UseSound,
    StartCaption,
    StartImage,
    StartColor,
    HideIcons,
    LoadFaster,
    StartUse,
    StartHide,
    StartTrans,
    SmallIcons,
    OneClick,
    StartTextTrans,
    CycleIcons,
    AniSpeed,
    ShortCut,
    WrapText,
    IconCount,
    UseArrange,
    ArrangePos,
    // "Keep a layout for each display set-up and put it back when the set-up changes" and
    // "Lock the desktop layout"; the layouts themselves are in section "Lumivista\Desktop
    // Layouts" (settings/DesktopLayoutStore.h).
    KeepLayouts,
    LockLayout,
    // Not written by the save.
    TempDir,
    RegDir,
    HomeDir, // written by the load
    WebSite,
    // Written at once by the Start Button page; read by the companion library.
    StartFontName,
    StartFontSize,
    StartFontStyle,
    StartFontColor,
    // The animation table of the Desktop Animation page, shared with the companion library:
    // "NumofAnis" records, each "AniIconName" + k and "DesktopIconIndex" + k (k from 1).
    NumofAnis,
    AniIconName,
    DesktopIconIndex,
    Count
};

enum class SettingKind { Text, Bool, Integer, Colour };

struct SettingSpec {
    Setting id;
    const wchar_t* readSection;
    const wchar_t* readName;
    const wchar_t* writeSection; // nullptr: the program never writes it
    const wchar_t* writeName;
    SettingKind kind;
    // The default as stored text; nullptr when the program works it out at load (a
    // folder, a colour in force, a switch).
    const wchar_t* fixedDefault;
    // The control of the main window (base/ControlIds.h) that shows the value, in the form
    // its kind says (a check box, a slider, an edit field, a colour swatch); 0 when none
    // does and the value is held by a page or by the window.
    int control;
};

const SettingSpec& SpecOf(Setting id);

constexpr std::size_t kSettingCount = static_cast<std::size_t>(Setting::Count);

// Whether the save at close writes the value.
bool SavedAtClose(Setting id);
// The section and name the value is read under; a numbered value's name followed by its
// number ("AniIconName" + 3).
const wchar_t* SettingSection(Setting id);
std::wstring SettingName(Setting id);
std::wstring SettingName(Setting id, int number);

// One value per setting, as stored text ("1"/"0", decimal numbers, texts).
class SettingValues {
public:
    void SetText(Setting id, std::wstring text) { values_[Index(id)] = std::move(text); }
    void SetBool(Setting id, bool b) { SetText(id, b ? L"1" : L"0"); }
    void SetInt(Setting id, int n) { SetText(id, std::to_wstring(n)); }
    const std::wstring& Text(Setting id) const { return values_[Index(id)]; }

private:
    static std::size_t Index(Setting id) { return static_cast<std::size_t>(id); }
    std::array<std::wstring, kSettingCount> values_;
};

// Reads with the setting's own section and name. A value of the wrong type counts as
// absent, so that one damaged value never stops the start.
std::wstring ReadTextSetting(const TRegIniFile& store, Setting id, const std::wstring& def);
bool ReadBoolSetting(const TRegIniFile& store, Setting id, bool def);
int ReadIntSetting(const TRegIniFile& store, Setting id, int def);
// The value as stored text in the form its kind gives it ("1"/"0" for a boolean, decimal
// for a number), def (the same form) when absent or of the wrong type.
std::wstring ReadStoredSetting(const TRegIniFile& store, Setting id, const std::wstring& def);
// The table's fixed default, read as what its kind says.
bool FixedBoolDefault(Setting id);
int FixedIntDefault(Setting id);
std::wstring FixedTextDefault(Setting id);
// Stored text read as a boolean or a number (the registry class's integer rule), and a
// boolean as stored text.
bool StoredBool(const std::wstring& stored);
int StoredInt(const std::wstring& stored);
std::wstring StoredText(bool value);

// Writes every saved setting in table order, with its written name and section. The first
// failure raises RegistryError and stops the writing.
void WriteSavedSettings(TRegIniFile& store, const SettingValues& values);

} // namespace lv
