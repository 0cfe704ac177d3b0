// The "Start-Up Options" page (page 13): start-up and shut-down screens and the browser
// logos. Nothing is written when a field changes; the commit applies them.
#include "base/ControlIds.h"
#include "app/MainForm.h"

namespace lv {

namespace {

using K = ControlKind;

const ControlSpec kStartupPage[] = {
    {.id = ctl::StartupScreensGroup,
     .kind = K::GroupBox,
     .caption = L"Windows StartUp Screens (320x400x256) ",
     .x = 12,
     .y = 8,
     .w = 450,
     .h = 168},
    {.id = ctl::ExcludesXpLabel,
     .kind = K::Label,
     .caption = L"(excludes XP systems)",
     .x = 28,
     .y = 28,
     .w = 200,
     .h = 16},
    {.id = ctl::StartUpLabel, .kind = K::Label, .caption = L"Start up:", .x = 28, .y = 56, .w = 70, .h = 16},
    {.id = ctl::Edit8, .kind = K::Edit, .x = 100, .y = 52, .w = 320, .h = 22},
    {.id = ctl::spSkinSpeedButton1,
     .kind = K::Button,
     .caption = L"...",
     .x = 424,
     .y = 52,
     .w = 24,
     .h = 22},
    {.id = ctl::ShutDownLabel,
     .kind = K::Label,
     .caption = L"Shut down:",
     .x = 28,
     .y = 86,
     .w = 70,
     .h = 16},
    {.id = ctl::Edit9, .kind = K::Edit, .x = 100, .y = 82, .w = 320, .h = 22},
    {.id = ctl::spSkinSpeedButton2,
     .kind = K::Button,
     .caption = L"...",
     .x = 424,
     .y = 82,
     .w = 24,
     .h = 22},
    {.id = ctl::SafeLabel, .kind = K::Label, .caption = L"Safe:", .x = 28, .y = 116, .w = 70, .h = 16},
    {.id = ctl::Edit11, .kind = K::Edit, .x = 100, .y = 112, .w = 320, .h = 22},
    {.id = ctl::spSkinSpeedButton3,
     .kind = K::Button,
     .caption = L"...",
     .x = 424,
     .y = 112,
     .w = 24,
     .h = 22},
    {.id = ctl::CheckBox6,
     .kind = K::CheckBox,
     .caption = L"Restore the default Windows Start up and Shut down screens",
     .x = 28,
     .y = 144,
     .w = 420,
     .h = 20},
    {.id = ctl::ExplorerLogosGroup,
     .kind = K::GroupBox,
     .caption = L"Explorer Logos (?x22x256) ",
     .x = 12,
     .y = 186,
     .w = 450,
     .h = 130},
    {.id = ctl::InternetExplorerLogoLabel,
     .kind = K::Label,
     .caption = L"Internet Explorer Logo:",
     .x = 28,
     .y = 210,
     .w = 150,
     .h = 16},
    {.id = ctl::Edit5, .kind = K::Edit, .x = 28, .y = 228, .w = 392, .h = 22},
    {.id = ctl::spSkinSpeedButton4,
     .kind = K::Button,
     .caption = L"...",
     .x = 424,
     .y = 228,
     .w = 24,
     .h = 22},
    {.id = ctl::OutlookExpressLogoLabel,
     .kind = K::Label,
     .caption = L"Outlook Express Logo:",
     .x = 28,
     .y = 256,
     .w = 150,
     .h = 16},
    {.id = ctl::Edit6, .kind = K::Edit, .x = 28, .y = 274, .w = 392, .h = 22},
    {.id = ctl::spSkinSpeedButton5,
     .kind = K::Button,
     .caption = L"...",
     .x = 424,
     .y = 274,
     .w = 24,
     .h = 22},
    {.id = ctl::CheckBox5,
     .kind = K::CheckBox,
     .caption = L"Restore the default Internet Explorer Logo",
     .x = 28,
     .y = 326,
     .w = 420,
     .h = 20},
};

} // namespace

void TMainForm::CreateStartupPage() {
    controls_.CreateAll(Page(13), kStartupPage, font_.get());
    for (int field : {ctl::Edit8, ctl::Edit9, ctl::Edit11, ctl::Edit5, ctl::Edit6})
        controls_.OnChange(field, [this] { StartupFieldChange(); });
    controls_.OnChange(ctl::CheckBox6, [this] { StartupFieldChange(); });
    controls_.OnChange(ctl::spSkinSpeedButton1, [this] { spSkinSpeedButton1Click(); });
    controls_.OnChange(ctl::spSkinSpeedButton2, [this] { spSkinSpeedButton2Click(); });
    controls_.OnChange(ctl::spSkinSpeedButton3, [this] { spSkinSpeedButton3Click(); });
    controls_.OnChange(ctl::spSkinSpeedButton4, [this] { spSkinSpeedButton4Click(); });
    controls_.OnChange(ctl::spSkinSpeedButton5, [this] { spSkinSpeedButton5Click(); });
}

// Marking the page and the picture browsing come with the start-up screens feature.
void TMainForm::StartupFieldChange() {}
void TMainForm::spSkinSpeedButton1Click() {}
void TMainForm::spSkinSpeedButton2Click() {}
void TMainForm::spSkinSpeedButton3Click() {}
void TMainForm::spSkinSpeedButton4Click() {}
void TMainForm::spSkinSpeedButton5Click() {}

} // namespace lv
