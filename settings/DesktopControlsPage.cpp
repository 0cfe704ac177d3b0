#include "settings/DesktopControlsPage.h"

#include "editing/PageTable.h"

#include "base/ControlIds.h"
#include "base/RegIniFile.h"
#include "base/SettingsTable.h"
#include "base/SystemChanges.h"
#include "editing/CommitChanges.h"
#include "settings/DesktopControlsRules.h"
#include "settings/DesktopViewStyle.h"
#include "settings/ShellValues.h"

#include <optional>

namespace lv {

namespace {

constexpr wchar_t kReplaceArrangementQuestion[] =
    L"Desktop arrangement position already exists.\rDo you wish to replace the previous values with the new "
    L"settings?";

// CacheSizeOfItem turns the index of the chosen item into a size, so the items must keep the order
// of kCacheSizes. The null pointer ends the list.
const wchar_t* const kCacheItems[] = {L"1024", L"2048", L"4096", L"8192", nullptr};
// ArrangeDesktopIcons is given the bare index, so a new order here would change what a choice
// does.
const wchar_t* const kMethodItems[] = {L"Auto Arrange", L"Snap to Grid", nullptr};

using K = ControlKind;

const ControlSpec kLayout[] = {
    {.id = ctl::ResolutionGroup,
     .kind = K::GroupBox,
     .caption = L" Desktop Icon Resolution ",
     .x = 12,
     .y = 8,
     .w = 450,
     .h = 100},
    {.id = ctl::IconCacheSizeLabel,
     .kind = K::Label,
     .caption = L"Icon Cache Size:",
     .x = 28,
     .y = 32,
     .w = 110,
     .h = 16},
    {.id = ctl::ComboBox3, .kind = K::DropList, .x = 140, .y = 28, .w = 100, .h = 22, .items = kCacheItems},
    {.id = ctl::CheckBox16,
     .kind = K::CheckBox,
     .caption = L"Display Icons using all possible colors",
     .x = 28,
     .y = 56,
     .w = 420,
     .h = 20},
    {.id = ctl::CheckBox17,
     .kind = K::CheckBox,
     .caption = L"Use Large Icons",
     .x = 28,
     .y = 78,
     .w = 420,
     .h = 20},
    {.id = ctl::AttributesGroup,
     .kind = K::GroupBox,
     .caption = L" Desktop Icon Attributes ",
     .x = 12,
     .y = 116,
     .w = 450,
     .h = 72},
    {.id = ctl::CheckBox14,
     .kind = K::CheckBox,
     .caption = L"Allow Desktop Icons to activate using single mouse click",
     .x = 28,
     .y = 136,
     .w = 420,
     .h = 20},
    {.id = ctl::CheckBox13,
     .kind = K::CheckBox,
     .caption = L"Display Desktop icons in small icon format",
     .x = 28,
     .y = 158,
     .w = 420,
     .h = 20},
    {.id = ctl::ArrangementGroup,
     .kind = K::GroupBox,
     .caption = L" Desktop Icon Arrangement ",
     .x = 12,
     .y = 196,
     .w = 450,
     .h = 226},
    {.id = ctl::MethodLabel, .kind = K::Label, .caption = L"Method:", .x = 28, .y = 222, .w = 110, .h = 16},
    {.id = ctl::ComboBox6,
     .kind = K::DropList,
     .x = 140,
     .y = 218,
     .w = 140,
     .h = 22,
     .onCloseUp = true,
     .items = kMethodItems},
    {.id = ctl::CheckBox4,
     .kind = K::CheckBox,
     .caption = L"Use saved desktop icon position when loading Windows",
     .x = 28,
     .y = 248,
     .w = 420,
     .h = 20},
    {.id = ctl::ArrangementPositionLabel,
     .kind = K::Label,
     .caption = L"Arrangement Position:",
     .x = 28,
     .y = 284,
     .w = 136,
     .h = 16},
    {.id = ctl::spSkinSlider2,
     .kind = K::Slider,
     .x = 166,
     .y = 278,
     .w = 200,
     .h = 30,
     .minValue = 1,
     .maxValue = 10},
    {.id = ctl::Label11, .kind = K::Label, .caption = L"1", .x = 368, .y = 284, .w = 30, .h = 16},
    {.id = ctl::BitBtn1, .kind = K::Button, .caption = L"Save", .x = 28, .y = 324, .w = 90, .h = 25},
    {.id = ctl::BitBtn2, .kind = K::Button, .caption = L"Restore", .x = 128, .y = 324, .w = 90, .h = 25},
    {.id = ctl::ClearButton, .kind = K::Button, .caption = L"&Undo", .x = 228, .y = 324, .w = 90, .h = 25},
    {.id = ctl::CheckBox20,
     .kind = K::CheckBox,
     .caption = L"Keep a layout for each display set-up and put it back when the set-up changes",
     .x = 28,
     .y = 356,
     .w = 430,
     .h = 32},
    {.id = ctl::CheckBox21,
     .kind = K::CheckBox,
     .caption = L"Lock the desktop layout",
     .x = 28,
     .y = 390,
     .w = 430,
     .h = 20},
};

} // namespace

void DesktopControlsPage::Create(HWND panel, HFONT font) {
    ControlSet& controls = context_.Controls();
    controls.CreateAll(panel, kLayout, font);
    controls.OnChange(ctl::ComboBox3, [this] { ComboBox3Click(); });
    controls.OnChange(ctl::CheckBox16, [this] { ComboBox3Click(); });
    controls.OnChange(ctl::CheckBox17, [this] { ComboBox3Click(); });
    controls.OnChange(ctl::CheckBox14, [this] { CheckBox14Click(); });
    controls.OnChange(ctl::CheckBox13, [this] { CheckBox13Click(); });
    controls.OnChange(ctl::ComboBox6, [this] { ComboBox6CloseUp(); });
    controls.OnChange(ctl::spSkinSlider2, [this] { spSkinSlider2Change(); });
    controls.OnChange(ctl::BitBtn1, [this] { BitBtn1Click(); });
    controls.OnChange(ctl::BitBtn2, [this] { BitBtn2Click(); });
    controls.OnChange(ctl::ClearButton, [this] { ClearButtonClick(); });
    controls.OnChange(ctl::CheckBox20, [this] { CheckBox20Click(); });
    controls.OnChange(ctl::CheckBox21, [this] { CheckBox21Click(); });
}

namespace {

// A text value; a value of the wrong type counts as absent.
std::wstring ReadTextOr(const TRegIniFile& key, const wchar_t* section, const wchar_t* name,
                        const std::wstring& def) {
    // Only a RegistryError becomes the default; other exceptions pass through.
    try {
        return key.ReadString(section, name, def);
    } catch (const RegistryError&) {
        return def;
    }
}

} // namespace

void DesktopControlsPage::ShowShellIconMetrics() {
    TRegIniFile metrics;
    bool opened = metrics.OpenKey(L"Control Panel\\Desktop", false);
    std::wstring bpp = opened ? ReadTextOr(metrics, L"WindowMetrics", L"Shell Icon BPP", L"4") : L"4";
    std::wstring size = opened ? ReadTextOr(metrics, L"WindowMetrics", L"Shell Icon Size", L"32") : L"32";
    allColoursRead_ = WholeNumberOr(bpp, 4) != 4;
    largeIconsRead_ = WholeNumberOr(size, 32) > 32;
    context_.Controls().SetChecked(ctl::CheckBox16, allColoursRead_);
    context_.Controls().SetChecked(ctl::CheckBox17, largeIconsRead_);
}

void DesktopControlsPage::ShowIconCacheSize() {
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
    loadedCacheItem_ = CacheSizeItem(size);
    context_.Controls().SetComboIndex(ctl::ComboBox3, loadedCacheItem_);
}

void DesktopControlsPage::SaveIconCacheSize(const wchar_t* keyPath) {
    try {
        // Only a size the user chose: a number the box cannot show (3000, say) stays as
        // Windows has it while the box is left alone.
        const int item = context_.Controls().ComboIndex(ctl::ComboBox3);
        if (loadedCacheItem_ < 0 || item == loadedCacheItem_)
            return;
        const int shown = CacheSizeOfItem(item);
        ChangeGroup group(ChangeGroupName(kDesktopControlsPage, L"Icon Cache Size"));
        TRegIniFile machine;
        machine.RootKey(HKEY_LOCAL_MACHINE);
        if (!machine.OpenKey(keyPath, false))
            return;
        machine.WriteString(L"explorer", L"Max Cached Icons", std::to_wstring(shown));
    } catch (const RegistryError&) {
        // Without administrator rights the size stays as it was.
    }
}

void DesktopControlsPage::ShowFirstArrangementMethod() {
    context_.Controls().SetComboIndex(ctl::ComboBox6, 0);
}

// Goes through the click handler, so the Web page check and its alert apply here too. A clear box
// does nothing; it does not turn small icons off.
void DesktopControlsPage::ReapplySmallIcons() {
    if (context_.Controls().Checked(ctl::CheckBox13))
        CheckBox13Click();
}

void DesktopControlsPage::RestoreSavedArrangementIfChosen() {
    if (!context_.Controls().Checked(ctl::CheckBox4))
        return;
    context_.Companion().SaveIconPos(0);
    context_.Companion().RestoreIconPos(ArrangementSlot());
    layouts_.TakeDesktopAsLayout();
}

void DesktopControlsPage::KeepDesktopLayout() {
    layouts_.Tick();
}

void DesktopControlsPage::DesktopMayBeRepacked() {
    layouts_.ChangeUnderWay();
}

// Marks the page now selected in the page list as holding changes. Also the handler of
// "Reduce Lumivista capabilities in favor of faster load times" on the Interface page.
void DesktopControlsPage::ComboBox3Click() {
    context_.MarkCurrentPageChanged();
}

// Shows the slot that "Save" and "Restore" will use, as ArrangementSlot reads the same slider.
void DesktopControlsPage::spSkinSlider2Change() {
    ControlSet& controls = context_.Controls();
    controls.SetTextQuietly(ctl::Label11, std::to_wstring(controls.SliderPos(ctl::spSkinSlider2)));
}

// Colour depth and icon size, each only when its box changed since it was read (or last
// written): "Shell Icon BPP" 32 stays 32 while the colours box is left alone. A registry
// failure ends the whole commit, which reports it.
void DesktopControlsPage::CommitPage() {
    ControlSet& controls = context_.Controls();
    const bool allColours = controls.Checked(ctl::CheckBox16);
    const bool largeIcons = controls.Checked(ctl::CheckBox17);
    if (allColours != allColoursRead_) {
        ChangeGroup group(ChangeGroupName(kDesktopControlsPage, L"Display Icons using all possible colors"));
        WriteShellIconColourDepth(allColours);
        allColoursRead_ = allColours;
    }
    if (largeIcons != largeIconsRead_) {
        ChangeGroup group(ChangeGroupName(kDesktopControlsPage, L"Use Large Icons"));
        WriteShellIconSize(largeIcons);
        largeIconsRead_ = largeIcons;
    }
}

// Both desktop options refuse to act while the desktop is a Web page; the box keeps its
// new check mark all the same (and is stored so at close).
bool DesktopControlsPage::DesktopAcceptsChanges() {
    if (!context_.DesktopIsWebPage())
        return true;
    context_.UI().ShowAlert(L"", kWebPageMessage);
    return false;
}

// At load only a chosen small-icon view is kept in force: a box left unchecked never turns
// a desktop someone else made small back to large icons.
void DesktopControlsPage::CheckBox13Click() {
    const bool smallIcons = context_.Controls().Checked(ctl::CheckBox13);
    if (context_.LoadingSettings() && !smallIcons)
        return;
    if (DesktopAcceptsChanges())
        ShowDesktopIconsSmall(smallIcons);
}

void DesktopControlsPage::CheckBox14Click() {
    const bool oneClick = context_.Controls().Checked(ctl::CheckBox14);
    if (context_.LoadingSettings() && !oneClick)
        return;
    if (DesktopAcceptsChanges())
        ActivateDesktopIconsWithOneClick(oneClick);
}

// Runs at every close-up of the list, also without a new choice: the icons are arranged
// again. The load only shows the first method: arranging then would pack icons the user
// placed by hand into a grid at every start.
void DesktopControlsPage::ComboBox6CloseUp() {
    if (context_.LoadingSettings())
        return;
    ArrangeDesktopIcons(context_.Controls().ComboIndex(ctl::ComboBox6));
    layouts_.TakeDesktopAsLayout();
}

int DesktopControlsPage::ArrangementSlot() const {
    return context_.Controls().SliderPos(ctl::spSkinSlider2);
}

// "Save": the positions into the chosen slot, asking first when the slot holds some.
void DesktopControlsPage::BitBtn1Click() {
    const int slot = ArrangementSlot();
    try {
        TRegIniFile store;
        const int saved = store.OpenKey(kSettingsKey, false)
                              ? store.ReadInteger(L"Lumivista\\Desktop Position",
                                                  L"NumofItems " + std::to_wstring(slot), -1)
                              : -1;
        if (saved != -1 && !AskYesNo(context_.UI(), L"", kReplaceArrangementQuestion))
            return;
    } catch (const RegistryError&) {
        return;
    }
    context_.Companion().SaveIconPos(slot);
    // With the layouts kept, "Save" records the set-up's layout too.
    layouts_.TakeDesktopAsLayout();
}

// "Restore": the positions now are kept in slot 0 for "&Undo". What the program arranges
// is the layout from then on: the lock does not undo it.
void DesktopControlsPage::BitBtn2Click() {
    context_.Companion().SaveIconPos(0);
    context_.Companion().RestoreIconPos(ArrangementSlot());
    layouts_.TakeDesktopAsLayout();
}

void DesktopControlsPage::ClearButtonClick() {
    context_.Companion().RestoreIconPos(0);
    layouts_.TakeDesktopAsLayout();
}

// Set by the settings load, each starts its work as after a change of the display: the
// desktop is left to settle, then the layout saved for the set-up is put back (or, lock
// alone, the desktop is taken as it stands). Unchecked, neither reads nor writes anything.
void DesktopControlsPage::CheckBox20Click() {
    layouts_.Keep(context_.Controls().Checked(ctl::CheckBox20), context_.LoadingSettings());
}

void DesktopControlsPage::CheckBox21Click() {
    layouts_.Lock(context_.Controls().Checked(ctl::CheckBox21), context_.LoadingSettings());
}

} // namespace lv
