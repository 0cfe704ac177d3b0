#include "settings/StartButtonPage.h"

#include "base/ControlIds.h"
#include "base/RegIniFile.h"
#include "base/SettingsTable.h"
#include "controls/ErrorReporting.h"
#include "settings/ImageChoice.h"
#include "settings/StartButtonFont.h"

namespace lv {

namespace {

constexpr COLORREF kButtonFace = 0x8000000F;

// The values this page writes at once, in the program's settings store (where the
// companion library reads them). Raises RegistryError when the value cannot be written.
void WriteStoreValue(const wchar_t* name, const std::wstring& text) {
    TRegIniFile store(kSettingsKey);
    // Having no key to write under is raised as an error, so the user hears of it through
    // ReportingFailures.
    if (!store.HasCurrentKey())
        throw RegistryError(std::wstring(L"Failed to create key ") + kSettingsKey);
    store.WriteString(L"Lumivista", name, text);
}

// The page's writes are not guarded: a failure ends the action and is shown to the user.
template <typename Action> void ReportingFailures(Action action) {
    // Whatever follows the failing statement inside the action is skipped, which the handlers
    // below rely on for their order. The exception is handed on as it was caught, so its own type
    // and message reach the report.
    try {
        action();
    } catch (const std::exception&) {
        ReportError(std::current_exception());
    }
}

int ScreenPixelsPerInch() {
    // A null window asks for the device context of the whole screen, which must be released again
    // after the reading.
    HDC screen = GetDC(nullptr);
    const int pixels = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return pixels;
}

using K = ControlKind;

// Used twice: Create builds the controls from it, and DisableWhereNotPossible walks it to switch
// them off. A control added here is therefore covered by both.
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
    // Design values: the font colour swatch and the button colour start at the button face,
    // the sample shows "ABC" in black 13-pixel Arial.
    controls.SetSwatch(ctl::CAShape3, static_cast<int>(kButtonFace));
    controls.SetSwatch(ctl::Patterns, colour_);
    controls.SetSwatch(ctl::FontStylePanel, static_cast<int>(GetSysColor(COLOR_WINDOW)));
    LOGFONTW sample{};
    sample.lfHeight = -13;
    sample.lfWeight = FW_NORMAL;
    sample.lfCharSet = DEFAULT_CHARSET;
    lstrcpynW(sample.lfFaceName, L"Arial", LF_FACESIZE);
    ShowFontSample(sample);
    controls.OnChange(ctl::CheckBox11, [this] { CheckBox11Click(); });
    controls.OnChange(ctl::CheckBox12, [this] { CheckBox12Click(); });
    controls.OnChange(ctl::Edit2, [this] { Edit2Change(); });
    controls.OnChange(ctl::spSkinSpeedButton6, [this] { spSkinSpeedButton6Click(); });
    controls.OnChange(ctl::SpeedButton40, [this] { SpeedButton40Click(); });
    controls.OnChange(ctl::spSkinSpeedButton7, [this] { spSkinSpeedButton7Click(); });
    controls.OnChange(ctl::spSkinSpeedButton10, [this] { spSkinSpeedButton10Click(); });
    controls.OnChange(ctl::spSkinButton30, [this] { spSkinButton30Click(); });

