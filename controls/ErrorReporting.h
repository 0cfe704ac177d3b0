// Showing errors to the user: the message for an error through the alert dialog, titled
// with the application's title as it was at start.
#pragma once

#include "controls/UserInterface.h"

#include <exception>
#include <string>

namespace lv {

// Taken once at start; the title error messages carry from then on.
void RememberApplicationTitle(const std::wstring& title);
const std::wstring& ApplicationTitle();

// The interface every question and message goes through: the real dialogs unless another
// one is installed (tests install a scripted one; null puts the real dialogs back).
UserInterface& ProgramUserInterface();
void InstallUserInterface(UserInterface* ui);

// Shows text with ShowAlert under the application's title, with the normal arrow pointer
// meanwhile; the pointer in use before (an hourglass, say) comes back afterwards.
void ShowErrorText(const std::wstring& text);

// The message for error (see ErrorText) through ShowErrorText; nothing for an empty text.
void ReportError(const std::exception_ptr& error);

} // namespace lv
