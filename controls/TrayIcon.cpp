#include "controls/TrayIcon.h"

#include "controls/ProcedureBoundary.h"

#include <commctrl.h>

#include <algorithm>
#include <cwchar>

namespace lv {

namespace {

constexpr UINT_PTR kApplicationSubclassId = 0x7471; // "tq"

void RegisterTrayWindowClass(HINSTANCE instance, WNDPROC procedure) {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    // The class outlives a single object, and registering the same name twice fails, so a class
    // already there is reused.
    if (GetClassInfoExW(instance, kTrayWindowClass, &wc))
        return;
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = procedure;
    wc.hInstance = instance;
    wc.lpszClassName = kTrayWindowClass;
    RegisterClassExW(&wc);
}

UINT ShiftState() {
    UINT shift = 0;
    // A negative value means the high bit is set, that is, the key is down.
    if (GetKeyState(VK_SHIFT) < 0)
        shift |= kShiftKey;
    if (GetKeyState(VK_MENU) < 0)
        shift |= kAltKey;
    if (GetKeyState(VK_CONTROL) < 0)
        shift |= kCtrlKey;
    return shift;
}

UINT ButtonShift(TrayButton button) {
    switch (button) {
    case TrayButton::Left:
        return kLeftButton;
    case TrayButton::Right:
        return kRightButton;
    case TrayButton::Middle:
        return kMiddleButton;
    }
    return 0;
}

POINT CursorPosition() {
    POINT at{};
    GetCursorPos(&at);
    return at;
}

// From Vista on, a program with more rights than the shell (started as administrator) gets
// no registered message from it unless it lets that one through. Before Vista there is no
// such filter, nor the function.
void LetTaskbarCreatedThrough() {
    using ChangeMessageFilter = BOOL(WINAPI*)(UINT message, DWORD flag);
    constexpr DWORD kAddToFilter = 1; // MSGFLT_ADD
    HMODULE user = GetModuleHandleW(L"user32.dll");
    auto change = user ? reinterpret_cast<ChangeMessageFilter>(
                             reinterpret_cast<void*>(GetProcAddress(user, "ChangeWindowMessageFilter")))
                       : nullptr;
    if (change)
        change(TaskbarCreatedMessage(), kAddToFilter);
}

} // namespace

UINT TaskbarCreatedMessage() {
    static const UINT message = RegisterWindowMessageW(L"TaskbarCreated");
    return message;
}

TTrayIcon::TTrayIcon(HMODULE pictures, ShellNotify notify) : notify_(std::move(notify)) {
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    icon_.reset(
        static_cast<HICON>(LoadImageW(pictures ? pictures : instance, L"SMTRAYICON", IMAGE_ICON,
                                      GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON), 0)));
    RegisterTrayWindowClass(instance, WindowProc);
    LetTaskbarCreatedThrough();
    // A top-level window, never shown: message-only windows miss the end-of-session
    // broadcasts.
    CreateWindowExW(WS_EX_TOOLWINDOW, kTrayWindowClass, L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, instance,
                    this);
    record_.cbSize = kTrayRecordSize;
    record_.hWnd = window_;
    record_.uID = kTrayIconId;
    record_.uFlags = kTrayRecordFlags;
    record_.uCallbackMessage = kTrayCallbackMessage;
    record_.hIcon = icon_.get();
}

TTrayIcon::~TTrayIcon() {
    if (application_)
        RemoveWindowSubclass(application_, ApplicationProc, kApplicationSubclassId);
    // The icon is removed while the window still exists, because record_ identifies it by window
    // and id.
    if (iconVisible_)
        Notify(NIM_DELETE);
    if (window_) {
        KillTimer(window_, kTrayTimerId);
        // With the pointer cleared, the messages sent by DestroyWindow get default handling and no
        // longer reach this object.
        SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
        DestroyWindow(window_);
    }
}

BOOL TTrayIcon::Notify(DWORD message) {
    if (notify_)
        return notify_(message, record_);
    return Shell_NotifyIconW(message, &record_);
}

void TTrayIcon::UpdateShell() {
    record_.hIcon = icon_.get();
    // Fails harmlessly while the icon is not in the notification area.
    Notify(NIM_MODIFY);
}

