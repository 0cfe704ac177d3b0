// The one place an exception stops in a window procedure, a dialog procedure or a hook:
// it must never unwind through the system's code that called the procedure. The error is
// logged, and shown to the user through ReportError where the user must know of it.
#pragma once

#include <exception>

namespace lv {

enum class WhenCaught {
    Log,          // drawing and plumbing: the user could do nothing about it
    LogAndReport, // a user's action failed: the message is shown
};

// Logs the error and, when asked, shows it; never raises.
void HandleCaughtError(const wchar_t* procedure, const std::exception_ptr& error, WhenCaught what) noexcept;

// Runs body and returns its result; an exception gives onError after HandleCaughtError.
template <typename Result, typename Body>
Result ProcedureBoundary(const wchar_t* procedure, WhenCaught what, Result onError, Body&& body) noexcept {
    try {
        return body();
    } catch (...) {
        HandleCaughtError(procedure, std::current_exception(), what);
        return onError;
    }
}

} // namespace lv
