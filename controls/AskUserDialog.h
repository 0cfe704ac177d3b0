// TAskUserDialog: the question dialog. The message stands in a balloon pointing at the
// skin's mascot; one to three answer buttons below. Built for one question, sized to the
// message, shown modally and destroyed.
#pragma once

#include "base/Handles.h"
#include "controls/DialogParts.h"
#include "controls/DialogSizing.h"
#include "controls/ModalDialog.h"

#include <string>

namespace lv {

class TAskUserDialog : public ModalDialog {
public:
    static constexpr const wchar_t* kClassName = L"TAskUserDialog";
    // Ids of the controls: the buttons' ids are their answer codes.
    static constexpr int kPanelId = kBalloonPanelId, kPromptId = kBalloonPromptId, kImageId = kBalloonImageId,
                         kTestId = kBalloonTestId;
    static constexpr int kYesId = 6, kNoId = 7, kCancelId = 2;

    // Builds the dialog hidden, laid out for the message (steps of the question's sizing).
    // Throws std::runtime_error when a window cannot be made.
    TAskUserDialog(const std::wstring& caption, const std::wstring& message, const std::wstring& first,
                   const std::wstring& second, const std::wstring& third);
    TAskUserDialog(const TAskUserDialog&) = delete;
    TAskUserDialog& operator=(const TAskUserDialog&) = delete;

    // Shows the dialog modally with the normal pointer; returns 6, 7 or 2.
    int ShowModal();

    const QuestionLayout& Layout() const { return layout_; }

private:
    bool HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void Build(const std::wstring& caption, const std::wstring& message, const std::wstring& first,
               const std::wstring& second, const std::wstring& third);
    void Answer(int code);

    BalloonParts parts_;
    HWND yes_ = nullptr, no_ = nullptr, cancel_ = nullptr;
    UniqueFont promptFont_, testFont_, buttonFont_;
    QuestionLayout layout_;
    int answer_ = 7;
};

// The question: steps of building, sizing and showing; 7 when that fails (the failure is
// reported to the user first).
int AskUserWithDialog(const std::wstring& caption, const std::wstring& message, const std::wstring& first,
                      const std::wstring& second, const std::wstring& third);

} // namespace lv