void TTrayIcon::StartOrStopTimer() {
    if (!window_)
        return;
    if (cycleIcons_)
        SetTimer(window_, kTrayTimerId, cycleInterval_, nullptr);
    else
        KillTimer(window_, kTrayTimerId);
}

void TTrayIcon::SetCycleInterval(UINT ms) {
    cycleInterval_ = ms;
    StartOrStopTimer();
}

void TTrayIcon::SetIconIndex(int index) {
    if (!iconList_) {
        iconIndex_ = 0;
        return;
    }
    const int last = ImageList_GetImageCount(iconList_) - 1;
    // An empty list gives last = -1, and std::clamp needs its upper bound not below the lower,
    // hence the inner max. With 8 frames, index 9 becomes 7.
    iconIndex_ = std::clamp(index, 0, std::max(last, 0));
    // ImageList_GetIcon creates a new icon that the caller must destroy; icon_ takes it over.
    icon_.reset(ImageList_GetIcon(iconList_, iconIndex_, ILD_NORMAL));
    UpdateShell();
}

void TTrayIcon::SetIconList(HIMAGELIST list) {
    // Only the handle is kept, and each frame change reads it again, so the caller's list must
    // stay alive while it is set here.
    iconList_ = list;
    SetIconIndex(0);
}

// Cycling begins at the first frame; stopping leaves the current frame showing.
void TTrayIcon::SetCycleIcons(bool cycle) {
    cycleIcons_ = cycle;
    if (cycle)
        SetIconIndex(0);
    StartOrStopTimer();
}

void TTrayIcon::SetHint(const std::wstring& hint) {
    if (hint == hint_)
        return;
    hint_ = hint;
    // hint_ keeps the full text for the comparison above, while the record gets at most
    // kTrayHintLength characters. Clearing the field first removes the tail of a longer earlier
    // hint.
    const std::size_t length = std::min(hint.size(), kTrayHintLength);
    std::wmemset(record_.szTip, L'\0', std::size(record_.szTip));
    std::wmemcpy(record_.szTip, hint.data(), length);
    if (hint.empty())
        record_.uFlags &= ~NIF_TIP;
    else
        record_.uFlags |= NIF_TIP;
    UpdateShell();
}

void TTrayIcon::SetIcon(HICON icon) {
    // The copy leaves the caller's icon with the caller.
    icon_.reset(icon ? CopyIcon(icon) : nullptr);
    UpdateShell();
}

void TTrayIcon::SetIconVisible(bool visible) {
    if (visible == iconVisible_)
        return;
    iconVisible_ = visible;
    record_.hIcon = icon_.get();
    Notify(visible ? NIM_ADD : NIM_DELETE);
}

void TTrayIcon::SetPopupMenu(HMENU menu, HWND owner) {
    popupMenu_ = menu;
    popupOwner_ = owner;
}

void TTrayIcon::SetApplicationWindow(HWND application) {
    if (application_)
        RemoveWindowSubclass(application_, ApplicationProc, kApplicationSubclassId);
    application_ = application;
    // Starting from the window's present state keeps the next WM_SIZE of an already minimised
    // window from counting as a new minimise.
    minimized_ = application && IsIconic(application);
    if (application_)
        SetWindowSubclass(application_, ApplicationProc, kApplicationSubclassId,
                          reinterpret_cast<DWORD_PTR>(this));
}

void TTrayIcon::CycleStep() {
    if (!iconList_)
        return;
    const int last = ImageList_GetImageCount(iconList_) - 1;
    // Wraps round: with 8 frames, index 7 is followed by 0.
    SetIconIndex(iconIndex_ < last ? iconIndex_ + 1 : 0);
}

LRESULT CALLBACK TTrayIcon::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
        auto* self = static_cast<TTrayIcon*>(create->lpCreateParams);
        self->window_ = hwnd;
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    auto* self = reinterpret_cast<TTrayIcon*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (!self)
        return DefWindowProcW(hwnd, message, wParam, lParam);
    // An event handler's failure must not cross the window procedure.
    return ProcedureBoundary(L"tray icon", WhenCaught::Log, LRESULT{0},
                             [&] { return self->HandleMessage(message, wParam, lParam); });
}

