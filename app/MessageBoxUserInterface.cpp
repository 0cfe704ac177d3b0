/*
 * Puts the program's questions, alerts and colour and font choices to the user through the
 * standard Windows dialogs. The two choosers change the caller's values only after OK, and
 * AskYesNo goes through the interface, so it works with other implementations too.
 */
#include "app/MessageBoxUserInterface.h"

#include <commdlg.h>

#include <string>

namespace lv {

namespace {

// The program's texts use "\r" alone as a line break; the message box wants "\r\n".
std::wstring WithLineBreaks(const std::wstring& text) {
    std::wstring out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        out += text[i];
        // A pair already there stays as it is; "a\rb" becomes "a\r\nb", and a final "\r" gets its
        // "\n" too.
        if (text[i] == L'\r' && (i + 1 == text.size() || text[i + 1] != L'\n'))
            out += L'\n';
    }
    return out;
}

} // namespace

// The box brings its own Yes and No buttons, so the first two labels go unused; a non-empty third
// one adds Cancel.
int MessageBoxUserInterface::AskUser(const std::wstring& caption, const std::wstring& message,
                                     const std::wstring&, const std::wstring&, const std::wstring& third) {
    UINT type = (third.empty() ? MB_YESNO : MB_YESNOCANCEL) | MB_ICONQUESTION | MB_TASKMODAL;
    int answer = MessageBoxW(owner_, WithLineBreaks(message).c_str(), caption.c_str(), type);
    switch (answer) {
    case IDYES:
        return kAnswerFirst;
    case IDCANCEL:
        return kAnswerThird;
    // No, and also the 0 of a box that could not be shown, so a failure does not count as a yes.
    default:
        return kAnswerSecond;
    }
}

void MessageBoxUserInterface::ShowAlert(const std::wstring& caption, const std::wstring& message) {
    MessageBoxW(owner_, WithLineBreaks(message).c_str(), caption.c_str(),
                MB_OK | MB_ICONWARNING | MB_TASKMODAL);
}

bool MessageBoxUserInterface::ChooseColour(HWND owner, COLORREF& colour) {
    // Static, so custom colours mixed in one call are offered again in the next.
    static COLORREF custom[16] = {};
    CHOOSECOLORW cc{};
    cc.lStructSize = sizeof cc;
    cc.hwndOwner = owner;
    cc.rgbResult = colour;
    cc.lpCustColors = custom;
    cc.Flags = CC_RGBINIT | CC_FULLOPEN;
    if (!::ChooseColorW(&cc))
        return false;
    colour = cc.rgbResult;
    return true;
}

bool MessageBoxUserInterface::ChooseFont(HWND owner, LOGFONTW& font, COLORREF& colour) {
    // The dialog writes into the structure it is given; the copy keeps the caller's font unchanged
    // on Cancel.
    LOGFONTW chosen = font;
    CHOOSEFONTW cf{};
    cf.lStructSize = sizeof cf;
    cf.hwndOwner = owner;
    cf.lpLogFont = &chosen;
    cf.rgbColors = colour;
    cf.Flags = CF_SCREENFONTS | CF_EFFECTS | CF_INITTOLOGFONTSTRUCT;
    if (!::ChooseFontW(&cf))
        return false;
    font = chosen;
    colour = cf.rgbColors;
    return true;
}

bool AskYesNo(UserInterface& ui, const std::wstring& caption, const std::wstring& message) {
    return ui.AskUser(caption, message, L"Yes", L"No", L"") == kAnswerFirst;
}

} // namespace lv
