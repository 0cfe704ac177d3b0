// What the program's modal dialogs share: the modal message loop, keeping and restoring
// the mouse pointer, and letting pending messages through.
#pragma once

#include <windows.h>

#include <string>

namespace lv {

// Shows dialog and pumps messages (with dialog keyboard handling) until done turns true;
// the thread's other windows are disabled meanwhile and the dialog is hidden afterwards.
// A WM_QUIT ends the loop and is posted again for the outer loop.
void RunModal(HWND dialog, const bool& done);

// Processes the messages waiting in the thread's queue, then returns. Keys for dialog
// (when given) get its keyboard handling, as in its modal loop.
void ProcessPendingMessages(HWND dialog = nullptr);

// Remembers the mouse pointer, shows the normal arrow, and puts the remembered one back.
class ArrowPointer {
public:
    ArrowPointer();
    ArrowPointer(const ArrowPointer&) = delete;
    ArrowPointer& operator=(const ArrowPointer&) = delete;
    ~ArrowPointer();

private:
    HCURSOR saved_;
};

// Shows the hourglass for the owner's lifetime (a file with many icons read, a repair of
// the icon cache) and puts the pointer in use before back.
class WaitPointer {
public:
    WaitPointer();
    WaitPointer(const WaitPointer&) = delete;
    WaitPointer& operator=(const WaitPointer&) = delete;
    ~WaitPointer();

private:
    HCURSOR saved_;
};

// A top-level dialog window of a private class (registered on first use, with the dialog
// manager's window procedure), created hidden and empty; its controls are added by the
// dialog procedure; owned by owner (may be null). Null on failure.
HWND CreateClassDialog(const wchar_t* className, DWORD style, HWND owner, DLGPROC procedure,
                       LPARAM parameter);

// The window text of any window.
std::wstring WindowText(HWND hwnd);

} // namespace lv
