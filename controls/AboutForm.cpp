#include "controls/AboutForm.h"

#include "controls/Bitmaps.h"
#include "controls/CAImage.h"
#include "controls/DialogParts.h"
#include "controls/EPanel.h"
#include "controls/Label3D.h"
#include "controls/ModalLoop.h"
#include "controls/PictureDrawing.h"

namespace lv {

namespace {

constexpr DWORD kBoxStyle = WS_POPUP | WS_CLIPCHILDREN;
constexpr COLORREF kTransparent = RGB(255, 0, 255);

// An icon of the program drawn on the transparent colour, for a picture control.
UniqueBitmap IconPicture(const wchar_t* name, int size) {
    UniqueBitmap bitmap = CreateCanvasBitmap(size, size);
    UniqueIcon icon(
        static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr), name, IMAGE_ICON, size, size, 0)));
    BitmapCanvas canvas(bitmap.get());
    if (!canvas)
        return bitmap;
    RECT all{0, 0, size, size};
    UniqueBrush ground(CreateSolidBrush(kTransparent));
    FillRect(canvas.Dc(), &all, ground.get());
    if (icon)
        DrawIconEx(canvas.Dc(), 0, 0, icon.get(), size, size, 0, nullptr, DI_NORMAL);
    GdiFlush();
    return bitmap;
}

// The two pictures of the picture panel, one above the other on a light ground: the
// mascot without its transparent pixels, and an icon of the program blended onto the
// ground.
UniqueBitmap PicturePanel(HBITMAP mascot, const wchar_t* iconName) {
    constexpr int kWidth = 112;
    constexpr int kHeight = 157;
    constexpr int kIconSize = 32;
    UniqueBitmap panel = CreateCanvasBitmap(kWidth, kHeight);
    BitmapCanvas canvas(panel.get());
    if (!canvas)
        return panel;
    RECT all{0, 0, kWidth, kHeight};
    UniqueBrush ground(CreateSolidBrush(RGB(236, 240, 248)));
    FillRect(canvas.Dc(), &all, ground.get());
    const SIZE top = BitmapSize(mascot);
    if (mascot)
        DrawMasked(canvas.Dc(), (kWidth - top.cx) / 2, 14, top.cx, top.cy, mascot, kTransparent);
    UniqueIcon icon(static_cast<HICON>(
        LoadImageW(GetModuleHandleW(nullptr), iconName, IMAGE_ICON, kIconSize, kIconSize, 0)));
    if (icon)
        DrawIconEx(canvas.Dc(), (kWidth - kIconSize) / 2, kHeight - kIconSize - 18, icon.get(), kIconSize,
                   kIconSize, 0, nullptr, DI_NORMAL);
    GdiFlush();
    return panel;
}

// Plain text over the tiled background: a 3-D label without relief.
HWND CreateTextLabel(HWND parent, int id, const Box& box, HFONT font) {
    Label3DStyle plain;
    plain.offset = 0;
    plain.color = RGB(0, 0, 0);
    HWND label = TLabel3D::Create(parent, id, ToRect(box), plain);
    if (label)
        SendMessageW(label, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    return label;
}

HWND CreatePicture(HWND parent, int id, const Box& box, HBITMAP picture, ShapeKind frame) {
    ImageStyle style;
    style.shape = frame;
    style.placement.transparent = frame == ShapeKind::caClear;
    style.placement.center = true;
    HWND control = TCAImage::Create(parent, id, ToRect(box), style);
    if (auto* image = ControlWindow::From<TCAImage>(control))
        image->SetPicture(picture);
    return control;
}

} // namespace

void TAboutform::Execute(HWND owner, SystemRequests& system, const AboutTexts& texts) {
    TAboutform box(owner, system, texts);
    if (!box.hwnd_)
        return;
    box.FormCreate();
    box.done_ = false;
    ArrowPointer pointer;
    RunModal(box.hwnd_, box.done_);
}

TAboutform::TAboutform(HWND owner, SystemRequests& system, const AboutTexts& texts)
    : system_(system), texts_(texts) {
    hwnd_ = CreateClassDialog(kClassName, kBoxStyle, owner, DialogProc, reinterpret_cast<LPARAM>(this));
    if (hwnd_)
        Build();
}

TAboutform::~TAboutform() {
    if (hwnd_ && IsWindow(hwnd_))
        DestroyWindow(hwnd_);
}

