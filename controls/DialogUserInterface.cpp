/*
 * Answers the program's requests for input by opening modal dialogs and turning their results into
 * return values. Questions, alerts, pictures and files are forwarded unchanged, while colour and
 * font requests first fill in the system's structures. For these two, the caller's values are the
 * starting choice and are overwritten only when the dialog reports success.
 */
#include "controls/DialogUserInterface.h"

#include "controls/AlertDialog.h"
#include "controls/AskUserDialog.h"
#include "controls/CommonDialogs.h"
#include "controls/picture/PictureDialog.h"

namespace lv {

int DialogUserInterface::AskUser(const std::wstring& caption, const std::wstring& message,
                                 const std::wstring& first, const std::wstring& second,
                                 const std::wstring& third) {
    return AskUserWithDialog(caption, message, first, second, third);
}

void DialogUserInterface::ShowAlert(const std::wstring& caption, const std::wstring& message) {
    ShowAlertWithDialog(caption, message);
}

namespace {

// The colour dialog carries the program's own title.
UINT_PTR CALLBACK TitleColourDialog(HWND dialog, UINT message, WPARAM, LPARAM) {
    // CHOOSECOLORW has no field for a title, so it is set once the dialog window exists. Returning
    // 0 leaves each message to the dialog's own handling.
    if (message == WM_INITDIALOG)
        SetWindowTextW(dialog, L"Set color");
    return 0;
}

} // namespace

bool DialogUserInterface::ChooseColour(HWND owner, COLORREF& colour) {
    // The sixteen custom colours live as long as the program, as the dialog expects.
    static COLORREF custom[16] = {};
    CHOOSECOLORW choose{};
    choose.lStructSize = sizeof(choose);
    choose.hwndOwner = owner;
    choose.rgbResult = colour;
    choose.lpCustColors = custom;
    // CC_RGBINIT makes rgbResult the starting colour, and without CC_ENABLEHOOK the hook would be
    // ignored.
    choose.Flags = CC_RGBINIT | CC_FULLOPEN | CC_ENABLEHOOK;
    choose.lpfnHook = TitleColourDialog;
    if (!ShowChooseColorDialog(choose))
        return false;
    colour = choose.rgbResult;
    return true;
}

bool DialogUserInterface::ChooseFont(HWND owner, LOGFONTW& font, COLORREF& colour) {
    // The dialog writes into this copy, so the caller's font stays as it was if nothing is chosen.
    LOGFONTW chosen = font;
    CHOOSEFONTW choose{};
    choose.lStructSize = sizeof(choose);
    choose.hwndOwner = owner;
    choose.lpLogFont = &chosen;
    choose.rgbColors = colour;
    // CF_INITTOLOGFONTSTRUCT starts the dialog on the current font. CF_EFFECTS is what brings in
    // the colour choice, so rgbColors depends on it.
    choose.Flags = CF_SCREENFONTS | CF_EFFECTS | CF_INITTOLOGFONTSTRUCT;
    if (!ShowChooseFontDialog(choose))
        return false;
    font = chosen;
    colour = choose.rgbColors;
    return true;
}

bool DialogUserInterface::ChoosePicture(HWND owner, PictureRequest& request) {
    return TOpenPictureDialog::Execute(owner, request);
}

bool DialogUserInterface::ChooseOpenFile(HWND owner, OpenFileRequest& request) {
    return ShowOpenFileDialog(owner, request);
}

} // namespace lv
