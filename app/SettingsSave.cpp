// SaveSettings: the program's own values back to the settings store, the icon cache size
// and the autostart entry. The first failure ends the save silently, except inside the
// icon cache steps, which only skip themselves.
#include "base/ControlIds.h"
#include "app/MainForm.h"
#include "base/RegIniFile.h"
#include "app/SettingsRules.h"
#include "base/SettingsTable.h"

namespace lv {

namespace {

constexpr wchar_t kCurrentVersion[] = L"software\\microsoft\\windows\\currentversion";
constexpr wchar_t kCurrentVersionNT[] = L"software\\microsoft\\windows NT\\currentversion";

} // namespace

void TMainForm::SaveSettings() {
    try {
        // 1. The store, in table order.
        SettingValues values;
        using S = Setting;
        values.SetText(S::IconDir, dirs_.icon);
        values.SetText(S::ImageDir, imageDir_);
        values.SetBool(S::FillBehindText, fillBehindText_);
        values.SetBool(S::FillTrans, fillTrans_);
        values.SetBool(S::RunMini, controls_.Checked(ctl::CheckBox2));
        values.SetInt(S::TextColor, controls_.Swatch(ctl::FillPanel));
        values.SetBool(S::ChangeTextColor, changeTextColor_);
        values.SetInt(S::FillTextColor, controls_.Swatch(ctl::CAShape6));
        values.SetText(S::InterfaceSkin, interfaceSkin_);
        values.SetBool(S::RunSilent, ctx_.flags.silentStart);
        values.SetBool(S::RunExit,
                       GetMenuState(optionsMenu_, ctl::cmdRunThenExit, MF_BYCOMMAND) & MF_CHECKED);
        values.SetBool(S::RestoreDesktop, restoreDesktop_);
        values.SetBool(S::RestoreText, restoreText_);
        values.SetBool(S::SystemTray, controls_.Checked(ctl::CheckBox10));
        values.SetBool(S::UseSound, useSound_);
        values.SetText(S::StartCaption, startCaption_);
        values.SetText(S::StartImage, controls_.Text(ctl::Edit3));
        values.SetInt(S::StartColor, startColour_);
        values.SetBool(S::HideIcons, controls_.Checked(ctl::CheckBox18));
        values.SetBool(S::LoadFaster, controls_.Checked(ctl::CheckBox19));
        values.SetBool(S::StartUse, startUse_);
        values.SetBool(S::StartHide, startHide_);
        values.SetBool(S::StartTrans, controls_.Checked(ctl::CheckBox3));
        values.SetBool(S::SmallIcons, controls_.Checked(ctl::CheckBox13));
        values.SetBool(S::OneClick, controls_.Checked(ctl::CheckBox14));
        values.SetBool(S::StartTextTrans, startTextTrans_);
        values.SetBool(S::CycleIcons, cycleIcons_);
        values.SetInt(S::AniSpeed, controls_.SliderPos(ctl::spSkinSlider1));
        values.SetBool(S::ShortCut, controls_.Checked(ctl::CheckBox7));
        values.SetBool(S::WrapText, controls_.Checked(ctl::CheckBox15));
        values.SetInt(S::IconCount, iconCount_);
        values.SetBool(S::UseArrange, controls_.Checked(ctl::CheckBox4));
        values.SetInt(S::ArrangePos, controls_.SliderPos(ctl::spSkinSlider2));
        {
            TRegIniFile store(ctx_.settingsKey);
            if (!store.HasCurrentKey())
                return;
            WriteSavedSettings(store, values);
        }
        // 2. The icon cache size, outside Windows NT 4.
        if (!version_.isNT4)
            SaveIconCacheSize(kCurrentVersion);
        // 3. The autostart entry.
        WriteAutostartEntry();
        // 4. The icon cache size on the NT family: both keys.
        if (version_.IsNTFamily()) {
            SaveIconCacheSize(kCurrentVersionNT);
            SaveIconCacheSize(kCurrentVersion);
        }
    } catch (const RegistryError&) {
        // Without rights to a key the rest of the save is skipped; the program still closes.
    }
}

void TMainForm::SaveIconCacheSize(const wchar_t* keyPath) {
    try {
        int shown = CacheSizeOfItem(controls_.ComboIndex(ctl::ComboBox3));
        if (cacheSizeLoaded_ && shown == loadedCacheSize_)
            return;
        TRegIniFile machine;
        machine.RootKey(HKEY_LOCAL_MACHINE);
        if (!machine.OpenKey(keyPath, false))
            return;
        machine.WriteString(L"explorer", L"Max Cached Icons", std::to_wstring(shown));
    } catch (const RegistryError&) {
        // Without administrator rights the size stays as it was.
    }
}

void TMainForm::WriteAutostartEntry() {
    TRegIniFile machine;
    machine.RootKey(HKEY_LOCAL_MACHINE);
    if (!machine.OpenKey(kCurrentVersion, false))
        return;
    bool runThenExit = GetMenuState(optionsMenu_, ctl::cmdRunThenExit, MF_BYCOMMAND) & MF_CHECKED;
    if (controls_.Checked(ctl::CheckBox10))
        machine.WriteString(L"Run", L"Lumivist", AutostartCommand(dirs_.programPath, runThenExit));
    else
        machine.DeleteKey(L"Run", L"Lumivist");
}

} // namespace lv
