#include "controls/AskUserDialog.h"

#include "controls/Balloon.h"
#include "controls/Bitmaps.h"
#include "controls/ButtonGlyphs.h"
#include "controls/CAImage.h"
#include "controls/DialogParts.h"
#include "controls/ErrorReporting.h"
#include "controls/ModalLoop.h"

#include <stdexcept>

namespace lv {

namespace {

constexpr DWORD kDialogStyle = WS_POPUP | WS_CAPTION | DS_MODALFRAME | WS_CLIPCHILDREN;

} // namespace

TAskUserDialog::TAskUserDialog(const std::wstring& caption, const std::wstring& message,
                               const std::wstring& first, const std::wstring& second,
                               const std::wstring& third) {
    // Owned by the window the user is working in, so that it stays in front of it.
    if (!CreateDialogWindow(kClassName, kDialogStyle, GetActiveWindow()))
        RequirePart(nullptr, "question", "window");
    Build(caption, message, first, second, third); // on failure the base takes the window away
}

void TAskUserDialog::Build(const std::wstring& caption, const std::wstring& message,
                           const std::wstring& first, const std::wstring& second, const std::wstring& third) {
    const QuestionDesign design;
    promptFont_ = MakePixelFont(L"Arial", 12, false);
    testFont_ = MakePixelFont(L"Arial", 13, true);
    buttonFont_ = MakePixelFont(L"Arial", 12, false);

    BalloonStyle balloon;
    balloon.xOffset = design.xOffset;
    balloon.yOffset = design.yOffset;
    balloon.stemOffset = 8;
    balloon.stemSize = design.stemSize;
    parts_ = CreateBalloonParts(Handle(), {"question", RECT{0, 0, 289, 132}, design.prompt, balloon,
                                           design.image, POINT{12, 64}, promptFont_.get(), testFont_.get()});

    yes_ = CreatePushButton(Handle(), kYesId, L"Yes", design.yes, true, buttonFont_.get());
    no_ = CreatePushButton(Handle(), kNoId, L"&No", design.no, false, buttonFont_.get());
    cancel_ = CreatePushButton(Handle(), kCancelId, L"Cancel", design.cancel, false, buttonFont_.get());
    RequirePart(yes_ && no_ && cancel_ ? yes_ : nullptr, "question", "buttons");
    ShowWindow(cancel_, SW_HIDE);
    SetButtonPicture(yes_, ButtonGlyphBitmap(ButtonGlyph::Yes));
    SetButtonPicture(no_, ButtonGlyphBitmap(ButtonGlyph::No));
    SetButtonPicture(cancel_, ButtonGlyphBitmap(ButtonGlyph::Cancel));
    SetWindowPos(parts_.panel, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    SendMessageW(Handle(), DM_SETDEFID, kYesId, 0);

    // 1-2: caption, and the message into the measuring label and the balloon.
    SetWindowTextW(Handle(), caption.c_str());
    SetWindowTextW(parts_.test, message.c_str());
    SetWindowTextW(parts_.prompt, message.c_str());
    const Extent text = MeasureLabel(parts_.test, testFont_.get(), message);
    const SIZE picture = BitmapSize(SkinMascot());
    // 3-11: the arithmetic.
    layout_ = LayOutQuestion(text,
                             picture.cx > 0 ? Extent{picture.cx, picture.cy}
                                            : Extent{design.image.width, design.image.height},
                             !third.empty(), design);
    SetWindowTextW(parts_.test, L"");

    SizeAndCentre(Handle(), layout_.client);
    PlaceControl(parts_.panel, Box{0, 0, layout_.client.width, layout_.client.height});
    PlaceControl(parts_.prompt, layout_.prompt);
    PlaceControl(parts_.image, layout_.image);

    SetWindowTextW(yes_, first.c_str());
    SetWindowTextW(no_, second.c_str());
    SetWindowTextW(cancel_, third.c_str());
    if (second == L"Cancel")
        SetButtonPicture(no_, ButtonPicture(cancel_));
    PlaceControl(yes_, layout_.yes);
    PlaceControl(no_, layout_.no);
    PlaceControl(cancel_, layout_.cancel);
    if (layout_.cancelShown)
        ShowWindow(cancel_, SW_SHOW);
}

int TAskUserDialog::ShowModal() {
    answer_ = 7;
    RunModal();
    return answer_;
}

void TAskUserDialog::Answer(int code) {
    answer_ = code;
    EndModal();
}

bool TAskUserDialog::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_COMMAND:
        if (HIWORD(wParam) != BN_CLICKED && lParam != 0)
            return false;
        switch (LOWORD(wParam)) {
        case kYesId:
            Answer(6);
            return true;
        case kNoId:
            Answer(7);
            return true;
        case kCancelId: // also Escape and closing: the hidden third button is not an answer
            Answer(IsWindowVisible(cancel_) ? 2 : 7);
            return true;
        default:
            return false;
        }
    case WM_ACTIVATE:
        if (LOWORD(wParam) != WA_INACTIVE) {
            if (auto* image = ControlWindow::From<TCAImage>(parts_.image))
                image->SetPicture(SkinMascot());
            ProcessPendingMessages(Handle());
        }
        return false;
    case WM_GETMINMAXINFO: {
        auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
        info->ptMinTrackSize = POINT{450, 400};
        return true;
    }
    case WM_PRINTCLIENT: // what shows through the balloon's corners and around the picture
        if (parts_.panel)
            SendMessageW(parts_.panel, WM_PRINTCLIENT, wParam, lParam);
        return true;
    case WM_CTLCOLORSTATIC:
        return false;
    default:
        return false;
    }
}

int AskUserWithDialog(const std::wstring& caption, const std::wstring& message, const std::wstring& first,
                      const std::wstring& second, const std::wstring& third) {
    try {
        TAskUserDialog dialog(caption, message, first, second, third);
        return dialog.ShowModal();
    } catch (...) {
        ReportError(std::current_exception());
        return 7;
    }
}

} // namespace lv