    // The companion library draws the button from these values as they are stored.
    SettingBindings& settings = context_.Settings();
    settings.Hold(Setting::StartCaption, caption_);
    settings.Bind(
        Setting::StartColor, [this](const std::wstring& stored) { SetColour(StoredInt(stored)); },
        [this] { return std::to_wstring(colour_); });
    settings.Hold(Setting::StartTextTrans, textTransparent_);
    settings.Hold(Setting::StartUse, use_);
    settings.Hold(Setting::StartHide, hide_);
}

void StartButtonPage::DisableWhereNotPossible() {
    // Before Windows 10 the page stays as Create made it.
    if (!context_.Version().IsWin10OrLater())
        return;
    ControlSet& controls = context_.Controls();
    for (const ControlSpec& spec : kLayout) {
        // The one label left enabled carries the explanation, as its text is replaced below.
        if (spec.id != ctl::XpNoteLabel)
            controls.Enable(spec.id, false);
    }
    controls.Show(ctl::TrayNoteLabel, false);
    controls.SetText(ctl::XpNoteLabel, kNotPossibleNote);
}

LOGFONTW StartButtonPage::FirstFontOfTheDialog() {
    LOGFONTW font{};
    font.lfHeight = FontHeightForPoints(8, ScreenPixelsPerInch());
    font.lfWeight = FW_NORMAL;
    font.lfCharSet = DEFAULT_CHARSET;
    lstrcpynW(font.lfFaceName, L"MS Sans Serif", LF_FACESIZE);
    return font;
}

void StartButtonPage::TakeFieldColourForFontSample() {
    // The hidden memo of the main window carries the skin's field colour.
    context_.Controls().SetSwatch(ctl::FontStylePanel, static_cast<int>(GetSysColor(COLOR_WINDOW)));
}

void StartButtonPage::ShowCaption() {
    // The setting is tied to caption_ and not to the field, so the field needs this call to show a
    // loaded caption.
    context_.Controls().SetText(ctl::Edit2, caption_);
}

void StartButtonPage::SetColour(int colour) {
    // Member and swatch change together here; code that sets only one would make the page show a
    // colour other than the one saved.
    colour_ = colour;
    context_.Controls().SetSwatch(ctl::Patterns, colour_);
}

void StartButtonPage::ShowFontSample(const LOGFONTW& font) {
    sampleFont_.reset(CreateFontIndirectW(&font));
    context_.Controls().SetFont(ctl::FontStylePanel, sampleFont_.get());
}

// "Hide Start button" acts at once through the library; the choice is stored at close.
void StartButtonPage::CheckBox11Click() {
    // The member is set before the library is called, so the settings save stores the choice that
    // was acted on.
    hide_ = context_.Controls().Checked(ctl::CheckBox11);
    if (hide_)
        context_.Companion().HideStartBtn();
    else
        context_.Companion().ShowStartBtn();
}

void StartButtonPage::CheckBox12Click() {
    ReportingFailures([this] {
        use_ = context_.Controls().Checked(ctl::CheckBox12);
        // The store has to be written before SetStartBtn, because the library reads it from there.
        // If the write fails, the library is not called and the error is shown.
        WriteStoreValue(L"StartUse", use_ ? L"1" : L"0");
        context_.Companion().SetStartBtn();
    });
}

// Every keystroke writes the caption, so the library reads it at its next drawing.
void StartButtonPage::Edit2Change() {
    ReportingFailures([this] {
        const std::wstring text = context_.Controls().Text(ctl::Edit2);
        WriteStoreValue(L"StartCaption", text);
        // Taken over only after the write succeeded, so after a failure caption_ still holds the
        // last text that was stored.
        caption_ = text;
    });
}

void StartButtonPage::spSkinSpeedButton6Click() {
    // The dialog works on copies, so cancelling leaves the font and colour it started with
    // untouched.
    LOGFONTW chosen = font_;
    COLORREF colour = fontColour_;
    if (!context_.UI().ChooseFont(context_.Window(), chosen, colour))
        return;
    font_ = chosen;
    fontColour_ = colour;
    ShowFontSample(font_);
    ReportingFailures([this] {
        // Height and style are turned into the store's own form: a bold italic font of height -13
        // at 96 pixels per inch is stored as size 10 and style 3. The three writes run in order,
        // and a failure keeps the later ones from being made.
        WriteStoreValue(L"StartFontName", font_.lfFaceName);
        WriteStoreValue(L"StartFontSize",
                        std::to_wstring(FontPointSize(font_.lfHeight, ScreenPixelsPerInch())));
        WriteStoreValue(L"StartFontStyle", std::to_wstring(FontStyleFlags(font_)));
    });
}

// The font colour: also the colour the next font choice starts with.
void StartButtonPage::SpeedButton40Click() {
    // The swatch may still hold kButtonFace, whose top bit is set and which is therefore no plain
    // RGB value, so it goes through DisplayColour before the dialog starts with it.
    auto colour = static_cast<COLORREF>(DisplayColour(context_.Controls().Swatch(ctl::CAShape3)));
    if (!context_.UI().ChooseColour(context_.Window(), colour))
        return;
    fontColour_ = colour;
    context_.Controls().SetSwatch(ctl::CAShape3, static_cast<int>(colour));
    // Stored as a decimal number with red in the lowest byte: pure red is "255", pure blue
    // "16711680".
    ReportingFailures([&] { WriteStoreValue(L"StartFontColor", std::to_wstring(static_cast<int>(colour))); });
}

// The button colour, with the "Transparent" box beside it read only here.
void StartButtonPage::spSkinSpeedButton7Click() {
    auto colour = static_cast<COLORREF>(DisplayColour(colour_));
    if (!context_.UI().ChooseColour(context_.Window(), colour))
        return;
    // Read after the dialog was accepted, so a cancelled choice leaves the member alone. The box
    // has no handler of its own.
    textTransparent_ = context_.Controls().Checked(ctl::spSkinCheckRadioBox1);
    // colour_ must be set before the writes, which take the value from it.
    SetColour(static_cast<int>(colour));
    ReportingFailures([this] {
        WriteStoreValue(L"StartColor", std::to_wstring(colour_));
        WriteStoreValue(L"StartTextTrans", textTransparent_ ? L"1" : L"0");
    });
}

// The picture reaches the store only at the settings save.
void StartButtonPage::spSkinSpeedButton10Click() {
    // The field's present text is the file the dialog starts on, and a cancelled dialog leaves it
    // standing.
    if (auto chosen = ChooseImageFile(context_, context_.Controls().Text(ctl::Edit3)))
        context_.Controls().SetText(ctl::Edit3, *chosen);
}

void StartButtonPage::spSkinButton30Click() {
    // Nothing is written here, because caption, font and colours were stored when they were
    // changed.
    context_.Companion().SetStartBtn();
}

} // namespace lv
