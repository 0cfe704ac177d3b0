#include "base/MessagePump.h"

namespace lv {

bool ProcessMessages(HWND dialog) {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            // The program is ending: hand the quit back to the message loop.
            PostQuitMessage(static_cast<int>(msg.wParam));
            return false;
        }
        if (dialog && IsDialogMessageW(dialog, &msg))
            continue;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return true;
}

DWORD PauseWithMessages(DWORD milliseconds) {
    const DWORD start = GetTickCount();
    const DWORD end = start + milliseconds;
    for (;;) {
        // A quit message ends the wait early, so the program still closes.
        if (!ProcessMessages())
            break;
        DWORD now = GetTickCount();
        // Elapsed time in unsigned arithmetic also ends the wait when the counter wraps.
        if (now - start >= milliseconds || now < start)
            break;
    }
    return end;
}

} // namespace lv
