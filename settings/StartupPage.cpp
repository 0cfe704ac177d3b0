#include "settings/StartupPage.h"

#include "base/ControlIds.h"
#include "base/PathText.h"
#include "base/RegIniFile.h"
#include "companion/ProcessBitness.h"
#include "settings/ImageChoice.h"

namespace lv {

namespace {

using K = ControlKind;

// Positions are worked out by hand and nothing adjusts them. In a browse row the field starts at
// 100 and is 320 wide, so it ends at 420; its button starts at 424 and ends at 448, inside the
// group's right edge at 462 (12 + 450). The last check box, at y 326, lies below the logos group,
// which ends at 316 (186 + 130).
const ControlSpec kLayout[] = {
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
     .w = 420,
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

// The actions capture this, so the page object must stay at the same address for as long as the
// controls can call them.
void StartupPage::Create(HWND panel, HFONT font) {
    ControlSet& controls = context_.Controls();
    controls.CreateAll(panel, kLayout, font);
    // The five fields share one action because the page is marked as a whole; which field changed
    // is not recorded.
    for (int field : {ctl::Edit8, ctl::Edit9, ctl::Edit11, ctl::Edit5, ctl::Edit6})
        controls.OnChange(field, [this] { StartupFieldChange(); });
    controls.OnChange(ctl::CheckBox6, [this] { StartupFieldChange(); });
    controls.OnChange(ctl::CheckBox5, [this] { StartupFieldChange(); });
    controls.OnChange(ctl::spSkinSpeedButton1, [this] { spSkinSpeedButton1Click(); });
    controls.OnChange(ctl::spSkinSpeedButton2, [this] { spSkinSpeedButton2Click(); });
    controls.OnChange(ctl::spSkinSpeedButton3, [this] { spSkinSpeedButton3Click(); });
    controls.OnChange(ctl::spSkinSpeedButton4, [this] { spSkinSpeedButton4Click(); });
    controls.OnChange(ctl::spSkinSpeedButton5, [this] { spSkinSpeedButton5Click(); });
}

bool StartupPage::RunsUnderWow64() {
    return IsWow64(GetCurrentProcess());
}

void StartupPage::ShowStartupScreens() {
    ShowScreensInForce();
    read_ = Choice();
}

void StartupPage::ShowScreensInForce() {
    const WindowsVersionFlags& version = context_.Version();
    if (!version.IsNTFamily())
        return;
    // The NT family has one screen: the other two fields cannot be changed, by typing or
    // by browsing.
    ControlSet& controls = context_.Controls();
    for (int id : {ctl::Edit9, ctl::Edit11, ctl::spSkinSpeedButton2, ctl::spSkinSpeedButton3})
        controls.Enable(id, false);
    controls.Show(ctl::CheckBox6, false);
    const ScreenSystem system = System();
    if (!BrowserLogosRead(system)) {
        controls.SetText(ctl::ExplorerLogosGroup, kLogosForOlderSystems);
        for (int id :
             {ctl::Edit5, ctl::Edit6, ctl::spSkinSpeedButton4, ctl::spSkinSpeedButton5, ctl::CheckBox5})
            controls.Enable(id, false);
    }
    switch (system) {
    case ScreenSystem::Windows7:
        controls.SetText(ctl::ExcludesXpLabel, kLogonBackgroundNote);
        controls.SetText(ctl::Edit8, LogonBackgroundInForce(context_.Directories().windows));
        return;
    case ScreenSystem::None:
        controls.SetText(ctl::ExcludesXpLabel, kScreensForOlderSystems);
        controls.Enable(ctl::Edit8, false);
        controls.Enable(ctl::spSkinSpeedButton1, false);
        return;
    case ScreenSystem::Win2000XP:
        try {
            TRegIniFile users;
            users.RootKey(HKEY_USERS);
            if (users.OpenKey(kLogonDesktopKey, false))
                controls.SetText(ctl::Edit8, users.ReadString(L"", L"WallPaper", L""));
        } catch (const RegistryError&) {
        }
        return;
    default:
        controls.SetText(ctl::Edit8, JoinPath(context_.Directories().windows, L"winNt256.Bmp"));
    }
}

void StartupPage::ShowBrowserLogos() {
    try {
        const BrowserKey home = BrowserKeyOf(System());
        TRegIniFile browser;
        browser.RootKey(home.root);
        if (browser.OpenKeyReadOnly(home.key)) {
            context_.Controls().SetText(ctl::Edit6, browser.ReadString(L"Toolbar", L"smbrandbitmap", L""));
            context_.Controls().SetText(ctl::Edit5, browser.ReadString(L"Toolbar", L"brandbitmap", L""));
        }
    } catch (const RegistryError&) {
    }
    read_ = Choice();
}

ScreenSystem StartupPage::System() const {
    return ScreenSystemOf(context_.Version(), RunsUnderWow64());
}

// Disabled and hidden controls are read too; the commit functions pick out what applies to the
// system.
StartupScreenChoice StartupPage::Choice() const {
    const ControlSet& controls = context_.Controls();
    StartupScreenChoice choice;
    choice.startUp = controls.Text(ctl::Edit8);
    choice.shutDown = controls.Text(ctl::Edit9);
    choice.safe = controls.Text(ctl::Edit11);
    choice.restoreScreens = controls.Checked(ctl::CheckBox6);
    choice.explorerLogo = controls.Text(ctl::Edit5);
    choice.mailLogo = controls.Text(ctl::Edit6);
    choice.restoreLogos = controls.Checked(ctl::CheckBox5);
    return choice;
}

// Only the parts the user changed since they were read (or last committed).
void StartupPage::CommitPage(const WriteRights& rights) {
    const StartupScreenChoice now = Choice();
    CommitStartupScreens(System(), context_.Directories().windows, ChangesSince(read_, now), rights);
    read_ = now;
}

std::vector<std::wstring> StartupPage::ItemsNeedingAdministrator(const WriteRights& rights) const {
    return StartupItemsNeedingAdministrator(System(), context_.Directories().windows,
                                            ChangesSince(read_, Choice()), rights);
}

// Any change of a field, typed or chosen, and either restore box: the commit applies the
// page.
void StartupPage::StartupFieldChange() {
    // Only ever sets the mark: typing a field back to its old text leaves the page marked as
    // changed.
    context_.ChangedPages().SetPageChanged(kStartupOptionsPage, true);
}

// The field's present text goes to the dialog function as its starting value. When no file comes
// back the field keeps its text. The page is not marked here; that is left to the field's change
// action.
void StartupPage::BrowseInto(int field) {
    if (auto chosen = ChooseImageFile(context_, context_.Controls().Text(field)))
        context_.Controls().SetText(field, *chosen);
}

void StartupPage::spSkinSpeedButton1Click() {
    BrowseInto(ctl::Edit8);
}

// On the NT family this button and the next one are disabled together with their fields.
void StartupPage::spSkinSpeedButton2Click() {
    BrowseInto(ctl::Edit9);
}

void StartupPage::spSkinSpeedButton3Click() {
    BrowseInto(ctl::Edit11);
}

void StartupPage::spSkinSpeedButton4Click() {
    BrowseInto(ctl::Edit5);
}

void StartupPage::spSkinSpeedButton5Click() {
    BrowseInto(ctl::Edit6);
}

} // namespace lv
