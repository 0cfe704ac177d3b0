// The program's own values in HKEY_CURRENT_USER "Software\Oakhollow", described once:
// name and section as read, name and section as written, kind and default. The load reads
// them one by one in its own order; the save writes the saved ones in table order.
#pragma once

#include "base/RegIniFile.h"

#include <array>
#include <cstddef>
#include <string>

namespace lv {

// The settings key below HKEY_CURRENT_USER.
inline constexpr wchar_t kSettingsKey[] = L"Software\\Oakhollow";

// Saved values first, in the order the save writes them; then values only read.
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
    TempDir,
    RegDir,
    HomeDir,
    WebSite,
    Count
};

enum class SettingKind { Text, Bool, Integer, Colour };

struct SettingSpec {
    Setting id;
    const wchar_t* readSection;
    const wchar_t* readName;
    const wchar_t* writeSection; // nullptr: the save does not write it
    const wchar_t* writeName;
    SettingKind kind;
    // The default as stored text; nullptr when the program works it out at load (a
    // folder, a colour in force, a switch).
    const wchar_t* fixedDefault;
};

const SettingSpec& SpecOf(Setting id);

constexpr std::size_t kSettingCount = static_cast<std::size_t>(Setting::Count);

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
// The table's fixed default, read as what its kind says.
bool FixedBoolDefault(Setting id);
int FixedIntDefault(Setting id);

// Writes every saved setting in table order, with its written name and section. The first
// failure raises RegistryError and stops the writing.
void WriteSavedSettings(TRegIniFile& store, const SettingValues& values);

} // namespace lv
