// The "Interface" page (page 14): desktop icon text colours and wrapping, and the
// miscellaneous options of the shell and of the program.
#include "base/ControlIds.h"
#include "app/MainForm.h"

namespace lv {

namespace {

using K = ControlKind;

const ControlSpec kInterfacePage[] = {
    {.id = ctl::IconTextGroup,
     .kind = K::GroupBox,
     .caption = L" Desktop Icon Text ",
     .x = 12,
     .y = 8,
     .w = 450,
     .h = 134},
    {.id = ctl::TextColourLabel,
     .kind = K::Label,
     .caption = L"Set desktop icon text color to:",
     .x = 28,
     .y = 30,
     .w = 246,
     .h = 16},
    {.id = ctl::FillPanel, .kind = K::Swatch, .x = 276, .y = 27, .w = 36, .h = 20},
    {.id = ctl::spSkinSpeedButton8,
     .kind = K::Button,
     .caption = L"...",
     .x = 316,
     .y = 26,
     .w = 24,
     .h = 22},
    {.id = ctl::BackgroundColourLabel,
     .kind = K::Label,
     .caption = L"Set desktop icon text background color to:",
     .x = 28,
     .y = 58,
     .w = 246,
     .h = 16},
    {.id = ctl::CAShape6, .kind = K::Swatch, .x = 276, .y = 55, .w = 36, .h = 20},
    {.id = ctl::spSkinSpeedButton9,
     .kind = K::Button,
     .caption = L"...",
     .x = 316,
     .y = 54,
     .w = 24,
     .h = 22},
    {.id = ctl::spSkinCheckRadioBox2,
     .kind = K::CheckBox,
     .caption = L"Transparent",
     .x = 348,
     .y = 55,
     .w = 108,
     .h = 20},
    {.id = ctl::ShadowNoteLabel,
     .kind = K::Label,
     .caption = L"(XP users can only change colors when text is not shadowed)",
     .x = 28,
     .y = 84,
     .w = 420,
     .h = 16},
    {.id = ctl::CheckBox15,
     .kind = K::CheckBox,
     .caption = L"Wrap Desktop Icon Text",
     .x = 28,
     .y = 110,
     .w = 420,
     .h = 20},
    {.id = ctl::MiscellaneousGroup,
     .kind = K::GroupBox,
     .caption = L" Miscellaneous Settings ",
     .x = 12,
     .y = 150,
     .w = 450,
     .h = 290},
    {.id = ctl::CheckBox19,
     .kind = K::CheckBox,
     .caption = L"Reduce Lumivista capabilities in favor of faster load times",
     .x = 28,
     .y = 170,
     .w = 420,
     .h = 20},
    {.id = ctl::CheckBox7,
     .kind = K::CheckBox,
     .caption = L"Display Shortcut Overlay",
     .x = 28,
     .y = 192,
     .w = 420,
     .h = 20},
    {.id = ctl::CheckBox10,
     .kind = K::CheckBox,
     .caption = L"Place Lumivista on System Tray at StartUp",
     .x = 28,
     .y = 214,
     .w = 420,
     .h = 20},
    {.id = ctl::CheckBox8,
     .kind = K::CheckBox,
     .caption = L"Display a picture of the icon (.ICO) in all file lists",
     .x = 28,
     .y = 236,
     .w = 420,
     .h = 20},
    {.id = ctl::CheckBox9,
     .kind = K::CheckBox,
     .caption = L"Display a picture of the bitmap (.BMP) in all file lists",
     .x = 28,
     .y = 258,
     .w = 420,
     .h = 20},
    {.id = ctl::CheckBox18,
     .kind = K::CheckBox,
     .caption = L"Hide all Desktop Icons",
     .x = 28,
     .y = 280,
     .w = 420,
     .h = 20},
    {.id = ctl::CheckBox2,
     .kind = K::CheckBox,
     .caption = L"Run Lumivista minimized",
     .x = 28,
     .y = 302,
     .w = 420,
     .h = 20},
    {.id = ctl::CheckBox1,
     .kind = K::CheckBox,
     .caption = L"Disable pop up tool tips which display over the desktop icons",
     .x = 28,
     .y = 324,
     .w = 420,
     .h = 20},
    {.id = ctl::RecycleBinLabel,
     .kind = K::Label,
     .caption = L"Recycle Bin desktop icon text:",
     .x = 28,
     .y = 360,
     .w = 196,
     .h = 16},
    {.id = ctl::Edit4, .kind = K::Edit, .x = 228, .y = 356, .w = 220, .h = 22},
    {.id = ctl::RebootNoteLabel,
     .kind = K::Label,
     .caption = L"(The system must be rebooted to display changed text)",
     .x = 28,
     .y = 386,
     .w = 420,
     .h = 16},
};

} // namespace

void TMainForm::CreateInterfacePage() {
    controls_.CreateAll(Page(14), kInterfacePage, font_.get());
    controls_.OnChange(ctl::spSkinSpeedButton8, [this] { spSkinSpeedButton8Click(); });
    controls_.OnChange(ctl::spSkinSpeedButton9, [this] { spSkinSpeedButton9Click(); });
    controls_.OnChange(ctl::spSkinCheckRadioBox2, [this] { spSkinCheckRadioBox2Click(); });
    controls_.OnChange(ctl::CheckBox15, [this] { CheckBox15Click(); });
    controls_.OnChange(ctl::CheckBox19, [this] { ComboBox3Click(); });
    controls_.OnChange(ctl::CheckBox7, [this] { CheckBox7Click(); });
    controls_.OnChange(ctl::CheckBox10, [this] { CheckBox10Click(); });
    controls_.OnChange(ctl::CheckBox8, [this] { CheckBox8Click(); });
    controls_.OnChange(ctl::CheckBox9, [this] { CheckBox9Click(); });
    controls_.OnChange(ctl::CheckBox18, [this] { CheckBox18Click(); });
    controls_.OnChange(ctl::CheckBox1, [this] { CheckBox1Click(); });
    controls_.OnChange(ctl::Edit4, [this] { Edit4Change(); });
}

// The tray icon follows the box once the tray feature is part of the program.
void TMainForm::CheckBox10Click() {
    trayIconVisible_ = controls_.Checked(ctl::CheckBox10);
}

// The colour, wrapping, overlay, picture, hiding, tool tip and Recycle Bin actions come
// with the interface settings feature.
void TMainForm::spSkinSpeedButton8Click() {}
void TMainForm::spSkinSpeedButton9Click() {}
void TMainForm::spSkinCheckRadioBox2Click() {}
void TMainForm::CheckBox15Click() {}
void TMainForm::CheckBox7Click() {}
void TMainForm::CheckBox8Click() {}
void TMainForm::CheckBox9Click() {}
void TMainForm::CheckBox18Click() {}
void TMainForm::CheckBox1Click() {}
void TMainForm::Edit4Change() {}

} // namespace lv
