/*
 * Ties a window run by the dialog manager to its C++ object through DWLP_USER: the pointer goes in
 * at WM_INITDIALOG, later messages find the object by it, and the destructor clears it before
 * destroying the window.
 */
#include "controls/ModalDialog.h"

#include "controls/ModalLoop.h"
#include "controls/ProcedureBoundary.h"

#include <exception>
#include <string>

namespace lv {

ModalDialog::~ModalDialog() {
    // By now the derived dialog is gone: the window's last messages must not reach it.
    if (hwnd_ && IsWindow(hwnd_))
        SetWindowLongPtrW(hwnd_, DWLP_USER, 0);
    DestroyDialogWindow();
}

bool ModalDialog::CreateDialogWindow(const wchar_t* className, DWORD style, HWND owner) {
    hwnd_ = CreateClassDialog(className, style, owner, DialogProc, reinterpret_cast<LPARAM>(this));
    return hwnd_ != nullptr;
}

void ModalDialog::RunModal() {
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
    // hwnd_ stays null until CreateClassDialog returns, so messages sent during creation are left
    // to the dialog manager, and HandleMessage can rely on Handle() being set.
    if (!self || !self->hwnd_)
        return FALSE;
    return ProcedureBoundary(L"dialog", WhenCaught::Log, INT_PTR{FALSE},
                             [&] { return self->HandleMessage(message, wParam, lParam) ? TRUE : FALSE; });
}

} // namespace lv
