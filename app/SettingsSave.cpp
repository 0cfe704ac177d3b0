// SaveSettings: the program's own values back to the settings store, the icon cache size
// and the autostart entry. The first failure ends the save silently, except inside the
// icon cache steps, which only skip themselves.
#include "app/MainForm.h"

#include "editing/PageTable.h"
#include "app/SettingsRules.h"
#include "base/RegIniFile.h"
#include "base/SettingsTable.h"
#include "base/SystemChanges.h"

namespace lv {

namespace {

constexpr wchar_t kCurrentVersion[] = L"software\\microsoft\\windows\\currentversion";
constexpr wchar_t kCurrentVersionNT[] = L"software\\microsoft\\windows NT\\currentversion";

} // namespace

void TMainForm::SaveSettings() {
    try {
        // The store, in table order.
        SettingValues values = settings_.SavedValues();
        {
            TRegIniFile store(ctx_.settingsKey);
            if (!store.HasCurrentKey())
                return;
            WriteSavedSettings(store, values);
        }
        // The icon cache size, outside Windows NT 4.
        if (!version_.isNT4)
            desktopControlsPage_.SaveIconCacheSize(kCurrentVersion);
        // The autostart entry.
        WriteAutostartEntry();
        // The icon cache size on the NT family: both keys.
        if (version_.IsNTFamily()) {
            desktopControlsPage_.SaveIconCacheSize(kCurrentVersionNT);
            desktopControlsPage_.SaveIconCacheSize(kCurrentVersion);
        }
    } catch (const RegistryError&) {
        // Without rights to a key the rest of the save is skipped; the program still closes.
    }
}

// The program starts with Windows while it is placed on the tray. The entry is the
// machine's: it is written only when the user changed either option in this run, so a
// start that found no taskbar (the box is then left unchecked) never removes it.
void TMainForm::WriteAutostartEntry() {
    const AutostartChoice now{interfacePage_.PlacedOnTray(), menu_.RunThenExitChecked()};
    if (now == autostartAtLoad_)
        return;
    ChangeGroup group(ChangeGroupName(kInterfacePage, L"Place Lumivista on System Tray at StartUp"));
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
