// The texts the program shows for errors: the table of input/output error codes and the
// rule that turns any caught error into a message. No window code here.
#pragma once

#include "base/FileErrors.h"

#include <exception>
#include <stdexcept>
#include <string>

namespace lv {

// Memory could not be given back: the heap is no longer trustworthy.
class InvalidPointerError : public std::runtime_error {
public:
    InvalidPointerError() : std::runtime_error("Invalid pointer operation") {}
};

// The text for an input/output error code; empty for 0 (nothing to tell).
std::wstring IOErrorText(int code);

// The message for a caught error: the code's text for InOutError (base/FileErrors.h), fixed texts for running
// out of memory and for a failed release, the error's own message otherwise. Empty when
// there is nothing to show.
std::wstring ErrorText(const std::exception_ptr& error);

} // namespace lv
