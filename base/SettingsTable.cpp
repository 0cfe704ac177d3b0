#include "base/SettingsTable.h"

#include "base/ControlIds.h"

namespace lv {

namespace {

// Registry names ignore case, so "lumivista" and "Lumivista" are one key; the spellings
// are kept as the program has always used them.
constexpr wchar_t kLower[] = L"lumivista";
constexpr wchar_t kUpper[] = L"Lumivista";
constexpr wchar_t kGlyphsmith[] = L"Glyphsmith7";

using K = SettingKind;
using S = Setting;

// The system button-face colour (0x8000000F) as the decimal text of a signed number.
constexpr wchar_t kButtonFace[] = L"-2147483633";

constexpr SettingSpec kSpecs[] = {
    {S::IconDir, kLower, L"IconDir", kUpper, L"IconDir", K::Text, nullptr, 0},
    {S::ImageDir, kLower, L"ImageDir", kUpper, L"ImageDir", K::Text, nullptr, 0},
    {S::FillBehindText, kLower, L"FillBehindText", kUpper, L"FillBehindText", K::Bool, L"0", 0},
    {S::FillTrans, kLower, L"FillTrans", kUpper, L"Filltrans", K::Bool, L"0", 0},
    {S::RunMini, kLower, L"RunMini", kUpper, L"RunMini", K::Bool, L"0", ctl::CheckBox2},
    {S::TextColor, kLower, L"TextColor", kUpper, L"TextColor", K::Colour, nullptr, ctl::FillPanel},
    {S::ChangeTextColor, kLower, L"ChangeTextColor", kUpper, L"ChangeTextColor", K::Bool, L"0", 0},
    {S::FillTextColor, kLower, L"FillTextColor", kUpper, L"FillTextColor", K::Colour, nullptr, ctl::CAShape6},
    {S::InterfaceSkin, kLower, L"interfaceskin", kLower, L"interfaceskin", K::Text, L"", 0},
    {S::RunSilent, kLower, L"RunSilent", kUpper, L"RunSilent", K::Bool, nullptr, 0},
    {S::RunExit, kUpper, L"RunExit", kUpper, L"RunExit", K::Bool, L"0", 0},
    {S::RestoreDesktop, kLower, L"RestoreDesktop", kUpper, L"RestoreDesktop", K::Bool, L"0", 0},
    {S::RestoreText, kLower, L"RestoreText", kUpper, L"RestoreText", K::Bool, L"0", 0},
    {S::SystemTray, kLower, L"SystemTray", kUpper, L"SystemTray", K::Bool, L"0", ctl::CheckBox10},
    {S::UseSound, kLower, L"UseSound", kUpper, L"UseSound", K::Bool, L"1", 0},
    {S::StartCaption, kLower, L"StartCaption", kUpper, L"StartCaption", K::Text, L"Start", ctl::Edit2},
    {S::StartImage, kLower, L"StartImage", kUpper, L"StartImage", K::Text, L"", ctl::Edit3},
    {S::StartColor, kLower, L"StartColor", kUpper, L"Startcolor", K::Colour, kButtonFace, ctl::Patterns},
    {S::HideIcons, kLower, L"HideIcons", kUpper, L"HideIcons", K::Bool, L"0", ctl::CheckBox18},
    {S::LoadFaster, kLower, L"LoadFaster", kUpper, L"LoadFaster", K::Bool, L"0", ctl::CheckBox19},
    {S::StartUse, kLower, L"StartUse", kUpper, L"StartUse", K::Bool, L"0", 0},
    {S::StartHide, kLower, L"StartHide", kUpper, L"StartHide", K::Bool, L"0", 0},
    {S::StartTrans, kLower, L"StartTrans", kUpper, L"StartTrans", K::Bool, L"0", ctl::CheckBox3},
    {S::SmallIcons, kLower, L"SmallIcons", kUpper, L"SmallIcons", K::Bool, L"0", ctl::CheckBox13},
    {S::OneClick, kLower, L"OneClick", kUpper, L"OneClick", K::Bool, L"0", ctl::CheckBox14},
    {S::StartTextTrans, kLower, L"StartTextTrans", kUpper, L"StartTextTrans", K::Bool, L"0", 0},
    {S::CycleIcons, kUpper, L"CycleIcons", kUpper, L"CycleIcons", K::Bool, L"1", 0},
    {S::AniSpeed, kUpper, L"AniSpeed", kUpper, L"AniSpeed", K::Integer, L"50", ctl::spSkinSlider1},
    {S::ShortCut, kUpper, L"ShortCut", kUpper, L"ShortCut", K::Bool, L"1", ctl::CheckBox7},
    {S::WrapText, kUpper, L"Wraptext", kUpper, L"WrapText", K::Bool, L"1", ctl::CheckBox15},
    {S::IconCount, kLower, L"IconCount", kUpper, L"IconCount", K::Integer, L"1", 0},
    {S::UseArrange, kLower, L"UseArrange", kUpper, L"UseArrange", K::Bool, L"0", ctl::CheckBox4},
    {S::ArrangePos, kLower, L"ArrangePos", kUpper, L"ArrangePos", K::Integer, L"1", ctl::spSkinSlider2},
    {S::KeepLayouts, kUpper, L"KeepLayouts", kUpper, L"KeepLayouts", K::Bool, L"0", ctl::CheckBox20},
    {S::LockLayout, kUpper, L"LockLayout", kUpper, L"LockLayout", K::Bool, L"0", ctl::CheckBox21},
    {S::TempDir, kGlyphsmith, L"TempDir", nullptr, nullptr, K::Text, nullptr, 0},
    {S::RegDir, kGlyphsmith, L"RegDir", nullptr, nullptr, K::Text, L"", 0},
    {S::HomeDir, kLower, L"HomeDir", kUpper, L"HomeDir", K::Text, L"", 0},
    // The maker's web site, opened by "Visit Oakhollow on the Internet..."; the maker sets
    // it (the default is a placeholder address that reaches no site).
    {S::WebSite, kUpper, L"WebSite", nullptr, nullptr, K::Text, L"https://www.oakhollow.example/", 0},
    {S::StartFontName, kUpper, L"StartFontName", kUpper, L"StartFontName", K::Text, L"", 0},
    {S::StartFontSize, kUpper, L"StartFontSize", kUpper, L"StartFontSize", K::Integer, L"8", 0},
    {S::StartFontStyle, kUpper, L"StartFontStyle", kUpper, L"StartFontStyle", K::Integer, L"0", 0},
    {S::StartFontColor, kUpper, L"StartFontColor", kUpper, L"StartFontColor", K::Colour, L"0", 0},
    {S::NumofAnis, kUpper, L"NumofAnis", kUpper, L"NumofAnis", K::Integer, L"0", 0},
    {S::AniIconName, kUpper, L"AniIconName", kUpper, L"AniIconName", K::Text, L"", 0},
    {S::DesktopIconIndex, kUpper, L"DesktopIconIndex", kUpper, L"DesktopIconIndex", K::Integer, L"-1", 0},
};
// Catches a missing or surplus row, but not two rows swapped: that compiles, and SpecOf then
// answers with another setting's row.
static_assert(std::size(kSpecs) == kSettingCount, "one description per setting");

constexpr bool InTableOrder() {
    for (std::size_t i = 0; i < std::size(kSpecs); ++i)
        if (static_cast<std::size_t>(kSpecs[i].id) != i)
            return false;
    return true;
}
static_assert(InTableOrder(), "the descriptions follow the order of Setting");

} // namespace

const SettingSpec& SpecOf(Setting id) {
    return kSpecs[static_cast<std::size_t>(id)];
}

bool SavedAtClose(Setting id) {
    return id < Setting::TempDir;
}

const wchar_t* SettingSection(Setting id) {
    return SpecOf(id).readSection;
}

std::wstring SettingName(Setting id) {
    return SpecOf(id).readName;
}

std::wstring SettingName(Setting id, int number) {
    return SpecOf(id).readName + std::to_wstring(number);
}

std::wstring ReadTextSetting(const TRegIniFile& store, Setting id, const std::wstring& def) {
    const SettingSpec& spec = SpecOf(id);
    try {
        return store.ReadString(spec.readSection, spec.readName, def);
    } catch (const RegistryError&) {
        // An absent value already gives def inside the store; this path is for a value whose type
        // the store refuses.
        return def;
    }
}

bool ReadBoolSetting(const TRegIniFile& store, Setting id, bool def) {
    const SettingSpec& spec = SpecOf(id);
    try {
        return store.ReadBool(spec.readSection, spec.readName, def);
    } catch (const RegistryError&) {
        return def;
    }
}

int ReadIntSetting(const TRegIniFile& store, Setting id, int def) {
    const SettingSpec& spec = SpecOf(id);
    try {
        return store.ReadInteger(spec.readSection, spec.readName, def);
    } catch (const RegistryError&) {
        return def;
    }
}

std::wstring ReadStoredSetting(const TRegIniFile& store, Setting id, const std::wstring& def) {
    switch (SpecOf(id).kind) {
    case SettingKind::Bool:
        return StoredText(ReadBoolSetting(store, id, StoredBool(def)));
    case SettingKind::Integer:
    case SettingKind::Colour:
        return std::to_wstring(ReadIntSetting(store, id, StoredInt(def)));
    case SettingKind::Text:
        break;
    }
    return ReadTextSetting(store, id, def);
}

bool StoredBool(const std::wstring& stored) {
    return ParseRegistryInteger(stored, 0) != 0;
}

int StoredInt(const std::wstring& stored) {
    return ParseRegistryInteger(stored, 0);
}

std::wstring StoredText(bool value) {
    return value ? L"1" : L"0";
}

bool FixedBoolDefault(Setting id) {
    const wchar_t* def = SpecOf(id).fixedDefault;
    return def && StoredBool(def);
}

int FixedIntDefault(Setting id) {
    const wchar_t* def = SpecOf(id).fixedDefault;
    return def ? StoredInt(def) : 0;
}

std::wstring FixedTextDefault(Setting id) {
    const wchar_t* def = SpecOf(id).fixedDefault;
    return def ? def : L"";
}

void WriteSavedSettings(TRegIniFile& store, const SettingValues& values) {
    for (const SettingSpec& spec : kSpecs)
        if (SavedAtClose(spec.id))
            store.WriteString(spec.writeSection, spec.writeName, values.Text(spec.id));
}

} // namespace lv
