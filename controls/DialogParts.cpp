/*
 * Creates, measures and places the child controls that the message dialogs are built from.
 * CreateBalloonParts makes the panel, balloon, picture and hidden label in turn, and RequirePart
 * turns a failed creation into an exception. A dialog can then measure its message with
 * MeasureLabel, compute boxes from the result, and apply them with PlaceControl and SizeAndCentre.
 * Fonts and bitmaps given to the controls are passed as bare handles, so their owners must keep
 * them alive while the controls use them.
 */
#include "controls/DialogParts.h"

#include "controls/CAImage.h"
#include "controls/EPanel.h"
#include "controls/Skin.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace lv {

UniqueFont MakePixelFont(const wchar_t* face, int pixels, bool bold) {
    // A negative height asks for the character height; a positive one would mean the cell height,
    // which includes internal leading and gives smaller letters.
    return UniqueFont(CreateFontW(-pixels, 0, 0, 0, bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE,
                                  DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                                  DEFAULT_PITCH, face));
}

Extent MeasureLabel(HWND label, HFONT font, const std::wstring& text) {
    WindowDc dc(label);
    if (!dc)
        return Extent{};
    // A window's DC does not take over the font set with WM_SETFONT, so the caller must pass the
    // font the text will be shown in.
    SelectInDc use(dc.get(), font ? static_cast<HGDIOBJ>(font) : GetStockObject(DEFAULT_GUI_FONT));
    RECT box{0, 0, 0, 0};
    if (text.empty()) {
        // An empty label keeps the height of one line.
        TEXTMETRICW metrics{};
        GetTextMetricsW(dc.get(), &metrics);
        return Extent{0, metrics.tmHeight};
    }
    std::vector<wchar_t> buffer(text.begin(), text.end());
    buffer.push_back(L'\0');
    // DT_CALCRECT only computes the box and draws nothing. Without DT_WORDBREAK, lines end only at
    // the breaks in the text. The length of -1 stops at the first null character.
    DrawTextW(dc.get(), buffer.data(), -1, &box, DT_CALCRECT | DT_NOPREFIX | DT_EXPANDTABS | DT_LEFT);
    return Extent{box.right - box.left, box.bottom - box.top};
}

void PlaceControl(HWND control, const Box& box) {
    SetWindowPos(control, nullptr, box.left, box.top, box.width, box.height, SWP_NOZORDER | SWP_NOACTIVATE);
}

void SizeAndCentre(HWND window, Extent client) {
    RECT frame{0, 0, client.width, client.height};
    AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE)), FALSE,
                       static_cast<DWORD>(GetWindowLongPtrW(window, GWL_EXSTYLE)));
    // The adjusted rectangle starts at negative coordinates, so the size is the difference of its
    // edges: a 300 by 200 client with 8-pixel borders and a 31-pixel top becomes (-8, -31, 308,
    // 208), which is 316 by 239.
    const int width = frame.right - frame.left;
    const int height = frame.bottom - frame.top;
    // The full primary screen stands in if the work area cannot be read.
    RECT work{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    // In a work area from 0 to 1920 a window 316 wide starts at 802. One wider than the area
    // sticks out equally on both sides.
    const int left = work.left + (work.right - work.left - width) / 2;
    const int top = work.top + (work.bottom - work.top - height) / 2;
    SetWindowPos(window, nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

RECT ToRect(const Box& box) {
    return RECT{box.left, box.top, box.Right(), box.Bottom()};
}

HWND CreatePushButton(HWND parent, int id, const wchar_t* text, const Box& box, bool isDefault, HFONT font) {
    HWND button = CreateWindowExW(
        0, L"BUTTON", text,
        WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_CLIPSIBLINGS | (isDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON),
        box.left, box.top, box.width, box.height, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
        GetModuleHandleW(nullptr), nullptr);
    if (button && font)
        SendMessageW(button, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    return button;
}

void SetButtonPicture(HWND button, HBITMAP picture) {
    // The property stores only the handle and never frees the bitmap.
    SetPropW(button, kButtonPictureProperty, picture);
    SendMessageW(button, BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(picture));
}

HBITMAP ButtonPicture(HWND button) {
    return static_cast<HBITMAP>(GetPropW(button, kButtonPictureProperty));
}

HBITMAP SkinMascot() {
    return CurrentSkin().Mascot();
}

void RequirePart(HWND part, const char* dialogName, const char* what) {
    if (!part)
        throw std::runtime_error(std::string("Cannot create the ") + dialogName + " dialog's " + what);
}

// When a part fails, the ones made before it stay children of dialog and are destroyed with it.
BalloonParts CreateBalloonParts(HWND dialog, const BalloonPartsDesign& design) {
    BalloonParts parts;
    EPanelOptions panelOptions;
    panelOptions.backImage = &SharedBackground();
    parts.panel = TEPanel::Create(dialog, kBalloonPanelId, design.panel, std::move(panelOptions));
    RequirePart(parts.panel, design.dialogName, "panel");

    parts.prompt = TBalloon::Create(dialog, kBalloonPromptId, ToRect(design.prompt), design.balloon);
    RequirePart(parts.prompt, design.dialogName, "balloon");
    SendMessageW(parts.prompt, WM_SETFONT, reinterpret_cast<WPARAM>(design.promptFont), FALSE);

    ImageStyle picture;
    picture.shape = ShapeKind::caClear;
    picture.placement.transparent = true;
    picture.autoSize = true;
    parts.image = TCAImage::Create(dialog, kBalloonImageId, ToRect(design.image), picture);
    RequirePart(parts.image, design.dialogName, "picture");
    // From gives null when the window holds no TCAImage, and the picture then simply stays unset.
    if (auto* image = ControlWindow::From<TCAImage>(parts.image))
        image->SetPicture(SkinMascot());

    // Created without WS_VISIBLE and with no size, since MeasureLabel needs only its DC, not its
    // area.
    parts.test = CreateWindowExW(
        0, L"STATIC", L"", WS_CHILD | SS_LEFT | SS_NOPREFIX, design.testAt.x, design.testAt.y, 0, 0, dialog,
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(kBalloonTestId)), GetModuleHandleW(nullptr), nullptr);
    RequirePart(parts.test, design.dialogName, "measuring label");
    SendMessageW(parts.test, WM_SETFONT, reinterpret_cast<WPARAM>(design.testFont), FALSE);
    return parts;
}

} // namespace lv
