/*
 * Turns the question dialog's answer code into a bool; code 7 gives false.
 */
#include "controls/UserInterface.h"

namespace lv {

bool AskYesNo(UserInterface& ui, const std::wstring& caption, const std::wstring& message) {
    return ui.AskUser(caption, message, L"Yes", L"No", L"") == kAnswerFirst;
}

} // namespace lv
