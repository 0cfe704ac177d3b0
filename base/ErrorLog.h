// The log of errors that are caught and not shown: one line each through OutputDebugString
// (a debugger, or Wine's debug channel, shows it).
#pragma once

#include <exception>

namespace lv {

// "Lumivista: <where>: <the error's message>"; never raises.
void LogCaughtError(const wchar_t* where, const std::exception_ptr& error) noexcept;

} // namespace lv
