#include "base/ShellDesktop.h"

namespace lv {

namespace {

HWND ListViewOf(HWND top) {
    HWND view = FindWindowExW(top, nullptr, L"SHELLDLL_DefView", nullptr);
    return view ? FindWindowExW(view, nullptr, L"SysListView32", nullptr) : nullptr;
}

} // namespace

HWND FindShellDesktopListView() {
    for (HWND progman = FindWindowExW(nullptr, nullptr, L"Progman", L"Program Manager"); progman;
         progman = FindWindowExW(nullptr, progman, L"Progman", L"Program Manager")) {
        // A match without the view does not end the search; its handle becomes the point after
        // which the next call goes on.
        if (HWND list = ListViewOf(progman))
            return list;
    }
    // Several "WorkerW" windows exist; only one holds the desktop's view.
    for (HWND worker = FindWindowExW(nullptr, nullptr, L"WorkerW", nullptr); worker;
         worker = FindWindowExW(nullptr, worker, L"WorkerW", nullptr)) {
        if (HWND list = ListViewOf(worker))
            return list;
    }
    return nullptr;
}

bool SendToShellWindow(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    DWORD_PTR value = 0;
    if (!window || !SendMessageTimeoutW(window, message, wParam, lParam, SMTO_ABORTIFHUNG | SMTO_BLOCK,
                                        kShellMessageTimeoutMs, &value))
        return false;
    if (result)
        *result = static_cast<LRESULT>(value);
    return true;
}

} // namespace lv
