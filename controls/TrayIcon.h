// TTrayIcon: the program's icon in the taskbar's notification area. It shows one picture of
// an image list and, while cycling is on, steps through the list on a timer; a right-button
// press opens its menu; while the icon is shown, minimizing the application window hides
// that window, so the taskbar button goes and the icon is the way back.
//
// The component owns a hidden window of its own that receives the shell's notifications,
// the timer and the shell's word that it restarted (the icon then goes back to the new
// notification area). Everything runs on the thread that created it.
#pragma once

#include "base/Handles.h"

#include <windows.h>
#include <shellapi.h>

#include <cstddef>
#include <functional>
#include <string>

namespace lv {

inline constexpr wchar_t kTrayWindowClass[] = L"TTrayIconWindow";
// What the shell sends to the hidden window about the icon (WM_USER + 1024).
inline constexpr UINT kTrayCallbackMessage = 2048;
inline constexpr UINT kTrayIconId = 1;
inline constexpr UINT kTrayTimerId = 1;
// Message, icon and tip.
inline constexpr UINT kTrayRecordFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
// The shell's first layout of the notify-icon record, which every version of the shell
// reads: up to and including the 64-character tip (88 bytes in the 8-bit record of 32-bit
// Windows; in this wide-character record 152 bytes there and 168 on 64-bit Windows).
inline constexpr DWORD kTrayRecordSize = offsetof(NOTIFYICONDATAW, szTip) + sizeof(wchar_t) * 64;
static_assert(kTrayRecordSize == (sizeof(void*) == 8 ? 168u : 152u));
// The tip holds at most this many characters.
inline constexpr std::size_t kTrayHintLength = 63;

enum class TrayButton { Left, Right, Middle };
// The keys and buttons held when a mouse notification arrived.
enum TrayShift : UINT {
    kShiftKey = 1,
    kAltKey = 2,
    kCtrlKey = 4,
    kLeftButton = 8,
    kRightButton = 16,
    kMiddleButton = 32,
};

// The message the shell sends every top-level window when it has made its taskbar anew
// (it crashed or was restarted): the new notification area holds no icon of ours.
UINT TaskbarCreatedMessage();

// The shell's notify call: Shell_NotifyIconW unless a test gives its own.
using ShellNotify = std::function<BOOL(DWORD message, NOTIFYICONDATAW& record)>;

class TTrayIcon {
public:
    // Loads the built-in picture "SMTRAYICON" of `pictures` (null: the program) as the
    // icon, fills the notification record and creates the hidden window and the timer
    // (not running yet).
    explicit TTrayIcon(HMODULE pictures = nullptr, ShellNotify notify = {});
    TTrayIcon(const TTrayIcon&) = delete;
    TTrayIcon& operator=(const TTrayIcon&) = delete;
    // Frees the icon, takes it out of the notification area and stops the timer.
    ~TTrayIcon();

    UINT CycleInterval() const { return cycleInterval_; }
    void SetCycleInterval(UINT ms);
    int IconIndex() const { return iconIndex_; }
    // Clamped to the list's frames; the frame becomes the icon and the shell is told.
    // Without a list the index is 0.
    void SetIconIndex(int index);
    HIMAGELIST IconList() const { return iconList_; }
    // The list is not owned. Shows its frame 0.
    void SetIconList(HIMAGELIST list);
    bool CycleIcons() const { return cycleIcons_; }
    // On: back to frame 0 and the timer runs; off: the timer stops on the frame shown.
    void SetCycleIcons(bool cycle);
    const std::wstring& Hint() const { return hint_; }
    void SetHint(const std::wstring& hint);
    HICON Icon() const { return icon_.get(); }
    // A copy of the picture becomes the icon; the shell is told.
    void SetIcon(HICON icon);
    bool IconVisible() const { return iconVisible_; }
    // Adds the icon to the notification area or deletes it from there.
    void SetIconVisible(bool visible);
    // The menu a right-button press opens; its commands go to owner.
    void SetPopupMenu(HMENU menu, HWND owner);
    // The window whose minimizing and restoring the component takes over: minimized while
    // the icon is shown, it is hidden (and its taskbar button with it).
    void SetApplicationWindow(HWND application);

    // The step of the cycling timer: the next frame, after the last the first.
    void CycleStep();

    HWND MessageWindow() const { return window_; }
    const NOTIFYICONDATAW& Record() const { return record_; }

    std::function<void()> OnClick;
    std::function<void()> OnDblClick;
    std::function<void(TrayButton, UINT shift, POINT)> OnMouseDown;
    std::function<void(TrayButton, UINT shift, POINT)> OnMouseUp;
    std::function<void(UINT shift, POINT)> OnMouseMove;
    std::function<void()> OnMinimize;
    std::function<void()> OnRestore;
    // The shell has made its taskbar anew; the icon, when shown, is already back in it.
    std::function<void()> OnTaskbarCreated;

private:
    static LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK ApplicationProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam,
                                            UINT_PTR id, DWORD_PTR self);
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void HandleNotification(UINT mouseMessage);
    void TaskbarCreated();
    void MouseDown(TrayButton button);
    void MouseUp(TrayButton button);
    void ShowPopupMenu();
    BOOL Notify(DWORD message);
    void UpdateShell();
    void StartOrStopTimer();

    ShellNotify notify_;
    HWND window_ = nullptr;
    NOTIFYICONDATAW record_{};
    UniqueIcon icon_;
    UINT cycleInterval_ = 1000;
    int iconIndex_ = 0;
    HIMAGELIST iconList_ = nullptr;
    bool cycleIcons_ = false;
    std::wstring hint_;
    bool iconVisible_ = false;
    HMENU popupMenu_ = nullptr;
    HWND popupOwner_ = nullptr;
    HWND application_ = nullptr;
    bool minimized_ = false;
    bool clickPending_ = false;
};

} // namespace lv
