// The eight icon pages (1 to 8): an owner-drawn list of items, a banner and the four
// buttons shared by every icon page. The Desktop Animation page adds the animation speed
// slider, the Default System Icons page the path of the selected icon; both carry the
// notice shown when they are skipped for a faster start.
#include "base/ControlIds.h"
#include "app/IconPageFrame.h"
#include "app/MainForm.h"
#include "catalogue/IconRowDrawing.h"

namespace lv {

namespace {

// Adjacent literals are joined without a separator, so each piece but the last ends with its own
// space; the same holds for the next notice.
constexpr wchar_t kSlowPageNoticeAnimation[] =
    L"The \"Desktop Animation\" page has been disabled in order to increase Lumivista load time. To display "
    L"this feature again, select the \"Inteface\" page and deselect the \"Reduce Lumivista Capabilities\" "
    L"checkbox.";
constexpr wchar_t kSlowPageNoticeSystemIcons[] =
    L"The \"Default System Icons\" page has been disabled in order to increase Lumivista load time. To "
    L"display this feature again, select the \"Inteface\" page and deselect the \"Reduce Lumivista "
    L"Capabilities\" checkbox.";

} // namespace

// The layout every page with an item list shares (pages 1 to 10).
void CreateIconPageFrame(ControlSet& controls, HWND page, int number, ControlKind listKind, HFONT font) {
    using ctl::IconPageControl;
    using ctl::IconPageRole;
    // The ids are computed from number and role, so one table serves every page. The buttons are
    // 25 high and 28 apart (316, 344, 372, 400), which leaves a gap of 3. Only Undo depends on the
    // page: number 8 shows it, 9 and 10 hide it. Designated initializers must keep the order in
    // which ControlSpec declares its fields.
    const ControlSpec specs[] = {
        {.id = IconPageControl(number, IconPageRole::List),
         .kind = listKind,
         .x = 12,
         .y = 10,
         .w = 277,
         .h = 418},
        {.id = IconPageControl(number, IconPageRole::Banner),
         .kind = ControlKind::Picture,
         .x = 320,
         .y = 16,
         .w = 133,
         .h = 53},
        {.id = IconPageControl(number, IconPageRole::Change),
         .kind = ControlKind::Button,
         .caption = L"Change Icon",
         .x = 316,
         .y = 316,
         .w = 140,
         .h = 25},
        {.id = IconPageControl(number, IconPageRole::Extract),
         .kind = ControlKind::Button,
         .caption = L"Extract Icon",
         .x = 316,
         .y = 344,
         .w = 140,
         .h = 25},
        {.id = IconPageControl(number, IconPageRole::Restore),
         .kind = ControlKind::Button,
         .caption = L"Restore Default",
         .x = 316,
         .y = 372,
         .w = 140,
         .h = 25},
        {.id = IconPageControl(number, IconPageRole::Undo),
         .kind = ControlKind::Button,
         .caption = L"&Undo",
         .x = 316,
         .y = 400,
         .w = 140,
         .h = 25,
         .hidden = number >= 9},
    };
    controls.CreateAll(page, specs, font);
}

// Makes the shared frame for pages 1 to 8, wires the buttons, then adds the extra controls of
// pages 7 and 8. The page windows and font_ must exist beforehand, since they are handed to each
// control made here.
void TMainForm::CreateIconPages() {
    using ctl::IconPageControl;
    using ctl::IconPageRole;
    HFONT font = font_.get();
    for (int number = 1; number <= 8; ++number)
        CreateIconPageFrame(controls_, Page(number), number, ControlKind::IconList, font);
    // Goes on to 10, past the loop above, because the two browsing pages number their buttons in
    // the same way. The handlers get no page number: those that act on an icon ask CurrentPage()
    // at the click, so the same four serve every page.
    for (int number = 1; number <= 10; ++number) {
        controls_.OnChange(IconPageControl(number, IconPageRole::Change), [this] { ChangeIconClick(); });
        controls_.OnChange(IconPageControl(number, IconPageRole::Extract), [this] { ExtractIconClick(); });
        controls_.OnChange(IconPageControl(number, IconPageRole::Restore), [this] { RestoreDefaultClick(); });
        controls_.OnChange(IconPageControl(number, IconPageRole::Undo), [this] { UndoClick(); });
    }

    // Label and slider share the centre line of the buttons at x 386: 316 + 140 / 2 and 312 + 148
    // / 2. The notice runs from x 111 to 373 and so lies across the list, which ends at 289; that
    // is why it starts hidden.
    const ControlSpec animation[] = {
        {.id = ctl::AnimationSpeedLabel,
         .kind = ControlKind::Label,
         .caption = L"Animation Speed:",
         .x = 316,
         .y = 90,
         .w = 140,
         .h = 16},
        {.id = ctl::spSkinSlider1,
         .kind = ControlKind::Slider,
         .x = 312,
         .y = 108,
         .w = 148,
         .h = 30,
         .minValue = 0,
         .maxValue = 100},
        {.id = ctl::AnimationNotice,
         .kind = ControlKind::WrapLabel,
         .caption = kSlowPageNoticeAnimation,
         .x = 111,
         .y = 204,
         .w = 262,
         .h = 59,
         .hidden = true},
    };
    controls_.CreateAll(Page(7), animation, font);
    controls_.OnChange(ctl::spSkinSlider1, [this] { spSkinSlider1Change(); });

    // The path label is created without a caption and gets its text when a row is clicked.
    const ControlSpec systemIcons[] = {
        {.id = ctl::SystemIconPathLabel, .kind = ControlKind::Label, .x = 12, .y = 424, .w = 445, .h = 16},
        {.id = ctl::SystemIconsNotice,
         .kind = ControlKind::WrapLabel,
         .caption = kSlowPageNoticeSystemIcons,
         .x = 111,
         .y = 204,
         .w = 262,
         .h = 59,
         .hidden = true},
    };
    controls_.CreateAll(Page(8), systemIcons, font);
    controls_.OnChange(ctl::spSkinListBox9, [this] { spSkinListBox9ListBoxClick(); });
}

// Extracting an icon comes with the icon editor.
void TMainForm::ExtractIconClick() {}
// The animation speed is handed to the companion library with the tray feature.
void TMainForm::spSkinSlider1Change() {}
// Shows the path that belongs to the clicked row; without a catalogue there is nothing to look up.
void TMainForm::spSkinListBox9ListBoxClick() {
    if (!Catalogue())
        return;
    // With no selection this is LB_ERR, -1, and SystemIconsPathLabel receives that value.
    int row = static_cast<int>(SendMessageW(controls_.Get(ctl::spSkinListBox9), LB_GETCURSEL, 0, 0));
    // An empty result leaves the label with the text it had before.
    if (std::optional<std::wstring> path = SystemIconsPathLabel(*Catalogue(), row))
        controls_.SetText(ctl::SystemIconPathLabel, *path);
}

} // namespace lv
