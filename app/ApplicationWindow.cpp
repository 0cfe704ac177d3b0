#include "app/ApplicationWindow.h"

namespace lv {

namespace {

LRESULT CALLBACK ApplicationProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // WM_SECOND_INSTANCE needs no answer: the second start goes on starting by itself.
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

} // namespace

ApplicationWindow::ApplicationWindow(HINSTANCE instance) {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = ApplicationProc;
    wc.hInstance = instance;
    wc.lpszClassName = kApplicationClass;
    RegisterClassExW(&wc);
    // A real top-level window, never shown, so that other starts find it.
    hwnd_ = CreateWindowExW(WS_EX_TOOLWINDOW, kApplicationClass, kApplicationTitle, WS_POPUP, 0, 0, 0, 0,
                            nullptr, nullptr, instance, nullptr);
}

ApplicationWindow::~ApplicationWindow() {
    if (hwnd_)
        DestroyWindow(hwnd_);
}

HWND FindRunningInstance() {
    return FindWindowW(kApplicationClass, kApplicationTitle);
}

void TellRunningInstance(HWND running) {
    DWORD_PTR answer = 0;
    SendMessageTimeoutW(running, WM_SECOND_INSTANCE, 0, 0, SMTO_NORMAL | SMTO_ABORTIFHUNG,
                        kSecondInstanceTimeoutMs, &answer);
}

} // namespace lv
