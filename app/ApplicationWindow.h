// The program's hidden application window: the owner of its other windows and what a
// second start of the program looks for (class "TApplication", title "Lumivista ").
#pragma once

#include <windows.h>

namespace lv {

inline constexpr wchar_t kApplicationClass[] = L"TApplication";
// The product name followed by one space.
inline constexpr wchar_t kApplicationTitle[] = L"Lumivista ";
// Sent by a second start to the running one; wParam and lParam 0.
inline constexpr UINT WM_SECOND_INSTANCE = WM_USER + 124;

class ApplicationWindow {
public:
    explicit ApplicationWindow(HINSTANCE instance);
    ApplicationWindow(const ApplicationWindow&) = delete;
    ApplicationWindow& operator=(const ApplicationWindow&) = delete;
    ~ApplicationWindow();
    HWND Handle() const { return hwnd_; }

private:
    HWND hwnd_ = nullptr;
};

// How long a second start waits for the running one to take WM_SECOND_INSTANCE.
inline constexpr UINT kSecondInstanceTimeoutMs = 5000;

// The running instance's application window, or null.
HWND FindRunningInstance();
// Sends it WM_SECOND_INSTANCE, waiting at most kSecondInstanceTimeoutMs (and not at all
// for one that hangs): a busy first instance never holds up this start.
void TellRunningInstance(HWND running);

} // namespace lv
