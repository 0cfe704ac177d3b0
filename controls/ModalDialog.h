// The skeleton every modal dialog of the program stands on (the alert, the question and
// the picture dialog): a window of a private class run by the dialog manager, whose
// procedure hands each message to the dialog object behind one exception boundary, the
// modal loop with the normal pointer, and the window's end with the object.
#pragma once

#include <windows.h>

namespace lv {

class ModalDialog {
public:
    ModalDialog(const ModalDialog&) = delete;
    ModalDialog& operator=(const ModalDialog&) = delete;
    virtual ~ModalDialog();

    HWND Handle() const { return hwnd_; }

protected:
    ModalDialog() = default;

    // Makes the hidden, empty dialog window of the class (registered on first use),
    // owned by owner (may be null). False when it cannot be made.
    bool CreateDialogWindow(const wchar_t* className, DWORD style, HWND owner);
    // Shows the dialog with the normal pointer and runs the modal loop until EndModal;
    // the dialog is hidden, not destroyed, afterwards.
    void RunModal();
    void EndModal() { done_ = true; }
    void DestroyDialogWindow();

    // A message for the dialog; true when handled. An exception it throws is logged and
    // the message counts as not handled: nothing crosses the dialog procedure.
    virtual bool HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) = 0;

private:
    static INT_PTR CALLBACK DialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

    HWND hwnd_ = nullptr;
    bool done_ = false;
};

} // namespace lv
