/*
 * Puts a please-wait window in the skin's look on the screen, and lets a key pressed on it clear
 * the shared exitAfterStart flag. RegisterClasses has to run before Show, which builds the window,
 * panels, font and label in one pass. From WM_NCCREATE to WM_NCDESTROY the window carries a
 * pointer to its form, through which the window procedure reaches the flags. The form's hwnd_ is
 * null whenever no window exists, so the destructor destroys only a live one.
 */
#include "app/LoadingForm.h"

#include "controls/PanelWindow.h"
#include "controls/ProcedureBoundary.h"
#include "controls/SkinCommands.h"

#include <cwchar>

namespace lv {

namespace {

constexpr int kClientWidth = 440;
constexpr int kClientHeight = 83;

} // namespace

TLoadingForm::TLoadingForm(StartFlags& flags, const std::wstring& skinFile)
    : flags_(flags), skinFile_(skinFile) {}

TLoadingForm::~TLoadingForm() {
    if (hwnd_)
        DestroyWindow(hwnd_);
}

void TLoadingForm::RegisterClasses(HINSTANCE instance) {
    RegisterPanelClass(instance);
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = WindowProc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursorW(nullptr, IDC_WAIT);
    wc.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    wc.lpszClassName = kLoadingFormClass;
    RegisterClassExW(&wc);
}

void TLoadingForm::Show() {
    // Borderless: the skin's tiled background is the whole window.
    const DWORD style = WS_POPUP;
    const DWORD exStyle = WS_EX_TOPMOST;
    RECT rc{0, 0, kClientWidth, kClientHeight};
    // A bare popup has no frame to add, so the size stays 440 x 83; the call matters once the
    // style gets a border.
    AdjustWindowRectEx(&rc, style, FALSE, exStyle);
    int w = rc.right - rc.left;
    int h = rc.bottom - rc.top;
    hwnd_ = CreateWindowExW(exStyle, kLoadingFormClass, L"loadingForm", style,
                            (GetSystemMetrics(SM_CXSCREEN) - w) / 2, (GetSystemMetrics(SM_CYSCREEN) - h) / 2,
                            w, h, nullptr, nullptr, GetModuleHandleW(nullptr), this);
    if (!hwnd_)
        return;
    // The outer panel fills the window; the inner one fills it again and carries the
    // tiled background picture of the skin.
    HWND outer = CreatePanel(hwnd_, 0, 0, kClientWidth, kClientHeight, true);
    HWND inner = CreatePanel(outer, 0, 0, kClientWidth, kClientHeight, true);
    // The built-in skin goes in first, so skin_ is complete even when no stored file is loaded
    // over it.
    skin_.RestoreBuiltIn();
    LoadStoredSkin(skin_, skinFile_);
    SetPanelBackground(inner, skin_.Background());
    font_.reset(CreateFontW(-16, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                            CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_ROMAN,
                            L"Times New Roman"));
    // The label sizes itself to its text (354 x 19 with the intended font); a wider
    // substitute font is centred rather than cut at the window's edge.
    const wchar_t* text = L"Please Wait - Lumivista is loading your system icons";
    // The width for the intended font is the lower limit: measuring can only raise it, and a
    // failed measurement leaves it at 354.
    int width = 354;
    if (WindowDc dc(hwnd_); dc) {
        SelectInDc selected(dc.get(), font_.get());
        SIZE extent{};
        if (GetTextExtentPoint32W(dc.get(), text, static_cast<int>(wcslen(text)), &extent) &&
            extent.cx > width)
            width = extent.cx;
    }
    // At width 354 the label ends at 397 and stays at x 43. At 410 it would end at 453, past 440,
    // so it is centred at 15. From 440 upwards it starts at 0.
    int x = 43 + width <= kClientWidth ? 43 : (width < kClientWidth ? (kClientWidth - width) / 2 : 0);
    HWND label = CreateWindowExW(0, L"STATIC", text, WS_CHILD | WS_VISIBLE | SS_LEFTNOWORDWRAP | SS_NOPREFIX,
                                 x, 32, width, 19, inner, nullptr, GetModuleHandleW(nullptr), nullptr);
    // The label uses the font without owning it. The destructor destroys the window in its body,
    // before the member font_ is released.
    SendMessageW(label, WM_SETFONT, reinterpret_cast<WPARAM>(font_.get()), FALSE);
    ShowWindow(hwnd_, SW_SHOW);
    // Has the painting done now instead of waiting for a message loop to run.
    UpdateWindow(hwnd_);
    SetForegroundWindow(hwnd_);
    // Key messages go to the window with the focus, and the procedure below must get them.
    SetFocus(hwnd_);
}

LRESULT CALLBACK TLoadingForm::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return ProcedureBoundary(L"loading window", WhenCaught::Log, LRESULT{0},
                             [&] { return HandleMessage(hwnd, message, wParam, lParam); });
}

LRESULT TLoadingForm::HandleMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    // Null before WM_NCCREATE has stored it, so each use tests it.
    auto* form = reinterpret_cast<TLoadingForm*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    switch (message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        // A key on the loading window keeps the program open after a run-then-exit start.
        if (form)
            form->flags_.exitAfterStart = false;
        // Keys do not reach DefWindowProcW, so Alt+F4 is not turned into a close command here.
        return 0;
    case WM_CTLCOLORSTATIC:
        // Transparent text and an empty brush let the tiled background show behind the letters.
        SetTextColor(reinterpret_cast<HDC>(wParam), RGB(0, 0, 0));
        SetBkMode(reinterpret_cast<HDC>(wParam), TRANSPARENT);
        return reinterpret_cast<LRESULT>(GetStockObject(NULL_BRUSH));
    case WM_NCDESTROY:
        if (form)
            form->hwnd_ = nullptr;
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
        break;
    default:
        break;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

} // namespace lv