LRESULT TTrayIcon::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == TaskbarCreatedMessage()) {
        TaskbarCreated();
        return 0;
    }
    switch (message) {
    case WM_QUERYENDSESSION:
        return 1;
    case WM_ENDSESSION:
        if (wParam && iconVisible_) {
            Notify(NIM_DELETE);
            iconVisible_ = false;
        }
        return 0;
    case WM_TIMER:
        if (wParam == kTrayTimerId) {
            CycleStep();
            return 0;
        }
        break;
    case kTrayCallbackMessage:
        HandleNotification(static_cast<UINT>(lParam));
        return 0;
    default:
        break;
    }
    return DefWindowProcW(window_, message, wParam, lParam);
}

// The new notification area knows nothing of the icon: added again when it is shown.
void TTrayIcon::TaskbarCreated() {
    if (iconVisible_) {
        record_.hIcon = icon_.get();
        Notify(NIM_ADD);
    }
    if (OnTaskbarCreated)
        OnTaskbarCreated();
}

void TTrayIcon::HandleNotification(UINT mouseMessage) {
    switch (mouseMessage) {
    case WM_MOUSEMOVE:
        if (OnMouseMove)
            OnMouseMove(ShiftState(), CursorPosition());
        break;
    case WM_LBUTTONDOWN:
        MouseDown(TrayButton::Left);
        clickPending_ = true;
        break;
    case WM_LBUTTONUP:
        // A double click arrives as down, up, double click, up. The last up has no button-down
        // before it, so OnClick runs once, and it runs before OnMouseUp.
        if (clickPending_) {
            clickPending_ = false;
            if (OnClick)
                OnClick();
        }
        MouseUp(TrayButton::Left);
        break;
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDBLCLK:
        if (OnDblClick)
            OnDblClick();
        break;
    case WM_RBUTTONDOWN:
        MouseDown(TrayButton::Right);
        // The menu opens on the press, after OnMouseDown, and the call returns only when the menu
        // has closed.
        ShowPopupMenu();
        break;
    case WM_RBUTTONUP:
        MouseUp(TrayButton::Right);
        break;
    case WM_MBUTTONDOWN:
        MouseDown(TrayButton::Middle);
        break;
    case WM_MBUTTONUP:
        MouseUp(TrayButton::Middle);
        break;
    default:
        break;
    }
}

void TTrayIcon::MouseDown(TrayButton button) {
    if (OnMouseDown)
        OnMouseDown(button, ShiftState() | ButtonShift(button), CursorPosition());
}

void TTrayIcon::MouseUp(TrayButton button) {
    if (OnMouseUp)
        OnMouseUp(button, ShiftState() | ButtonShift(button), CursorPosition());
}

void TTrayIcon::ShowPopupMenu() {
    if (!popupMenu_ || !popupOwner_)
        return;
    // The menu closes when the user clicks elsewhere only if its owner is in front.
    SetForegroundWindow(popupOwner_);
    const POINT at = CursorPosition();
    // The chosen item reaches popupOwner_ as WM_COMMAND, since no flag asks for it as the return
    // value.
    TrackPopupMenu(popupMenu_, TPM_LEFTALIGN | TPM_RIGHTBUTTON, at.x, at.y, 0, popupOwner_, nullptr);
    // Lets the menu's owner see the end of the menu before the next notification.
    PostMessageW(popupOwner_, WM_NULL, 0, 0);
}

LRESULT CALLBACK TTrayIcon::ApplicationProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                            DWORD_PTR data) {
    LRESULT result = DefSubclassProc(hwnd, message, wParam, lParam);
    if (message != WM_SIZE)
        return result;
    auto* self = reinterpret_cast<TTrayIcon*>(data);
    // An event handler's failure must not cross the window procedure.
    ProcedureBoundary(L"tray icon", WhenCaught::Log, 0, [&] {
        if (wParam == SIZE_MINIMIZED && !self->minimized_) {
            self->minimized_ = true;
            if (self->iconVisible_) {
                // A hidden window has no taskbar button.
                ShowWindow(hwnd, SW_HIDE);
                if (self->OnMinimize)
                    self->OnMinimize();
            }
        } else if (wParam != SIZE_MINIMIZED && self->minimized_) {
            self->minimized_ = false;
            if (!IsWindowVisible(hwnd))
                ShowWindow(hwnd, SW_SHOW);
            if (self->OnRestore)
                self->OnRestore();
        }
        return 0;
    });
    return result;
}

} // namespace lv
