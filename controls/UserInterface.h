// Everything the program asks or tells the user, and the modal dialogs through which the
// user picks a colour, a font, a picture file or another file to open. The program answers through its real
// dialogs; tests plug in an implementation that answers without a window, so that handlers can be driven
// in-process.
#pragma once

#include "controls/OpenFileDialog.h"
#include "controls/picture/PictureRequest.h"

#include <windows.h>

#include <string>

namespace lv {

// Answer codes of the question dialog.
constexpr int kAnswerFirst = 6;  // "Yes"
constexpr int kAnswerSecond = 7; // "No"; also the answer when the dialog cannot be shown
constexpr int kAnswerThird = 2;  // "Cancel"

class UserInterface {
public:
    virtual ~UserInterface() = default;

    // One to three buttons; third empty for none. Returns 6, 7 or 2.
    virtual int AskUser(const std::wstring& caption, const std::wstring& message, const std::wstring& first,
                        const std::wstring& second, const std::wstring& third) = 0;
    // Shows the message modally; returns when "OK" is pressed.
    virtual void ShowAlert(const std::wstring& caption, const std::wstring& message) = 0;
    // The colour dialog; false when cancelled, colour unchanged then.
    virtual bool ChooseColour(HWND owner, COLORREF& colour) = 0;
    // The font dialog with colour; false when cancelled, both unchanged then.
    virtual bool ChooseFont(HWND owner, LOGFONTW& font, COLORREF& colour) = 0;
    // The picture dialog with the request's properties; false when cancelled. On
    // acceptance the request holds the file chosen and the result list of marked tiles.
    virtual bool ChoosePicture(HWND owner, PictureRequest& request) = 0;
    // The file-open dialog (the save dialog for a request for saving) with the request's
    // properties; false when cancelled. On acceptance the request holds the file chosen.
    // The background file is deleted either way.
    virtual bool ChooseOpenFile(HWND owner, OpenFileRequest& request) = 0;
};

// AskUser with "Yes", "No" and no third button; true on "Yes".
bool AskYesNo(UserInterface& ui, const std::wstring& caption, const std::wstring& message);

} // namespace lv
