// The log of errors that are caught and not shown: one line each through OutputDebugString
// (a debugger, or Wine's debug channel, shows it).
#pragma once

#include <exception>

namespace lv {

// "Lumivista: <where>: <the error's message>"; never raises.
void LogCaughtError(const wchar_t* where, const std::exception_ptr& error) noexcept;

// Runs body and gives its result; an exception is logged and gives onError. The boundary
// of a procedure the system calls where no user is there to be told (the companion library
// inside the shell); the program's windows report through controls/ProcedureBoundary.h.
template <typename Result, typename Body>
Result LoggingBoundary(const wchar_t* where, Result onError, Body&& body) noexcept {
    try {
        return body();
    } catch (...) {
        LogCaughtError(where, std::current_exception());
        return onError;
    }
}

} // namespace lv
