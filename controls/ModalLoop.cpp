/*
 * Runs dialogs modally with a message loop of its own and builds their windows from a template in
 * memory. RunModal disables the thread's other windows, pumps messages until a handler sets the
 * caller's flag, then enables them again. The two pointer classes change the mouse pointer in the
 * constructor and restore it in the destructor, so nested ones undo in reverse order.
 */
#include "controls/ModalLoop.h"

#include <cstring>
#include <set>
#include <vector>

namespace lv {

namespace {

struct ThreadWindows {
    HWND except;
    std::vector<HWND> found;
};

BOOL CALLBACK CollectEnabled(HWND hwnd, LPARAM lParam) {
    auto* windows = reinterpret_cast<ThreadWindows*>(lParam);
    // Windows that are already disabled are left out, so they stay disabled afterwards. That lets
    // one modal dialog open another: the inner loop doesn't enable what the outer one disabled.
    if (hwnd != windows->except && IsWindowVisible(hwnd) && IsWindowEnabled(hwnd))
        windows->found.push_back(hwnd);
    return TRUE;
}

} // namespace

void RunModal(HWND dialog, const bool& done) {
    ThreadWindows others{dialog, {}};
    EnumThreadWindows(GetCurrentThreadId(), CollectEnabled, reinterpret_cast<LPARAM>(&others));
    for (HWND hwnd : others.found)
        EnableWindow(hwnd, FALSE);

    ShowWindow(dialog, SW_SHOW);
    SetActiveWindow(dialog);
    MSG msg;
    // The flag is a reference read before each wait, so it has to be set while a message is being
    // handled. Set at another time, it goes unnoticed until the next message arrives.
    while (!done) {
        const BOOL got = GetMessageW(&msg, nullptr, 0, 0);
        if (got == 0) {
            // GetMessageW has taken WM_QUIT off the queue, so it is posted again with its exit
            // code. Otherwise the outer loop would keep running.
            PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        if (got < 0)
            break;
        // Tab, Enter, Escape and similar keys are used up here, and a message handled this way
        // must not be dispatched a second time.
        if (!IsDialogMessageW(dialog, &msg)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
    }
    // Enable the others before hiding, so that activation goes back to them.
    for (auto it = others.found.rbegin(); it != others.found.rend(); ++it)
        if (IsWindow(*it))
            EnableWindow(*it, TRUE);
    ShowWindow(dialog, SW_HIDE);
}

void ProcessPendingMessages(HWND dialog) {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(msg.wParam));
            // Returns at once, since another pass would fetch the WM_QUIT just posted and repeat
            // forever.
            return;
        }
        if (dialog && IsDialogMessageW(dialog, &msg))
            continue;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

ArrowPointer::ArrowPointer() : saved_(GetCursor()) {
    SetCursor(LoadCursorW(nullptr, IDC_ARROW));
}

ArrowPointer::~ArrowPointer() {
    SetCursor(saved_);
}

WaitPointer::WaitPointer() : saved_(SetCursor(LoadCursorW(nullptr, IDC_WAIT))) {}

WaitPointer::~WaitPointer() {
    SetCursor(saved_);
}

HWND CreateClassDialog(const wchar_t* className, DWORD style, HWND owner, DLGPROC procedure,
                       LPARAM parameter) {
    static std::set<std::wstring> registered;
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    if (!registered.count(className)) {
        WNDCLASSEXW wc{};
        wc.cbSize = sizeof(wc);
        wc.style = CS_DBLCLKS;
        wc.lpfnWndProc = DefDlgProcW;
        // DefDlgProcW keeps its own data in these extra window bytes, DWLP_USER included, so a
        // class using it must reserve them.
        wc.cbWndExtra = DLGWINDOWEXTRA;
        wc.hInstance = instance;
        wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
        wc.lpszClassName = className;
        // A class that already exists under this name counts as success and is used as it is.
        if (!RegisterClassExW(&wc) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS)
            return nullptr;
        registered.insert(className);
    }
    // An in-memory template: header, no menu, the class name, an empty title, no items.
    const size_t nameLength = std::wcslen(className) + 1;
    // DWORD storage gives the alignment a dialog template requires. A two-letter class name has
    // nameLength 3: (18 + 12) / 4 + 2 makes 9 DWORDs, or 36 bytes, for the 28 bytes written.
    std::vector<DWORD> storage((sizeof(DLGTEMPLATE) + (nameLength + 3) * sizeof(WORD)) / sizeof(DWORD) + 2,
                               0);
    auto* header = reinterpret_cast<DLGTEMPLATE*>(storage.data());
    header->style = style;
    header->dwExtendedStyle = 0;
    header->cdit = 0;
    auto* words = reinterpret_cast<WORD*>(header + 1);
    *words++ = 0; // menu
    for (size_t i = 0; i < nameLength; ++i)
        *words++ = static_cast<WORD>(className[i]);
    *words++ = 0; // title
    return CreateDialogIndirectParamW(instance, header, owner, procedure, parameter);
}

std::wstring WindowText(HWND hwnd) {
    const int length = GetWindowTextLengthW(hwnd);
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    // Cut to the characters really copied, since the length asked for first may be an
    // overestimate.
    text.resize(static_cast<size_t>(GetWindowTextW(hwnd, text.data(), length + 1)));
    return text;
}

} // namespace lv
