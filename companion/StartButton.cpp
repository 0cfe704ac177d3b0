#include "companion/StartButton.h"

#include "base/ErrorLog.h"
#include "formats/ImageHandles.h"

#include <commctrl.h>

#include <algorithm>

namespace lvcompanion {

namespace {

constexpr UINT_PTR kSubclassId = 0x4C56; // any value unique to this library

std::wstring WindowText(HWND hwnd) {
    int length = GetWindowTextLengthW(hwnd);
    // One extra character makes room for the terminator; the resize to the copied length drops it
    // again.
    std::wstring text(std::size_t(std::max(length, 0)) + 1, L'\0');
    text.resize(std::size_t(GetWindowTextW(hwnd, text.data(), int(text.size()))));
    return text;
}

lv::UniqueFont CreateLookFont(const StartButtonSettings& s) {
    if (s.fontName.empty())
        return {};
    lv::WindowDc screen(nullptr);
    int dpi = screen ? GetDeviceCaps(screen.get(), LOGPIXELSY) : 96;
    int points = s.fontSize > 0 ? s.fontSize : 8;
    LOGFONTW font{};
    // A negative height asks for the character height without internal leading. 9 points at 96 dpi
    // give -12.
    font.lfHeight = -MulDiv(points, dpi, 72);
    // The style is a set of bits: 5 means bold (1) and underlined (4).
    font.lfWeight = (s.fontStyle & 1) ? FW_BOLD : FW_NORMAL;
    font.lfItalic = (s.fontStyle & 2) ? TRUE : FALSE;
    font.lfUnderline = (s.fontStyle & 4) ? TRUE : FALSE;
    font.lfStrikeOut = (s.fontStyle & 8) ? TRUE : FALSE;
    font.lfCharSet = DEFAULT_CHARSET;
    // Cuts a longer name to 31 characters plus the terminator, the most lfFaceName can hold.
    lstrcpynW(font.lfFaceName, s.fontName.c_str(), LF_FACESIZE);
    return lv::UniqueFont(CreateFontIndirectW(&font));
}

// Messages on which the button's own procedure paints at once, outside WM_PAINT.
bool ButtonPaintsOn(UINT message) {
    switch (message) {
    case BM_SETSTATE:
    case BM_SETCHECK:
    case BM_SETSTYLE:
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
    case WM_ENABLE:
    case WM_SETTEXT:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_CAPTURECHANGED:
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_UPDATEUISTATE:
        return true;
    default:
        return false;
    }
}

} // namespace

// With the top bit set, the low byte is a system colour index: 0x8000000F gives colour 15, the
// button face. Otherwise the top byte is dropped and the rest is the colour itself.
COLORREF ResolveColor(int stored) {
    auto value = static_cast<unsigned>(stored);
    if (value & 0x80000000u)
        return GetSysColor(int(value & 0xFF));
    return COLORREF(value & 0x00FFFFFF);
}

void StartButtonLook::Apply(HWND button, const StartButtonSettings& settings,
                            const lv::formats::Image& picture) {
    if (button_ && button_ != button)
        Restore();
    if (!button)
        return;
    if (settings.use) {
        if (!button_) {
            button_ = button;
            originalText_ = WindowText(button);
            originalFont_ = reinterpret_cast<HFONT>(SendMessageW(button, WM_GETFONT, 0, 0));
        }
        settings_ = settings;
        font_ = CreateLookFont(settings);
        picture_ = lv::formats::ImageToBitmap(picture);
        if (!subclassed_)
            subclassed_ = SetWindowSubclass(button, SubclassProc, kSubclassId, DWORD_PTR(this)) != FALSE;
        SetWindowTextW(button, settings.caption.c_str());
        SendMessageW(button, WM_SETFONT, WPARAM(font_ ? font_.get() : originalFont_), FALSE);
        InvalidateRect(button, nullptr, TRUE);
    } else {
        Restore();
    }
    if (settings.hide)
        ShowWindow(button, SW_HIDE);
}

void StartButtonLook::Restore() {
    if (!button_)
        return;
    // A destroyed window needs nothing put back, but the state below must still be dropped.
    if (IsWindow(button_)) {
        if (subclassed_)
            RemoveWindowSubclass(button_, SubclassProc, kSubclassId);
        SetWindowTextW(button_, originalText_.c_str());
        SendMessageW(button_, WM_SETFONT, WPARAM(originalFont_), FALSE);
        InvalidateRect(button_, nullptr, TRUE);
    }
    // Comes last because it deletes font_, which the button must have stopped using by then.
    Forget();
}

int StartButtonLook::GdiObjects() const {
    return (font_ ? 1 : 0) + (picture_ ? 1 : 0);
}

void StartButtonLook::Forget() {
    button_ = nullptr;
    subclassed_ = false;
    originalText_.clear();
    // Only the handle is cleared: the original font was not created here, so it is not deleted.
    // The font and picture below are owned.
    originalFont_ = nullptr;
    font_.reset();
    picture_.reset();
}

void StartButtonLook::Paint(HDC dc) const {
    RECT rc{};
    GetClientRect(button_, &rc);
    COLORREF face = ResolveColor(settings_.color);
    lv::UniqueBrush brush(CreateSolidBrush(face));
    FillRect(dc, &rc, brush.get());
    bool pushed = (SendMessageW(button_, BM_GETSTATE, 0, 0) & BST_PUSHED) != 0;
    // BF_ADJUST shrinks rc to the inside of the edge, so the picture and text are laid out within
    // it.
    DrawEdge(dc, &rc, pushed ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT | BF_ADJUST);

    RECT textRect = rc;
    if (picture_) {
        BITMAP bm{};
        GetObjectW(picture_.get(), sizeof(bm), &bm);
        // The picture is shrunk to fit but never enlarged, and keeps its proportions. In an inner
        // height of 30, a 48 x 48 picture is drawn 28 x 28, starting 2 pixels from the left. If
        // the bitmap's size cannot be read, width is 0 and the picture is skipped.
        int room = std::max(int(rc.bottom - rc.top) - 2, 1);
        int height = std::min(int(bm.bmHeight), room);
        int width = bm.bmHeight ? MulDiv(bm.bmWidth, height, bm.bmHeight) : 0;
        int x = rc.left + 2;
        int y = rc.top + (int(rc.bottom - rc.top) - height) / 2;
        lv::MemoryDc memory(CreateCompatibleDC(dc));
        if (memory && width > 0) {
            lv::SelectInDc select(memory.get(), picture_.get());
            if (settings_.imageTransparent) {
                // The picture's top-left pixel is the colour that lets the face show through.
                COLORREF key = GetPixel(memory.get(), 0, 0);
                TransparentBlt(dc, x, y, width, height, memory.get(), 0, 0, bm.bmWidth, bm.bmHeight, key);
            } else {
                SetStretchBltMode(dc, HALFTONE);
                StretchBlt(dc, x, y, width, height, memory.get(), 0, 0, bm.bmWidth, bm.bmHeight, SRCCOPY);
            }
            // The caption is centred in the space right of the picture, or in the whole inside
            // when none is drawn.
            textRect.left = x + width + 2;
        }
    }
    HFONT font = font_ ? font_.get() : originalFont_;
    lv::SelectInDc selectFont(dc, font ? HGDIOBJ(font) : GetStockObject(DEFAULT_GUI_FONT));
    SetTextColor(dc, ResolveColor(settings_.fontColor));
    SetBkColor(dc, face);
    SetBkMode(dc, settings_.textTransparent ? TRANSPARENT : OPAQUE);
    // Moves the caption with the sunken edge, so that the button looks pressed.
    if (pushed)
        OffsetRect(&textRect, 1, 1);
    DrawTextW(dc, settings_.caption.c_str(), -1, &textRect,
              DT_SINGLELINE | DT_VCENTER | DT_CENTER | DT_NOPREFIX);
}

LRESULT CALLBACK StartButtonLook::SubclassProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam,
                                               UINT_PTR id, DWORD_PTR data) {
    // The shell's own button: nothing may escape into the shell's message loop.
    return lv::LoggingBoundary(L"Start button", LRESULT{0}, [&] {
        return reinterpret_cast<StartButtonLook*>(data)->Message(hwnd, message, wParam, lParam, id);
    });
}

LRESULT StartButtonLook::Message(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id) {
    switch (message) {
    case WM_PAINT: {
        lv::PaintDc paint(hwnd);
        if (paint.get())
            Paint(paint.get());
        return 0;
    }
    case WM_PRINTCLIENT:
        Paint(reinterpret_cast<HDC>(wParam));
        return 0;
    case WM_ERASEBKGND:
        return 1;
    case WM_NCDESTROY:
        RemoveWindowSubclass(hwnd, SubclassProc, id);
        Forget();
        return DefSubclassProc(hwnd, message, wParam, lParam);
    default:
        break;
    }
    LRESULT result = DefSubclassProc(hwnd, message, wParam, lParam);
    if (ButtonPaintsOn(message))
        RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    return result;
}

} // namespace lvcompanion
