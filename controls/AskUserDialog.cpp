#include "controls/AskUserDialog.h"

#include "controls/Balloon.h"
#include "controls/Bitmaps.h"
#include "controls/ButtonGlyphs.h"
#include "controls/CAImage.h"
#include "controls/DialogParts.h"
#include "controls/EPanel.h"
#include "controls/ErrorReporting.h"
#include "controls/ModalLoop.h"

#include <stdexcept>

namespace lv {

namespace {

constexpr DWORD kDialogStyle = WS_POPUP | WS_CAPTION | DS_MODALFRAME | WS_CLIPCHILDREN;

void Require(HWND hwnd, const char* what) {
    if (!hwnd)
        throw std::runtime_error(std::string("Cannot create the question dialog's ") + what);
}

ImageStyle PictureStyle() {
    ImageStyle style;
    style.shape = ShapeKind::caClear;
    style.placement.transparent = true;
    style.autoSize = true;
    return style;
}

} // namespace

TAskUserDialog::TAskUserDialog(const std::wstring& caption, const std::wstring& message,
                               const std::wstring& first, const std::wstring& second,
                               const std::wstring& third) {
    // Owned by the window the user is working in, so that it stays in front of it.
    hwnd_ = CreateClassDialog(kClassName, kDialogStyle, GetActiveWindow(), DialogProc,
                              reinterpret_cast<LPARAM>(this));
    Require(hwnd_, "window");
    try {
        Build(caption, message, first, second, third);
    } catch (...) {
        DestroyWindow(hwnd_);
        throw;
    }
}

TAskUserDialog::~TAskUserDialog() {
    if (hwnd_ && IsWindow(hwnd_))
        DestroyWindow(hwnd_);
}

void TAskUserDialog::Build(const std::wstring& caption, const std::wstring& message,
                           const std::wstring& first, const std::wstring& second, const std::wstring& third) {
    const QuestionDesign design;
    promptFont_ = MakePixelFont(L"Arial", 12, false);
    testFont_ = MakePixelFont(L"Arial", 13, true);
    buttonFont_ = MakePixelFont(L"Arial", 12, false);

    // The background panel lies under every other control and shows the shared tile.
    EPanelOptions panelOptions;
    panelOptions.backImage = &SharedBackground();
    panel_ = TEPanel::Create(hwnd_, kPanelId, RECT{0, 0, 289, 132}, std::move(panelOptions));
    Require(panel_, "panel");

    BalloonStyle balloon;
    balloon.xOffset = design.xOffset;
    balloon.yOffset = design.yOffset;
    balloon.stemOffset = 8;
    balloon.stemSize = design.stemSize;
    prompt_ = TBalloon::Create(hwnd_, kPromptId, ToRect(design.prompt), balloon);
    Require(prompt_, "balloon");
    SendMessageW(prompt_, WM_SETFONT, reinterpret_cast<WPARAM>(promptFont_.get()), FALSE);

    image_ = TCAImage::Create(hwnd_, kImageId, ToRect(design.image), PictureStyle());
    Require(image_, "picture");
    if (auto* image = ControlWindow::From<TCAImage>(image_))
        image->SetPicture(SkinMascot());

    test_ = CreateWindowExW(0, L"STATIC", L"", WS_CHILD | SS_LEFT | SS_NOPREFIX, 12, 64, 0, 0, hwnd_,
                            reinterpret_cast<HMENU>(static_cast<INT_PTR>(kTestId)), GetModuleHandleW(nullptr),
                            nullptr);
    Require(test_, "measuring label");
    SendMessageW(test_, WM_SETFONT, reinterpret_cast<WPARAM>(testFont_.get()), FALSE);

    yes_ = CreatePushButton(hwnd_, kYesId, L"Yes", design.yes, true, buttonFont_.get());
    no_ = CreatePushButton(hwnd_, kNoId, L"&No", design.no, false, buttonFont_.get());
    cancel_ = CreatePushButton(hwnd_, kCancelId, L"Cancel", design.cancel, false, buttonFont_.get());
    Require(yes_ && no_ && cancel_ ? yes_ : nullptr, "buttons");
    ShowWindow(cancel_, SW_HIDE);
    SetButtonPicture(yes_, ButtonGlyphBitmap(ButtonGlyph::Yes));
    SetButtonPicture(no_, ButtonGlyphBitmap(ButtonGlyph::No));
    SetButtonPicture(cancel_, ButtonGlyphBitmap(ButtonGlyph::Cancel));
    SetWindowPos(panel_, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    SendMessageW(hwnd_, DM_SETDEFID, kYesId, 0);

    // 1-2: caption, and the message into the measuring label and the balloon.
    SetWindowTextW(hwnd_, caption.c_str());
    SetWindowTextW(test_, message.c_str());
    SetWindowTextW(prompt_, message.c_str());
    const Extent text = MeasureLabel(test_, testFont_.get(), message);
    const SIZE picture = BitmapSize(SkinMascot());
    // 3-11: the arithmetic.
    layout_ = LayOutQuestion(text,
                             picture.cx > 0 ? Extent{picture.cx, picture.cy}
                                            : Extent{design.image.width, design.image.height},
                             !third.empty(), design);
    SetWindowTextW(test_, L"");

    SizeAndCentre(hwnd_, layout_.client);
    PlaceControl(panel_, Box{0, 0, layout_.client.width, layout_.client.height});
    PlaceControl(prompt_, layout_.prompt);
    PlaceControl(image_, layout_.image);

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
    done_ = false;
    {
        ArrowPointer pointer;
        RunModal(hwnd_, done_);
    }
    return answer_;
}

void TAskUserDialog::Answer(int code) {
    answer_ = code;
    done_ = true;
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
            if (auto* image = ControlWindow::From<TCAImage>(image_))
                image->SetPicture(SkinMascot());
            ProcessPendingMessages(hwnd_);
        }
        return false;
    case WM_GETMINMAXINFO: {
        auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
        info->ptMinTrackSize = POINT{450, 400};
        return true;
    }
    case WM_PRINTCLIENT: // what shows through the balloon's corners and around the picture
        if (panel_)
            SendMessageW(panel_, WM_PRINTCLIENT, wParam, lParam);
        return true;
    case WM_CTLCOLORSTATIC:
        return false;
    default:
        return false;
    }
}

INT_PTR CALLBACK TAskUserDialog::DialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        SetWindowLongPtrW(hwnd, DWLP_USER, lParam);
        return FALSE;
    }
    auto* self = reinterpret_cast<TAskUserDialog*>(GetWindowLongPtrW(hwnd, DWLP_USER));
    if (!self)
        return FALSE;
    return self->HandleMessage(message, wParam, lParam) ? TRUE : FALSE;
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
