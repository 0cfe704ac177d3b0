// The "Start Button" page (page 15): caption, font, colours and picture of the Start
// button, or hiding it. The companion library draws the button from the stored values.
#pragma once

#include "base/Handles.h"
#include "editing/PageContext.h"

#include <string>

namespace lv {

class StartButtonPage {
public:
    explicit StartButtonPage(PageContext& context) : context_(context) {}
    void Create(HWND panel, HFONT font);

    // The font sample's background takes the field colour of the skin (with the plain look
    // the window colour).
    void TakeFieldColourForFontSample();
    // Windows 10 and 11 have no Start button the companion library can change: the page
    // says so and its controls are disabled (the stored choices stay as they are).
    inline static constexpr wchar_t kNotPossibleNote[] =
        L"Windows 10 and 11 do not let Lumivista change the Start button: these options are for older "
        L"versions of Windows.";
    void DisableWhereNotPossible();
    // The Start button caption into its field (the field's action runs when the text
    // changes).
    void ShowCaption();

    void CheckBox11Click();
    void CheckBox12Click();
    void Edit2Change();
    void spSkinSpeedButton6Click();
    void SpeedButton40Click();
    void spSkinSpeedButton7Click();
    void spSkinSpeedButton10Click();
    void spSkinButton30Click();

private:
    // The button colour and its swatch.
    void SetColour(int colour);
    // The "ABC" sample in that font.
    void ShowFontSample(const LOGFONTW& font);
    static LOGFONTW FirstFontOfTheDialog();

    PageContext& context_;
    // The font dialog starts with "MS Sans Serif" and keeps the last choice for the run,
    // together with its font colour.
    LOGFONTW font_ = FirstFontOfTheDialog();
    COLORREF fontColour_ = 0;
    UniqueFont sampleFont_;
    std::wstring caption_ = L"Start";           // StartCaption
    int colour_ = static_cast<int>(0x8000000F); // StartColor: the button face
    bool textTransparent_ = false;              // StartTextTrans
    bool use_ = false;                          // StartUse: "Change Start Button"
    bool hide_ = false;                         // StartHide: "Hide Start button"
};

} // namespace lv
