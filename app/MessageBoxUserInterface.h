// Stand-in for the program's own question, alert, colour and font dialogs: the system's
// message box and common dialogs. To be replaced by the real dialogs (TAskUserDialog,
// TAlertDialog) when they are part of the program.
#pragma once

#include "controls/UserInterface.h"

namespace lv {

class MessageBoxUserInterface : public UserInterface {
public:
    // owner: the window the dialogs are modal to (may be null and set later).
    explicit MessageBoxUserInterface(HWND owner = nullptr) : owner_(owner) {}
    void SetOwner(HWND owner) { owner_ = owner; }

    int AskUser(const std::wstring& caption, const std::wstring& message, const std::wstring& first,
                const std::wstring& second, const std::wstring& third) override;
    void ShowAlert(const std::wstring& caption, const std::wstring& message) override;
    bool ChooseColour(HWND owner, COLORREF& colour) override;
    bool ChooseFont(HWND owner, LOGFONTW& font, COLORREF& colour) override;

private:
    HWND owner_;
};

} // namespace lv
