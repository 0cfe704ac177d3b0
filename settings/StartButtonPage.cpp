// The "Start Button" page (page 15): caption, font, colours and picture of the Start
// button, or hiding it. The companion library draws the button from the stored values.
#include "base/ControlIds.h"
#include "app/MainForm.h"

namespace lv {

namespace {

using K = ControlKind;

const ControlSpec kStartButtonPage[] = {
    {.id = ctl::StartButtonGroup,
     .kind = K::GroupBox,
     .caption = L" Start Button Attributes ",
     .x = 12,
     .y = 8,
     .w = 450,
     .h = 320},
    {.id = ctl::CheckBox11,
     .kind = K::CheckBox,
     .caption = L"Hide Start button",
     .x = 28,
     .y = 28,
     .w = 300,
     .h = 20},
    {.id = ctl::CheckBox12,
     .kind = K::CheckBox,
     .caption = L"Change Start Button",
     .x = 28,
     .y = 50,
     .w = 300,
     .h = 20},
    {.id = ctl::StartTextLabel,
     .kind = K::Label,
     .caption = L"Text to Appear on Start Button:",
     .x = 28,
     .y = 82,
     .w = 200,
     .h = 16},
    {.id = ctl::Edit2, .kind = K::Edit, .caption = L"Start", .x = 230, .y = 78, .w = 180, .h = 22},
    {.id = ctl::FontLabel, .kind = K::Label, .caption = L"Font:", .x = 28, .y = 112, .w = 200, .h = 16},
    {.id = ctl::FontStylePanel, .kind = K::Swatch, .caption = L"ABC", .x = 230, .y = 108, .w = 100, .h = 24},
    {.id = ctl::spSkinSpeedButton6,
     .kind = K::Button,
     .caption = L"...",
     .x = 336,
     .y = 109,
     .w = 24,
     .h = 22},
    {.id = ctl::FontColourLabel,
     .kind = K::Label,
     .caption = L"Font Color:",
     .x = 28,
     .y = 142,
     .w = 200,
     .h = 16},
    {.id = ctl::CAShape3, .kind = K::Swatch, .x = 230, .y = 139, .w = 40, .h = 20},
    {.id = ctl::SpeedButton40, .kind = K::Button, .caption = L"...", .x = 276, .y = 138, .w = 24, .h = 22},
    {.id = ctl::ButtonColourLabel,
     .kind = K::Label,
     .caption = L"Start Button Color:",
     .x = 28,
     .y = 172,
     .w = 200,
     .h = 16},
    {.id = ctl::Patterns, .kind = K::Swatch, .x = 230, .y = 169, .w = 40, .h = 20},
    {.id = ctl::spSkinSpeedButton7,
     .kind = K::Button,
     .caption = L"...",
     .x = 276,
     .y = 168,
     .w = 24,
     .h = 22},
    {.id = ctl::spSkinCheckRadioBox1,
     .kind = K::CheckBox,
     .caption = L"Transparent",
     .x = 310,
     .y = 169,
     .w = 100,
     .h = 20},
    {.id = ctl::StartImageLabel,
     .kind = K::Label,
     .caption = L"Image to Appear on Start Button:",
     .x = 28,
     .y = 202,
     .w = 250,
     .h = 16},
    {.id = ctl::Edit3, .kind = K::Edit, .x = 28, .y = 220, .w = 380, .h = 22},
    {.id = ctl::spSkinSpeedButton10,
     .kind = K::Button,
     .caption = L"...",
     .x = 412,
     .y = 220,
     .w = 24,
     .h = 22},
    {.id = ctl::CheckBox3,
     .kind = K::CheckBox,
     .caption = L"Make Image Transparent",
     .x = 28,
     .y = 250,
     .w = 300,
     .h = 20},
    {.id = ctl::spSkinButton30, .kind = K::Button, .caption = L"Apply", .x = 28, .y = 286, .w = 90, .h = 25},
    {.id = ctl::TrayNoteLabel,
     .kind = K::WrapLabel,
     .caption = L"Note: Lumivista must appear within the system tray for this feature to operate correctly",
     .x = 12,
     .y = 340,
     .w = 450,
     .h = 32},
    {.id = ctl::XpNoteLabel,
     .kind = K::Label,
     .caption = L"(XP users may only hide the Start Button)",
     .x = 12,
     .y = 378,
     .w = 450,
     .h = 16},
};

} // namespace

void TMainForm::CreateStartButtonPage() {
    controls_.CreateAll(Page(15), kStartButtonPage, font_.get());
    // Design values: the font colour swatch and the button colour start at the button face.
    controls_.SetSwatch(ctl::CAShape3, static_cast<int>(0x8000000F));
    controls_.SetSwatch(ctl::Patterns, startColour_);
    controls_.SetSwatch(ctl::FontStylePanel, static_cast<int>(GetSysColor(COLOR_WINDOW)));
    controls_.OnChange(ctl::CheckBox11, [this] { CheckBox11Click(); });
    controls_.OnChange(ctl::CheckBox12, [this] { CheckBox12Click(); });
    controls_.OnChange(ctl::Edit2, [this] { Edit2Change(); });
    controls_.OnChange(ctl::spSkinSpeedButton6, [this] { spSkinSpeedButton6Click(); });
    controls_.OnChange(ctl::SpeedButton40, [this] { SpeedButton40Click(); });
    controls_.OnChange(ctl::spSkinSpeedButton7, [this] { spSkinSpeedButton7Click(); });
    controls_.OnChange(ctl::spSkinSpeedButton10, [this] { spSkinSpeedButton10Click(); });
    controls_.OnChange(ctl::spSkinButton30, [this] { spSkinButton30Click(); });
}

// Hiding, drawing and styling the Start button come with the Start button feature.
void TMainForm::CheckBox11Click() {}
void TMainForm::CheckBox12Click() {}
void TMainForm::Edit2Change() {}
void TMainForm::spSkinSpeedButton6Click() {}
void TMainForm::SpeedButton40Click() {}
void TMainForm::spSkinSpeedButton7Click() {}
void TMainForm::spSkinSpeedButton10Click() {}
void TMainForm::spSkinButton30Click() {}

} // namespace lv