void TAboutform::Build() {
    titleFont_ = MakePixelFont(L"Arial", 21, true);
    textFont_ = MakePixelFont(L"Arial", 12, false);

    EPanelOptions panelOptions;
    panelOptions.backImage = &SharedBackground();
    panel_ =
        TEPanel::Create(hwnd_, kPanelId, RECT{0, 0, kClientWidth, kClientHeight}, std::move(panelOptions));

    Label3DStyle raised;
    raised.fontColor = RGB(128, 128, 128);
    HWND title = TLabel3D::Create(hwnd_, kTitleId, ToRect(Box{28, 32, 200, 28}), raised);
    SendMessageW(title, WM_SETFONT, reinterpret_cast<WPARAM>(titleFont_.get()), FALSE);
    SetWindowTextW(title, L"Lumivista");

    // The picture panel: the skin's mascot and the tray icon's picture in one frame.
    pictures_ = PicturePanel(SkinMascot(), L"SMTRAYICON");
    logo_ = IconPicture(L"MAINICON", 32);
    CreatePicture(hwnd_, kFrameId, Box{28, 76, 118, 163}, pictures_.get(), ShapeKind::caDepressed);
    CreatePicture(hwnd_, kLogoId, Box{236, 25, 32, 32}, logo_.get(), ShapeKind::caClear);

    CreateTextLabel(hwnd_, kVersionId, Box{164, 88, 260, 34}, textFont_.get());
    CreateTextLabel(hwnd_, kMakerId, Box{164, 140, 260, 16}, textFont_.get());
    CreateTextLabel(hwnd_, kContactId, Box{164, 160, 260, 16}, textFont_.get());
    CreateTextLabel(hwnd_, kNoticeId, Box{28, 249, 400, 16}, textFont_.get());
    SetWindowTextW(GetDlgItem(hwnd_, kMakerId), texts_.maker.c_str());
    SetWindowTextW(GetDlgItem(hwnd_, kContactId), texts_.contact.c_str());

    CreatePushButton(hwnd_, kOkId, L"Ok", Box{252, 284, 87, 25}, true, textFont_.get());
    HWND help = CreatePushButton(hwnd_, kHelpId, L"&Help", Box{341, 284, 87, 25}, false, textFont_.get());
    // Help asked for on the button itself.
    SetWindowContextHelpId(help, kUndoHelpContext);
    SetWindowPos(panel_, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    SendMessageW(hwnd_, DM_SETDEFID, kOkId, 0);
    SizeAndCentre(hwnd_, Extent{kClientWidth, kClientHeight});
}

void TAboutform::FormCreate() {
    SetWindowTextW(GetDlgItem(hwnd_, kVersionId), texts_.version.c_str());
    SetWindowTextW(GetDlgItem(hwnd_, kNoticeId), texts_.notice.c_str());
}

void TAboutform::YesButtonClick() {
    done_ = true;
}

void TAboutform::HelpButtonClick() {
    system_.ShowHelp(hwnd_, {HelpCommand::Context, kAboutHelpContext, {}});
}

bool TAboutform::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_COMMAND:
        if (LOWORD(wParam) == kOkId || LOWORD(wParam) == IDCANCEL) {
            YesButtonClick();
            return true;
        }
        if (LOWORD(wParam) == kHelpId && HIWORD(wParam) == BN_CLICKED) {
            HelpButtonClick();
            return true;
        }
        return false;
    case WM_HELP: {
        const auto* info = reinterpret_cast<const HELPINFO*>(lParam);
        if (info && info->dwContextId != 0)
            system_.ShowHelp(hwnd_, {HelpCommand::ContextPopup, static_cast<DWORD>(info->dwContextId), {}});
        return true;
    }
    case WM_PRINTCLIENT:
        if (panel_)
            SendMessageW(panel_, WM_PRINTCLIENT, wParam, lParam);
        return true;
    default:
        return false;
    }
}

INT_PTR CALLBACK TAboutform::DialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        SetWindowLongPtrW(hwnd, DWLP_USER, lParam);
        return FALSE;
    }
    auto* self = reinterpret_cast<TAboutform*>(GetWindowLongPtrW(hwnd, DWLP_USER));
    if (!self)
        return FALSE;
    try {
        return self->HandleMessage(message, wParam, lParam) ? TRUE : FALSE;
    } catch (...) {
        // A failure in a handler must not cross the dialog procedure.
        return FALSE;
    }
}

} // namespace lv
