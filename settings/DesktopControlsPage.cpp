// The "Desktop Controls" page (page 12): icon cache size, colour depth and size of the
// shell's icons, small icons, single click, arrangement and saved icon positions.
#include "base/ControlIds.h"
#include "app/MainForm.h"

namespace lv {

namespace {

const wchar_t* const kCacheItems[] = {L"1024", L"2048", L"4096", L"8192", nullptr};
const wchar_t* const kMethodItems[] = {L"Auto Arrange", L"Snap to Grid", nullptr};

using K = ControlKind;

const ControlSpec kDesktopControlsPage[] = {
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
     .h = 170},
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
};

} // namespace

void TMainForm::CreateDesktopControlsPage() {
    controls_.CreateAll(Page(12), kDesktopControlsPage, font_.get());
    controls_.OnChange(ctl::ComboBox3, [this] { ComboBox3Click(); });
    controls_.OnChange(ctl::CheckBox16, [this] { ComboBox3Click(); });
    controls_.OnChange(ctl::CheckBox17, [this] { ComboBox3Click(); });
    controls_.OnChange(ctl::CheckBox14, [this] { CheckBox14Click(); });
    controls_.OnChange(ctl::CheckBox13, [this] { CheckBox13Click(); });
    controls_.OnChange(ctl::ComboBox6, [this] { ComboBox6CloseUp(); });
    controls_.OnChange(ctl::spSkinSlider2, [this] { spSkinSlider2Change(); });
    controls_.OnChange(ctl::BitBtn1, [this] { BitBtn1Click(); });
    controls_.OnChange(ctl::BitBtn2, [this] { BitBtn2Click(); });
    controls_.OnChange(ctl::ClearButton, [this] { ClearButtonClick(); });
}

// Marks the page now selected in the page list as holding changes. Also the handler of
// "Reduce Lumivista capabilities in favor of faster load times".
void TMainForm::ComboBox3Click() {
    SetPageChanged(CurrentPage(), true);
}

void TMainForm::spSkinSlider2Change() {
    controls_.SetTextQuietly(ctl::Label11, std::to_wstring(controls_.SliderPos(ctl::spSkinSlider2)));
}

// The desktop list view actions and the saved positions come with the desktop controls.
void TMainForm::CheckBox13Click() {}
void TMainForm::CheckBox14Click() {}
void TMainForm::ComboBox6CloseUp() {}
void TMainForm::BitBtn1Click() {}
void TMainForm::BitBtn2Click() {}
void TMainForm::ClearButtonClick() {}

} // namespace lv
