// TAlertDialog: the message dialog with its one "OK" button. The program keeps one from
// start to end, made with its first message, and reuses it for every message; a message
// while it is already on screen goes to the system's plain message box instead.
#pragma once

#include "base/Handles.h"
#include "controls/DialogParts.h"
#include "controls/DialogSizing.h"
#include "controls/ModalDialog.h"

#include <string>

namespace lv {

class TAlertDialog : public ModalDialog {
public:
    static constexpr const wchar_t* kClassName = L"TAlertDialog";
    static constexpr int kPanelId = kBalloonPanelId, kPromptId = kBalloonPromptId, kImageId = kBalloonImageId,
                         kTestId = kBalloonTestId, kOkId = 1;

    // Builds the hidden dialog at its design size. Throws std::runtime_error on failure.
    TAlertDialog();
    TAlertDialog(const TAlertDialog&) = delete;
    TAlertDialog& operator=(const TAlertDialog&) = delete;

    // Sizes the dialog to the message and shows it modally until "OK".
    void Show(const std::wstring& caption, const std::wstring& message);

    const AlertLayout& Layout() const { return layout_; }

private:
    bool HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void Build();
    void FitTo(const std::wstring& caption, const std::wstring& message);

    BalloonParts parts_;
    HWND ok_ = nullptr;
    UniqueFont promptFont_, testFont_, buttonFont_;
    AlertLayout layout_;
};

// The program's alert dialog, kept from CreateAlertDialog (at start) to DestroyAlertDialog
// (at the end); its window is made with the first message. Creating again starts it anew.
void CreateAlertDialog();
void DestroyAlertDialog();
// Its window; null when there is none (yet).
HWND AlertDialogWindow();

// The message through the program's alert dialog (a temporary one when the program keeps
// none; the plain message box when it is on screen already or fails).
void ShowAlertWithDialog(const std::wstring& caption, const std::wstring& message);

} // namespace lv
