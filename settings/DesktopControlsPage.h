// The "Desktop Controls" page (page 12): icon cache size, colour depth and size of the
// shell's icons, small icons, single click, arrangement, saved icon positions and the
// layouts that follow the display.
#pragma once

#include "base/SettingsTable.h"
#include "editing/PageContext.h"
#include "settings/DesktopLayoutKeeper.h"

namespace lv {

class DesktopControlsPage {
public:
    explicit DesktopControlsPage(PageContext& context) : context_(context) {}
    void Create(HWND panel, HFONT font);

    // The colour depth and size of the shell's icons into their boxes (their action marks
    // the current page).
    void ShowShellIconMetrics();
    // The icon cache size Windows holds into its box; the item shown is remembered so that
    // only a size the user chose is written.
    void ShowIconCacheSize();
    // "Max Cached Icons" of section "explorer" of HKEY_LOCAL_MACHINE keyPath, when the user
    // chose another size than the box showed at load. Without administrator rights nothing
    // is written.
    void SaveIconCacheSize(const wchar_t* keyPath);
    // The arrangement-method box shows its first item.
    void ShowFirstArrangementMethod();
    // The small-icon option put in force again when it is chosen.
    void ReapplySmallIcons();
    // "Use saved desktop icon position when loading Windows": the positions now are kept
    // in slot 0, then the chosen arrangement is restored.
    void RestoreSavedArrangementIfChosen();
    // The layouts kept and locked, every second (the main window's timer).
    void KeepDesktopLayout();
    // The display changed or the shell started anew: the shell is about to re-pack the icons.
    void DesktopMayBeRepacked();
    // The page's commit step: colour depth and icon size, each when its box changed. Raises
    // RegistryError when a value cannot be written: that ends the whole commit.
    void CommitPage();

    void ComboBox3Click();
    void CheckBox13Click();
    void CheckBox14Click();
    void ComboBox6CloseUp();
    void spSkinSlider2Change();
    void BitBtn1Click();
    void BitBtn2Click();
    void ClearButtonClick();
    void CheckBox20Click();
    void CheckBox21Click();

private:
    // False (after telling the user) while the desktop is shown as a Web page.
    bool DesktopAcceptsChanges();
    // The "Arrangement Position:" slot, 1 to 10.
    int ArrangementSlot() const;

    PageContext& context_;
    // The box's item at load; -1 before.
    int loadedCacheItem_ = -1;
    // The two boxes as read from Windows (or last written by the commit).
    bool allColoursRead_ = false;
    bool largeIconsRead_ = false;
    DesktopLayoutKeeper layouts_{kSettingsKey};
};

} // namespace lv
