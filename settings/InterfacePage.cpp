#include "settings/InterfacePage.h"

#include "editing/PageTable.h"

#include "base/ControlIds.h"
#include "base/ChoiceOrder.h"
#include "base/RegIniFile.h"
#include "base/SystemChanges.h"
#include "catalogue/Catalogue.h"
#include "catalogue/IconLocation.h"
#include "settings/DesktopViewStyle.h"
#include "settings/IconTextColours.h"
#include "settings/ShellValues.h"

namespace lv {

namespace {

// The catalogue's "Shortcut" item: its Windows default is the system library's arrow.
constexpr int kShortcutItem = 44;

using K = ControlKind;

// The ids tie each entry to the handlers and readers below, which look their control up by id.
// Positions are absolute within the panel, so moving a group box does not move the controls drawn
// inside it.
const ControlSpec kLayout[] = {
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

// The handlers and the tray binding capture this, so the page must stay at the same address for as
// long as they can be called. "Run Lumivista minimized" gets no handler, since RunsMinimized reads
// its box when asked.
void InterfacePage::Create(HWND panel, HFONT font) {
    ControlSet& controls = context_.Controls();
    controls.CreateAll(panel, kLayout, font);
    controls.OnChange(ctl::spSkinSpeedButton8, [this] { spSkinSpeedButton8Click(); });
    controls.OnChange(ctl::spSkinSpeedButton9, [this] { spSkinSpeedButton9Click(); });
    controls.OnChange(ctl::spSkinCheckRadioBox2, [this] { spSkinCheckRadioBox2Click(); });
    controls.OnChange(ctl::CheckBox15, [this] { CheckBox15Click(); });
    controls.OnChange(ctl::CheckBox19, [this] { ComboBox3Click(); });
    controls.OnChange(ctl::CheckBox7, [this] { CheckBox7Click(); });
    controls.OnChange(ctl::CheckBox10, [this] { CheckBox10Click(); });
    controls.OnChange(ctl::CheckBox8, [this] { CheckBox8Click(); });
    controls.OnChange(ctl::CheckBox9, [this] { CheckBox9Click(); });
    controls.OnChange(ctl::CheckBox18, [this] { CheckBox18Click(); });
    controls.OnChange(ctl::CheckBox1, [this] { CheckBox1Click(); });
    controls.OnChange(ctl::Edit4, [this] { Edit4Change(); });

    SettingBindings& settings = context_.Settings();
    // The setting is tied to the member and not to the "Transparent" box, because the colours sent
    // at start and by the reapply test go by fillTrans_.
    settings.Hold(Setting::FillTrans, fillTrans_);
    // The tray option only when there is a taskbar to hold the icon.
    settings.Bind(
        Setting::SystemTray,
        [this](const std::wstring& stored) {
            // A stored "on" shows as checked only while the taskbar window exists. The value
            // handed back for storing comes from the box, so it reflects what is shown and not
            // what was loaded.
            bool taskbar = FindWindowW(L"Shell_TrayWnd", nullptr) != nullptr;
            context_.Controls().SetChecked(ctl::CheckBox10, StoredBool(stored) && taskbar);
        },
        [this] { return StoredText(PlacedOnTray()); });
}

void InterfacePage::ShowRecycleBinCaption() {
    try {
        TRegIniFile explorer;
        // kUserExplorerKey ends in a backslash, so the subkey name is simply appended. The key is
        // not created: when it is missing the field keeps its text, while a missing value empties
        // the field.
        if (explorer.OpenKey(std::wstring(kUserExplorerKey) + L"CLSID", false))
            context_.Controls().SetText(ctl::Edit4, explorer.ReadString(kRecycleBinClass, L"", L""));
    } catch (const RegistryError&) {
    }
}

void InterfacePage::ShowToolTipsOption() {
    try {
        TRegIniFile explorer;
        // The box says the opposite of the value: a stored 0 checks it, a stored 1 clears it, and
        // an absent value reads as the default 1 and clears it too.
        if (explorer.OpenKey(kUserExplorerKey, false))
            context_.Controls().SetChecked(ctl::CheckBox1,
                                           explorer.ReadDWord(L"advanced", L"showinfotip", 1) == 0);
    } catch (const RegistryError&) {
    }
}

// Only shows what the discovery found in force: the boxes' actions write nothing meanwhile.
void InterfacePage::ShowIconPictureOptions(const InterfaceCheckBoxes& found) {
    // Setting a box can run its action, and CheckBox8Click and CheckBox9Click would then write the
    // registry. Showing an option found off would, for instance, empty the class's "DefaultIcon".
    // The flag must be up before the first box is set and down after the last.
    showingPictureOptions_ = true;
    if (found.icoPictures)
        context_.Controls().SetChecked(ctl::CheckBox8, *found.icoPictures);
    // An option the discovery could not tell is empty here and leaves its box alone.
    if (found.bmpPictures)
        context_.Controls().SetChecked(ctl::CheckBox9, *found.bmpPictures);
    showingPictureOptions_ = false;
}

int InterfacePage::TextColour() const {
    return context_.Controls().Swatch(ctl::FillPanel);
}

int InterfacePage::BackgroundColour() const {
    return context_.Controls().Swatch(ctl::CAShape6);
}

// Both colours come from the swatches, so a new choice must be in its swatch before this is
// called. Text 255 on background 0 goes out as (255, 0), or as (255, -1) when transparent. Equal
// colours without transparency give no pair, so the library is not called and the shell keeps what
// it shows.
void InterfacePage::SendIconTextColours(bool transparent) {
    if (auto colours = IconTextColoursToSend(TextColour(), BackgroundColour(), transparent))
        context_.Companion().SetIconTextColor(colours->text, colours->background);
}

// By the timer's own rule: the colours are sent only when the shell does not show them
// already (a shell that reports both as 0 cannot tell, and is left alone).
void InterfacePage::PutIconTextColoursInForce(int shellText, int shellBack) {
    if ((shellText != 0 || shellBack != 0) &&
        IconTextColoursNeedReapply(TextColour(), BackgroundColour(), fillTrans_, shellText, shellBack))
        SendIconTextColours(fillTrans_);
}

void InterfacePage::ReapplyIconTextColoursTheShellLost() {
    int shellText = 0;
    int shellBack = 0;
    context_.Companion().GetIconTextColor(shellText, shellBack);
    // With text 255 chosen on an opaque 0 and a shell reporting (0, 0), the text differs and the
    // pair is sent again. While transparent only the text colours are compared. An opaque choice
    // of 0 on 0 is never sent again.
    if (IconTextColoursNeedReapply(TextColour(), BackgroundColour(), fillTrans_, shellText, shellBack))
        SendIconTextColours(fillTrans_);
}

void InterfacePage::KeepDesktopIconsHidden() {
    // With the box cleared the library is not even asked, so the user's own showing of the icons
    // is left alone.
    if (!context_.Controls().Checked(ctl::CheckBox18))
        return;
    // Starts as false, so icons are hidden only after CheckDesktop has reported them visible.
    bool visible = false;
    context_.Companion().CheckDesktop(visible);
    if (visible)
        context_.Companion().HideDesktop();
}

void InterfacePage::KeepShortcutOverlayForCommit() {
    shortcutOverlay_ = context_.Controls().Checked(ctl::CheckBox7);
    overlayCommitted_ = shortcutOverlay_;
    overlayChosenAt_ = 0;
}

void InterfacePage::PlaceOnTray() {
    // Running the box's action is what brings up the icon, through CheckBox10Click.
    context_.Controls().SetChecked(ctl::CheckBox10, true);
}

bool InterfacePage::PlacedOnTray() const {
    return context_.Controls().Checked(ctl::CheckBox10);
}

bool InterfacePage::LoadsFaster() const {
    // Read straight from the box; ComboBox3Click keeps no copy and only marks the page.
    return context_.Controls().Checked(ctl::CheckBox19);
}

bool InterfacePage::RunsMinimized() const {
    return context_.Controls().Checked(ctl::CheckBox2);
}

// "Shell Icons" 29: the program's own transparent icon without the overlay, the system
// library's arrow with it.
std::wstring InterfacePage::ShortcutOverlayLocation() const {
    const ProgramDirectories& dirs = context_.Directories();
    // With the overlay off the result is the program's path followed by ",58".
    if (!shortcutOverlay_)
        return dirs.programPath + L"," + std::to_wstring(kNoArrowIconIndex);
    const IconPathContext paths{dirs.windows, dirs.programFiles, context_.Version().IsNTFamily()};
    // The catalogue's default is split into path and index, the path is expanded for this
    // machine's directories, and the two are joined again with a comma. The catalogue must keep
    // item 44, because the pointer found is used directly.
    const SplitLocation arrow = SplitIconLocation(FindCatalogueItem(kShortcutItem)->windowsDefault, 0);
    return ExpandIconPath(arrow.path, paths) + L"," + std::to_wstring(arrow.index);
}

bool InterfacePage::OverlayToWrite(std::uint64_t arrowChosenAt) const {
    return shortcutOverlay_ != overlayCommitted_ && arrowChosenAt < overlayChosenAt_;
}

// Only when "Display Shortcut Overlay" changed since the last commit (another option of the
// page marks it too), and only when no later choice of an arrow on the Miscellaneous page
// takes the same value. A value the user may not write was named before the commit and is
// passed over; other failures are not reported, and the page counts as written anyway.
void InterfacePage::CommitPage(const WriteRights& rights, std::uint64_t arrowChosenAt) {
    if (OverlayToWrite(arrowChosenAt)) {
        ChangeGroup group(ChangeGroupName(kInterfacePage, L"Display Shortcut Overlay"));
        if (!WriteShortcutOverlay(ShortcutOverlayLocation(), rights))
            return;
    }
    overlayCommitted_ = shortcutOverlay_;
}

std::vector<std::wstring> InterfacePage::ItemsNeedingAdministrator(const WriteRights& rights,
                                                                   std::uint64_t arrowChosenAt) const {
    if (!OverlayToWrite(arrowChosenAt))
        return {};
    return ShortcutOverlayNeedingAdministrator(ShortcutOverlayLocation(), shortcutOverlay_, rights);
}

// The text colour: chosen in the colour dialog, then sent by the colour rule.
void InterfacePage::spSkinSpeedButton8Click() {
    auto colour = static_cast<COLORREF>(DisplayColour(TextColour()));
    // A cancelled dialog leaves the swatch and the shell as they were.
    if (!context_.UI().ChooseColour(context_.Window(), colour))
        return;
    // The swatch has to change before the sending, which reads the text colour back from it.
    context_.Controls().SetSwatch(ctl::FillPanel, static_cast<int>(colour));
    SendIconTextColours(fillTrans_);
}

// The background colour: chosen, then sent as the "Transparent" box says.
void InterfacePage::spSkinSpeedButton9Click() {
    auto colour = static_cast<COLORREF>(DisplayColour(BackgroundColour()));
    if (!context_.UI().ChooseColour(context_.Window(), colour))
        return;
    context_.Controls().SetSwatch(ctl::CAShape6, static_cast<int>(colour));
    // The box's handler sends the colours and also brings fillTrans_ in line with the box, whereas
    // the text colour's button goes by fillTrans_ as it stands.
    spSkinCheckRadioBox2Click();
}

// "Transparent" checked sends the text colour on no background; unchecked sends both
// colours (when they differ), then the background is opaque again.
void InterfacePage::spSkinCheckRadioBox2Click() {
    if (context_.Controls().Checked(ctl::spSkinCheckRadioBox2)) {
        fillTrans_ = true;
        SendIconTextColours(true);
        return;
    }
    // The mode is passed as an argument, so sending does not depend on when fillTrans_ changes.
    // Even when equal colours send nothing, the choice is remembered as opaque, and a later colour
    // that differs goes out with its background.
    SendIconTextColours(false);
    fillTrans_ = false;
}

void InterfacePage::CheckBox15Click() {
    // Takes effect at once on the running desktop and, whichever way the box goes, switches it to
    // large icons.
    WrapDesktopIconCaptions(context_.Controls().Checked(ctl::CheckBox15));
}

// Marks the page now selected in the page list; the commit writes the overlay again.
void InterfacePage::ComboBox3Click() {
    context_.MarkCurrentPageChanged();
}

// The overlay waits for the commit.
void InterfacePage::CheckBox7Click() {
    shortcutOverlay_ = context_.Controls().Checked(ctl::CheckBox7);
    if (!context_.LoadingSettings())
        overlayChosenAt_ = NextChoiceNumber();
    context_.MarkCurrentPageChanged();
}

void InterfacePage::CheckBox10Click() {
    context_.ShowTrayIcon(context_.Controls().Checked(ctl::CheckBox10));
}

void InterfacePage::CheckBox8Click() {
    if (showingPictureOptions_)
        return;
    ChangeGroup group(
        ChangeGroupName(kInterfacePage, L"Display a picture of the icon (.ICO) in all file lists"));
    WriteFileListPictures(kIconFilePictures, context_.Controls().Checked(ctl::CheckBox8));
}

void InterfacePage::CheckBox9Click() {
    if (showingPictureOptions_)
        return;
    ChangeGroup group(
        ChangeGroupName(kInterfacePage, L"Display a picture of the bitmap (.BMP) in all file lists"));
    WriteFileListPictures(kBitmapFilePictures, context_.Controls().Checked(ctl::CheckBox9));
}

// While checked, the main window's timer hides the icons again whenever they reappear. At
// load only a chosen hiding is kept in force: a desktop something else hid stays hidden.
void InterfacePage::CheckBox18Click() {
    if (context_.LoadingSettings()) {
        KeepDesktopIconsHidden();
        return;
    }
    if (context_.Controls().Checked(ctl::CheckBox18))
        context_.Companion().HideDesktop();
    else
        context_.Companion().ShowDesktop();
}

// The box shows the value read at load; only the user's click writes it.
void InterfacePage::CheckBox1Click() {
    if (context_.LoadingSettings())
        return;
    ChangeGroup group(
        ChangeGroupName(kInterfacePage, L"Disable pop up tool tips which display over the desktop icons"));
    WriteToolTipsShown(!context_.Controls().Checked(ctl::CheckBox1));
}

// Every keystroke writes the caption to all its homes; the caption the load shows is read,
// never written back.
void InterfacePage::Edit4Change() {
    if (context_.LoadingSettings())
        return;
    ChangeGroup group(ChangeGroupName(kInterfacePage, L"Recycle Bin desktop icon text"));
    WriteRecycleBinCaption(context_.Controls().Text(ctl::Edit4));
}

} // namespace lv
