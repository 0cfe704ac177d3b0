/*
 * Connects a dialog window to its C++ object. CreateDialogWindow passes the object's address as
 * the creation parameter, WM_INITDIALOG stores it in the window, and DialogProc fetches it for
 * later messages. RunModal needs a window created beforehand.
 */
#include "controls/ModalDialog.h"

#include "controls/ModalLoop.h"

#include <exception>
#include <string>

namespace lv {

ModalDialog::~ModalDialog() {
    DestroyDialogWindow();
}

bool ModalDialog::CreateDialogWindow(const wchar_t* className, DWORD style, HWND owner) {
    hwnd_ = CreateClassDialog(className, style, owner, DialogProc, reinterpret_cast<LPARAM>(this));
    return hwnd_ != nullptr;
}

void ModalDialog::RunModal() {
    // Cleared on each run, so a dialog ended once can be run again.
    done_ = false;
    ArrowPointer pointer;
    lv::RunModal(hwnd_, done_);
}

void ModalDialog::DestroyDialogWindow() {
    if (hwnd_ && IsWindow(hwnd_))
        DestroyWindow(hwnd_);
    hwnd_ = nullptr;
}

INT_PTR CALLBACK ModalDialog::DialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        SetWindowLongPtrW(hwnd, DWLP_USER, lParam);
        return FALSE;
    }
    auto* self = reinterpret_cast<ModalDialog*>(GetWindowLongPtrW(hwnd, DWLP_USER));
    // hwnd_ is set once creation has returned, so messages sent during creation don't reach
    // HandleMessage.
    if (!self || !self->hwnd_)
        return FALSE;
    try {
        return self->HandleMessage(message, wParam, lParam) ? TRUE : FALSE;
    } catch (const std::exception& error) {
        OutputDebugStringA((std::string("Lumivista dialog: ") + error.what() + "\n").c_str());
    } catch (...) {
        OutputDebugStringA("Lumivista dialog: an unknown error\n");
    }
    return FALSE;
}

} // namespace lv
