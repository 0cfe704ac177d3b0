// The program's real way of asking and telling: its own question and alert dialogs, and
// the system's colour, font and file-open dialogs, and its picture dialog.
#pragma once

#include "controls/UserInterface.h"

namespace lv {

class DialogUserInterface : public UserInterface {
public:
    int AskUser(const std::wstring& caption, const std::wstring& message, const std::wstring& first,
                const std::wstring& second, const std::wstring& third) override;
    void ShowAlert(const std::wstring& caption, const std::wstring& message) override;
    bool ChooseColour(HWND owner, COLORREF& colour) override;
    bool ChooseFont(HWND owner, LOGFONTW& font, COLORREF& colour) override;
    bool ChoosePicture(HWND owner, PictureRequest& request) override;
    bool ChooseOpenFile(HWND owner, OpenFileRequest& request) override;
};

} // namespace lv
