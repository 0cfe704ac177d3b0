/*
 * Keeps one constant row per setting and does the reading, default lookup and saving through those
 * rows, so that a setting's section, name and default are spelled in one place. The three readers
 * fetch the row by the setting's enum value, ask the store with its read names and turn a
 * RegistryError into the caller's default. The save walks the same rows in order and lets that
 * error out to its caller. Nothing here opens a key: the sections are taken below whatever key the
 * store has open, so the caller opens the settings key first.
 */
#include "base/SettingsTable.h"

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

// The row order must equal the order of the Setting enum, because SpecOf uses the enum value as
// the index. Where the read and written spellings differ only in case, as in "FillTrans" and
// "Filltrans", both still reach the same value.
constexpr SettingSpec kSpecs[] = {
    {S::IconDir, kLower, L"IconDir", kUpper, L"IconDir", K::Text, nullptr},
    {S::ImageDir, kLower, L"ImageDir", kUpper, L"ImageDir", K::Text, nullptr},
    {S::FillBehindText, kLower, L"FillBehindText", kUpper, L"FillBehindText", K::Bool, L"0"},
    {S::FillTrans, kLower, L"FillTrans", kUpper, L"Filltrans", K::Bool, L"0"},
    {S::RunMini, kLower, L"RunMini", kUpper, L"RunMini", K::Bool, L"0"},
    {S::TextColor, kLower, L"TextColor", kUpper, L"TextColor", K::Colour, nullptr},
    {S::ChangeTextColor, kLower, L"ChangeTextColor", kUpper, L"ChangeTextColor", K::Bool, L"0"},
    {S::FillTextColor, kLower, L"FillTextColor", kUpper, L"FillTextColor", K::Colour, nullptr},
    {S::InterfaceSkin, kLower, L"interfaceskin", kLower, L"interfaceskin", K::Text, L""},
    {S::RunSilent, kLower, L"RunSilent", kUpper, L"RunSilent", K::Bool, nullptr},
    {S::RunExit, kUpper, L"RunExit", kUpper, L"RunExit", K::Bool, L"0"},
    {S::RestoreDesktop, kLower, L"RestoreDesktop", kUpper, L"RestoreDesktop", K::Bool, L"0"},
    {S::RestoreText, kLower, L"RestoreText", kUpper, L"RestoreText", K::Bool, L"0"},
    {S::SystemTray, kLower, L"SystemTray", kUpper, L"SystemTray", K::Bool, L"0"},
    {S::UseSound, kLower, L"UseSound", kUpper, L"UseSound", K::Bool, L"1"},
    {S::StartCaption, kLower, L"StartCaption", kUpper, L"StartCaption", K::Text, L"Start"},
    {S::StartImage, kLower, L"StartImage", kUpper, L"StartImage", K::Text, L""},
    {S::StartColor, kLower, L"StartColor", kUpper, L"Startcolor", K::Colour, kButtonFace},
    {S::HideIcons, kLower, L"HideIcons", kUpper, L"HideIcons", K::Bool, L"0"},
    {S::LoadFaster, kLower, L"LoadFaster", kUpper, L"LoadFaster", K::Bool, L"0"},
    {S::StartUse, kLower, L"StartUse", kUpper, L"StartUse", K::Bool, L"0"},
    {S::StartHide, kLower, L"StartHide", kUpper, L"StartHide", K::Bool, L"0"},
    {S::StartTrans, kLower, L"StartTrans", kUpper, L"StartTrans", K::Bool, L"0"},
    {S::SmallIcons, kLower, L"SmallIcons", kUpper, L"SmallIcons", K::Bool, L"0"},
    {S::OneClick, kLower, L"OneClick", kUpper, L"OneClick", K::Bool, L"0"},
    {S::StartTextTrans, kLower, L"StartTextTrans", kUpper, L"StartTextTrans", K::Bool, L"0"},
    {S::CycleIcons, kUpper, L"CycleIcons", kUpper, L"CycleIcons", K::Bool, L"1"},
    {S::AniSpeed, kUpper, L"AniSpeed", kUpper, L"AniSpeed", K::Integer, L"50"},
    {S::ShortCut, kUpper, L"ShortCut", kUpper, L"ShortCut", K::Bool, L"1"},
    {S::WrapText, kUpper, L"Wraptext", kUpper, L"WrapText", K::Bool, L"1"},
    {S::IconCount, kLower, L"IconCount", kUpper, L"IconCount", K::Integer, L"1"},
    {S::UseArrange, kLower, L"UseArrange", kUpper, L"UseArrange", K::Bool, L"0"},
    {S::ArrangePos, kLower, L"ArrangePos", kUpper, L"ArrangePos", K::Integer, L"1"},
    {S::TempDir, kGlyphsmith, L"TempDir", nullptr, nullptr, K::Text, nullptr},
    {S::RegDir, kGlyphsmith, L"RegDir", nullptr, nullptr, K::Text, L""},
    {S::HomeDir, kLower, L"HomeDir", kUpper, L"HomeDir", K::Text, L""},
    // The maker's web site, opened by "Visit Oakhollow on the Internet..."; the maker sets
    // it (the default is a placeholder address that reaches no site).
    {S::WebSite, kUpper, L"WebSite", nullptr, nullptr, K::Text, L"https://www.oakhollow.example/"},
};
// Catches a missing or surplus row, but not two rows swapped: that compiles, and SpecOf then
// answers with another setting's row.
static_assert(std::size(kSpecs) == kSettingCount, "one description per setting");

// HomeDir is written by the load, never by the save.
bool SavedAtClose(const SettingSpec& spec) {
    // HomeDir has a write section like the saved rows, so it has to be excluded by id; the null
    // section alone rules out TempDir, RegDir and WebSite.
    return spec.writeSection != nullptr && spec.id != Setting::HomeDir;
}

} // namespace

const SettingSpec& SpecOf(Setting id) {
    // AniSpeed has the enum value 27 and so takes the row at index 27. Setting::Count is no
    // setting and would index past the end.
    const SettingSpec& spec = kSpecs[static_cast<std::size_t>(id)];
    return spec;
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

bool FixedBoolDefault(Setting id) {
    const wchar_t* def = SpecOf(id).fixedDefault;
    // A null default gives false without being parsed. UseSound's "1" parses to 1 and gives true.
    return def && ParseRegistryInteger(def, 0) != 0;
}

int FixedIntDefault(Setting id) {
    const wchar_t* def = SpecOf(id).fixedDefault;
    // The text goes through the same parser as stored integers: AniSpeed's "50" gives 50, and
    // StartColor's "-2147483633" still fits an int. A default that is no number, such as "Start",
    // gives 0, as a null one does.
    return def ? ParseRegistryInteger(def, 0) : 0;
}

void WriteSavedSettings(TRegIniFile& store, const SettingValues& values) {
    // The caller must fill in each saved setting beforehand, since one never set is an empty text
    // and would be written as such. Values written before a failure stay in the registry.
    for (const SettingSpec& spec : kSpecs)
        if (SavedAtClose(spec))
            store.WriteString(spec.writeSection, spec.writeName, values.Text(spec.id));
}

} // namespace lv
