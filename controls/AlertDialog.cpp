#include "controls/AlertDialog.h"

#include "controls/Balloon.h"
#include "controls/Bitmaps.h"
#include "controls/ButtonGlyphs.h"
#include "controls/CAImage.h"
#include "controls/DialogParts.h"
#include "controls/EPanel.h"
#include "controls/ModalLoop.h"

#include <memory>
#include <stdexcept>

namespace lv {

namespace {

constexpr DWORD kDialogStyle = WS_POPUP | WS_CAPTION | DS_MODALFRAME | WS_CLIPCHILDREN;

std::unique_ptr<TAlertDialog>& ProgramAlert() {
    static std::unique_ptr<TAlertDialog> alert;
    return alert;
}

void Require(HWND hwnd, const char* what) {
    if (!hwnd)
        throw std::runtime_error(std::string("Cannot create the alert dialog's ") + what);
}

void PlainMessageBox(const std::wstring& caption, const std::wstring& message) {
    MessageBoxW(GetActiveWindow(), message.c_str(), caption.c_str(), MB_OK);
}

} // namespace

TAlertDialog::TAlertDialog() {
    // Made once at start, before there is a window to belong to; the modal loop keeps the
    // program's other windows disabled while it shows.
    hwnd_ = CreateClassDialog(kClassName, kDialogStyle, nullptr, DialogProc, reinterpret_cast<LPARAM>(this));
    Require(hwnd_, "window");
    try {
        Build();
    } catch (...) {
        DestroyWindow(hwnd_);
        throw;
    }
}

TAlertDialog::~TAlertDialog() {
    if (hwnd_ && IsWindow(hwnd_))
        DestroyWindow(hwnd_);
}

void TAlertDialog::Build() {
    const AlertDesign design;
    promptFont_ = MakePixelFont(L"MS Sans Serif", 11, false);
    testFont_ = MakePixelFont(L"MS Sans Serif", 11, false);
    buttonFont_ = MakePixelFont(L"MS Sans Serif", 11, false);

    EPanelOptions panelOptions;
    panelOptions.backImage = &SharedBackground();
    panel_ = TEPanel::Create(hwnd_, kPanelId, RECT{0, 0, 273, 167}, std::move(panelOptions));
    Require(panel_, "panel");

    BalloonStyle balloon;
    balloon.cornerSize = 14;
    balloon.xOffset = design.xOffset;
    balloon.yOffset = design.yOffset;
    balloon.stemOffset = 8;
    balloon.stemSize = design.stemSize;
    prompt_ = TBalloon::Create(hwnd_, kPromptId, ToRect(design.prompt), balloon);
    Require(prompt_, "balloon");
    SendMessageW(prompt_, WM_SETFONT, reinterpret_cast<WPARAM>(promptFont_.get()), FALSE);

    ImageStyle picture;
    picture.shape = ShapeKind::caClear;
    picture.placement.transparent = true;
    picture.autoSize = true;
    image_ = TCAImage::Create(hwnd_, kImageId, ToRect(design.image), picture);
    Require(image_, "picture");
    if (auto* image = ControlWindow::From<TCAImage>(image_))
        image->SetPicture(SkinMascot());

    test_ = CreateWindowExW(0, L"STATIC", L"", WS_CHILD | SS_LEFT | SS_NOPREFIX, 8, 64, 0, 0, hwnd_,
                            reinterpret_cast<HMENU>(static_cast<INT_PTR>(kTestId)), GetModuleHandleW(nullptr),
                            nullptr);
    Require(test_, "measuring label");
    SendMessageW(test_, WM_SETFONT, reinterpret_cast<WPARAM>(testFont_.get()), FALSE);

    ok_ = CreatePushButton(hwnd_, kOkId, L"OK", design.ok, true, buttonFont_.get());
    Require(ok_, "button");
    SetButtonPicture(ok_, ButtonGlyphBitmap(ButtonGlyph::Ok));
    SetWindowPos(panel_, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    SendMessageW(hwnd_, DM_SETDEFID, kOkId, 0);
    SizeAndCentre(hwnd_, Extent{273, 167});
}

void TAlertDialog::FitTo(const std::wstring& caption, const std::wstring& message) {
    const AlertDesign design;
    SetWindowTextW(hwnd_, caption.c_str());
    SetWindowTextW(test_, message.c_str());
    SetWindowTextW(prompt_, message.c_str());
    const Extent text = MeasureLabel(test_, testFont_.get(), message);
    const SIZE picture = BitmapSize(SkinMascot());
    layout_ = LayOutAlert(text,
                          picture.cx > 0 ? Extent{picture.cx, picture.cy}
                                         : Extent{design.image.width, design.image.height},
                          design);
    SetWindowTextW(test_, L"");
    SizeAndCentre(hwnd_, layout_.client);
    PlaceControl(panel_, Box{0, 0, layout_.client.width, layout_.client.height});
    PlaceControl(prompt_, layout_.prompt);
    PlaceControl(image_, layout_.image);
    PlaceControl(ok_, layout_.ok);
}

void TAlertDialog::Show(const std::wstring& caption, const std::wstring& message) {
    FitTo(caption, message);
    done_ = false;
    SetFocus(ok_);
    ArrowPointer pointer;
    RunModal(hwnd_, done_);
}

bool TAlertDialog::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_COMMAND:
        if (HIWORD(wParam) != BN_CLICKED && lParam != 0)
            return false;
        if (LOWORD(wParam) == kOkId || LOWORD(wParam) == IDCANCEL) { // Escape and closing mean "OK" too
            done_ = true;
            return true;
        }
        return false;
    case WM_SHOWWINDOW:
        if (wParam) {
            MessageBeep(MB_ICONEXCLAMATION);
            if (auto* image = ControlWindow::From<TCAImage>(image_))
                image->SetPicture(SkinMascot());
        }
        return false;
    case WM_PRINTCLIENT:
        if (panel_)
            SendMessageW(panel_, WM_PRINTCLIENT, wParam, lParam);
        return true;
    default:
        return false;
    }
}

INT_PTR CALLBACK TAlertDialog::DialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        SetWindowLongPtrW(hwnd, DWLP_USER, lParam);
        return FALSE;
    }
    auto* self = reinterpret_cast<TAlertDialog*>(GetWindowLongPtrW(hwnd, DWLP_USER));
    if (!self)
        return FALSE;
    return self->HandleMessage(message, wParam, lParam) ? TRUE : FALSE;
}

void CreateAlertDialog() {
    try {
        ProgramAlert() = std::make_unique<TAlertDialog>();
    } catch (const std::exception&) {
        ProgramAlert().reset(); // messages then use a temporary dialog each
    }
}

void DestroyAlertDialog() {
    ProgramAlert().reset();
}

HWND AlertDialogWindow() {
    return ProgramAlert() ? ProgramAlert()->Handle() : nullptr;
}

void ShowAlertWithDialog(const std::wstring& caption, const std::wstring& message) {
    try {
        std::unique_ptr<TAlertDialog> temporary;
        TAlertDialog* dialog = ProgramAlert().get();
        if (!dialog || !IsWindow(dialog->Handle())) {
            temporary = std::make_unique<TAlertDialog>();
            dialog = temporary.get();
        }
        if (IsWindowVisible(dialog->Handle())) {
            PlainMessageBox(caption, message);
            return;
        }
        dialog->Show(caption, message);
    } catch (...) {
        PlainMessageBox(caption, message);
    }
}

} // namespace lv
