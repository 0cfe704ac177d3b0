#include "settings/StartButtonPage.h"

#include "base/ControlIds.h"

namespace lv {

namespace {

using K = ControlKind;

const ControlSpec kLayout[] = {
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

void StartButtonPage::Create(HWND panel, HFONT font) {
    ControlSet& controls = context_.Controls();
    controls.CreateAll(panel, kLayout, font);
    // Design values: the font colour swatch and the button colour start at the button face.
    controls.SetSwatch(ctl::CAShape3, static_cast<int>(0x8000000F));
    controls.SetSwatch(ctl::Patterns, colour_);
    controls.SetSwatch(ctl::FontStylePanel, static_cast<int>(GetSysColor(COLOR_WINDOW)));
    controls.OnChange(ctl::CheckBox11, [this] { CheckBox11Click(); });
    controls.OnChange(ctl::CheckBox12, [this] { CheckBox12Click(); });
    controls.OnChange(ctl::Edit2, [this] { Edit2Change(); });
    controls.OnChange(ctl::spSkinSpeedButton6, [this] { spSkinSpeedButton6Click(); });
    controls.OnChange(ctl::SpeedButton40, [this] { SpeedButton40Click(); });
    controls.OnChange(ctl::spSkinSpeedButton7, [this] { spSkinSpeedButton7Click(); });
    controls.OnChange(ctl::spSkinSpeedButton10, [this] { spSkinSpeedButton10Click(); });
    controls.OnChange(ctl::spSkinButton30, [this] { spSkinButton30Click(); });
}

void StartButtonPage::TakeFieldColourForFontSample() {
    // The hidden memo of the main window carries the skin's field colour.
    context_.Controls().SetSwatch(ctl::FontStylePanel, static_cast<int>(GetSysColor(COLOR_WINDOW)));
}

void StartButtonPage::ShowCaption() {
    context_.Controls().SetText(ctl::Edit2, caption_);
}

void StartButtonPage::SetColour(int colour) {
    colour_ = colour;
    context_.Controls().SetSwatch(ctl::Patterns, colour_);
}

// Hiding, drawing and styling the Start button come with the Start button feature.
void StartButtonPage::CheckBox11Click() {}
void StartButtonPage::CheckBox12Click() {}
void StartButtonPage::Edit2Change() {}
void StartButtonPage::spSkinSpeedButton6Click() {}
void StartButtonPage::SpeedButton40Click() {}
void StartButtonPage::spSkinSpeedButton7Click() {}
void StartButtonPage::spSkinSpeedButton10Click() {}
void StartButtonPage::spSkinButton30Click() {}

} // namespace lv
