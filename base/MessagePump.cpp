#include "base/MessagePump.h"

#include <utility>

namespace lv {

namespace {

// Messages belong to a thread: so do the commands that handle them.
struct CommandState {
    int running = 0;
    bool stopRequested = false;
    std::function<void()> afterwards;
};

thread_local CommandState commands;

} // namespace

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
        // A quit message ends the wait early, so the program still closes; so does a
        // command asked to stop, so the close does not wait for the pause.
        if (!ProcessMessages() || CommandInProgress::StopRequested())
            break;
        DWORD now = GetTickCount();
        // Elapsed time in unsigned arithmetic also ends the wait when the counter wraps.
        DWORD elapsed = now - start;
        if (elapsed >= milliseconds || now < start)
            break;
        // Asleep until a message arrives or the time is up. MWMO_INPUTAVAILABLE also wakes
        // for messages already in the queue that an earlier look saw but did not remove
        // (a dialog's own peek, a nested loop), which plain QS_ALLINPUT would sleep on.
        MsgWaitForMultipleObjectsEx(0, nullptr, milliseconds - elapsed, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
    }
    return end;
}

CommandInProgress::CommandInProgress() {
    ++commands.running;
}

CommandInProgress::~CommandInProgress() {
    if (--commands.running > 0)
        return;
    commands.stopRequested = false;
    // Taken out first: what runs may start a command of its own.
    std::function<void()> afterwards = std::exchange(commands.afterwards, nullptr);
    if (afterwards)
        afterwards();
}

bool CommandInProgress::Running() {
    return commands.running > 0;
}

bool CommandInProgress::StopRequested() {
    return commands.stopRequested;
}

void CommandInProgress::StopAll(std::function<void()> afterwards) {
    commands.stopRequested = true;
    commands.afterwards = std::move(afterwards);
}

} // namespace lv
