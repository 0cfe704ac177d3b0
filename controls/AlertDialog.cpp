#include "controls/AlertDialog.h"

#include "controls/Balloon.h"
#include "controls/Bitmaps.h"
#include "controls/ButtonGlyphs.h"
#include "controls/CAImage.h"
#include "controls/DialogParts.h"

#include <memory>
#include <stdexcept>

namespace lv {

namespace {

constexpr DWORD kDialogStyle = WS_POPUP | WS_CAPTION | DS_MODALFRAME | WS_CLIPCHILDREN;

std::unique_ptr<TAlertDialog>& ProgramAlert() {
    static std::unique_ptr<TAlertDialog> alert;
    return alert;
}

// The program keeps its dialog from CreateAlertDialog to DestroyAlertDialog.
bool& ProgramKeepsAlert() {
    static bool keeps = false;
    return keeps;
}

void PlainMessageBox(const std::wstring& caption, const std::wstring& message) {
    MessageBoxW(GetActiveWindow(), message.c_str(), caption.c_str(), MB_OK);
}

} // namespace

TAlertDialog::TAlertDialog() {
    // Belongs to no window (the program's is made with its first message and kept for
    // every later one); the modal loop keeps the program's other windows disabled while it
    // shows.
    if (!CreateDialogWindow(kClassName, kDialogStyle, nullptr))
        RequirePart(nullptr, "alert", "window");
    Build(); // on failure the base's destructor takes the window away
}

void TAlertDialog::Build() {
    const AlertDesign design;
    promptFont_ = MakePixelFont(L"MS Sans Serif", 11, false);
    testFont_ = MakePixelFont(L"MS Sans Serif", 11, false);
    buttonFont_ = MakePixelFont(L"MS Sans Serif", 11, false);

    BalloonStyle balloon;
    balloon.cornerSize = 14;
    balloon.xOffset = design.xOffset;
    balloon.yOffset = design.yOffset;
    balloon.stemOffset = 8;
    balloon.stemSize = design.stemSize;
    parts_ = CreateBalloonParts(Handle(), {"alert", RECT{0, 0, 273, 167}, design.prompt, balloon,
                                           design.image, POINT{8, 64}, promptFont_.get(), testFont_.get()});

    ok_ = CreatePushButton(Handle(), kOkId, L"OK", design.ok, true, buttonFont_.get());
    RequirePart(ok_, "alert", "button");
    SetButtonPicture(ok_, ButtonGlyphBitmap(ButtonGlyph::Ok));
    SetWindowPos(parts_.panel, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    SendMessageW(Handle(), DM_SETDEFID, kOkId, 0);
    SizeAndCentre(Handle(), Extent{273, 167});
}

void TAlertDialog::FitTo(const std::wstring& caption, const std::wstring& message) {
    const AlertDesign design;
    SetWindowTextW(Handle(), caption.c_str());
    SetWindowTextW(parts_.test, message.c_str());
    SetWindowTextW(parts_.prompt, message.c_str());
    const Extent text = MeasureLabel(parts_.test, testFont_.get(), message);
    const SIZE picture = BitmapSize(SkinMascot());
    layout_ = LayOutAlert(text,
                          picture.cx > 0 ? Extent{picture.cx, picture.cy}
                                         : Extent{design.image.width, design.image.height},
                          design);
    SetWindowTextW(parts_.test, L"");
    SizeAndCentre(Handle(), layout_.client);
    PlaceControl(parts_.panel, Box{0, 0, layout_.client.width, layout_.client.height});
    PlaceControl(parts_.prompt, layout_.prompt);
    PlaceControl(parts_.image, layout_.image);
    PlaceControl(ok_, layout_.ok);
}

void TAlertDialog::Show(const std::wstring& caption, const std::wstring& message) {
    FitTo(caption, message);
    SetFocus(ok_);
    RunModal();
}

bool TAlertDialog::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_COMMAND:
        if (HIWORD(wParam) != BN_CLICKED && lParam != 0)
            return false;
        if (LOWORD(wParam) == kOkId || LOWORD(wParam) == IDCANCEL) { // Escape and closing mean "OK" too
            EndModal();
            return true;
        }
        return false;
    case WM_SHOWWINDOW:
        if (wParam) {
            MessageBeep(MB_ICONEXCLAMATION);
            if (auto* image = ControlWindow::From<TCAImage>(parts_.image))
                image->SetPicture(SkinMascot());
        }
        return false;
    case WM_PRINTCLIENT:
        if (parts_.panel)
            SendMessageW(parts_.panel, WM_PRINTCLIENT, wParam, lParam);
        return true;
    default:
        return false;
    }
}

void CreateAlertDialog() {
    ProgramAlert().reset();
    ProgramKeepsAlert() = true;
}

void DestroyAlertDialog() {
    ProgramKeepsAlert() = false;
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
            // The program's own is made with its first message and kept.
            if (ProgramKeepsAlert())
                ProgramAlert() = std::move(temporary);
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
