/*
 * Routes messages for the user through one replaceable UserInterface. ReportError turns an
 * exception into text, and ShowErrorText shows it under the remembered title, which is empty until
 * RememberApplicationTitle has run.
 */
#include "controls/ErrorReporting.h"

#include "controls/DialogUserInterface.h"
#include "controls/ErrorText.h"
#include "controls/ModalLoop.h"

namespace lv {

namespace {

std::wstring& TitleAtStart() {
    static std::wstring title;
    return title;
}

UserInterface*& InstalledUserInterface() {
    static UserInterface* installed = nullptr;
    return installed;
}

} // namespace

void RememberApplicationTitle(const std::wstring& title) {
    TitleAtStart() = title;
}

const std::wstring& ApplicationTitle() {
    return TitleAtStart();
}

UserInterface& ProgramUserInterface() {
    static DialogUserInterface real;
    UserInterface* installed = InstalledUserInterface();
    return installed ? *installed : real;
}

void InstallUserInterface(UserInterface* ui) {
    // Only the pointer is kept, so ui must stay alive until another one or null is installed.
    InstalledUserInterface() = ui;
}

void ShowErrorText(const std::wstring& text) {
    // Declared before the call so that its destructor restores the pointer after ShowAlert returns
    // or throws.
    ArrowPointer pointer;
    ProgramUserInterface().ShowAlert(ApplicationTitle(), text);
}

void ReportError(const std::exception_ptr& error) {
    const std::wstring text = ErrorText(error);
    if (!text.empty())
        ShowErrorText(text);
}

} // namespace lv
