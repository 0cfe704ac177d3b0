// SaveSettings: the program's own values back to the settings store, the icon cache size
// and the autostart entry. The first failure ends the save silently, except inside the
// icon cache steps, which only skip themselves.
#include "app/MainForm.h"
#include "app/SettingsRules.h"
#include "base/ControlIds.h"
#include "base/RegIniFile.h"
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
        values.SetText(S::ImageDir, kept_.imageDir);
        values.SetBool(S::FillBehindText, kept_.fillBehindText);
        values.SetBool(S::FillTrans, interfacePage_.TransparentIconTextBackground());
        values.SetBool(S::RunMini, controls_.Checked(ctl::CheckBox2));
        values.SetInt(S::TextColor, controls_.Swatch(ctl::FillPanel));
        values.SetBool(S::ChangeTextColor, kept_.changeTextColor);
        values.SetInt(S::FillTextColor, controls_.Swatch(ctl::CAShape6));
        values.SetText(S::InterfaceSkin, interfaceSkin_);
        values.SetBool(S::RunSilent, ctx_.flags.silentStart);
        values.SetBool(S::RunExit, menu_.RunThenExitChecked());
        values.SetBool(S::RestoreDesktop, kept_.restoreDesktop);
        values.SetBool(S::RestoreText, kept_.restoreText);
        values.SetBool(S::SystemTray, controls_.Checked(ctl::CheckBox10));
        values.SetBool(S::UseSound, kept_.useSound);
        values.SetText(S::StartCaption, startButtonPage_.Caption());
        values.SetText(S::StartImage, controls_.Text(ctl::Edit3));
        values.SetInt(S::StartColor, startButtonPage_.Colour());
        values.SetBool(S::HideIcons, controls_.Checked(ctl::CheckBox18));
        values.SetBool(S::LoadFaster, controls_.Checked(ctl::CheckBox19));
        values.SetBool(S::StartUse, startButtonPage_.Changed());
        values.SetBool(S::StartHide, startButtonPage_.Hidden());
        values.SetBool(S::StartTrans, controls_.Checked(ctl::CheckBox3));
        values.SetBool(S::SmallIcons, controls_.Checked(ctl::CheckBox13));
        values.SetBool(S::OneClick, controls_.Checked(ctl::CheckBox14));
        values.SetBool(S::StartTextTrans, startButtonPage_.TextTransparent());
        values.SetBool(S::CycleIcons, trayIcon_->CycleIcons());
        values.SetInt(S::AniSpeed, controls_.SliderPos(ctl::spSkinSlider1));
        values.SetBool(S::ShortCut, controls_.Checked(ctl::CheckBox7));
        values.SetBool(S::WrapText, controls_.Checked(ctl::CheckBox15));
        values.SetInt(S::IconCount, kept_.iconCount);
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
            desktopControlsPage_.SaveIconCacheSize(kCurrentVersion);
        // 3. The autostart entry.
        WriteAutostartEntry();
        // 4. The icon cache size on the NT family: both keys.
        if (version_.IsNTFamily()) {
            desktopControlsPage_.SaveIconCacheSize(kCurrentVersionNT);
            desktopControlsPage_.SaveIconCacheSize(kCurrentVersion);
        }
    } catch (const RegistryError&) {
        // Without rights to a key the rest of the save is skipped; the program still closes.
    }
}

// The program starts with Windows while it is placed on the tray.
void TMainForm::WriteAutostartEntry() {
    TRegIniFile machine;
    machine.RootKey(HKEY_LOCAL_MACHINE);
    if (!machine.OpenKey(kCurrentVersion, false))
        return;
    if (interfacePage_.PlacedOnTray())
        machine.WriteString(L"Run", L"Lumivist",
                            AutostartCommand(dirs_.programPath, menu_.RunThenExitChecked()));
    else
        machine.DeleteKey(L"Run", L"Lumivist");
}

} // namespace lv
