// The least a program with a window can do: show a top-level window of the main window's
// size holding a list, then wait for its close. The start-up benchmark measures the program
// against it. With "/x" it ends as soon as the window has been shown and painted once.
#include <windows.h>

#include <cwchar>

namespace {

constexpr wchar_t kClass[] = L"LumivistaBareWindow";
constexpr int kRows = 15;

LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

} // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR commandLine, int) {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = WindowProc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    wc.lpszClassName = kClass;
    RegisterClassExW(&wc);
    HWND window = CreateWindowExW(0, kClass, L"Bare", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT, 718,
                                  555, nullptr, nullptr, instance, nullptr);
    HWND list = CreateWindowExW(WS_EX_CLIENTEDGE, L"LISTBOX", nullptr,
                                WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT, 17,
                                55, 137, 321, window, nullptr, instance, nullptr);
    for (int row = 1; row <= kRows; ++row) {
        wchar_t text[32];
        std::swprintf(text, 32, L"Row %d", row);
        SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
    }
    ShowWindow(window, SW_SHOW);
    UpdateWindow(window);
    if (std::wcsstr(commandLine, L"/x")) {
        DestroyWindow(window);
        return 0;
    }
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return 0;
}
