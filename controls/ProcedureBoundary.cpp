/*
 * Logs a caught error and, if asked, reports it; a failure of the report is logged in turn, so
 * nothing escapes the noexcept function.
 */
#include "controls/ProcedureBoundary.h"

#include "base/ErrorLog.h"
#include "controls/ErrorReporting.h"

namespace lv {

void HandleCaughtError(const wchar_t* procedure, const std::exception_ptr& error, WhenCaught what) noexcept {
    LogCaughtError(procedure, error);
    if (what != WhenCaught::LogAndReport)
        return;
    try {
        ReportError(error);
    } catch (...) {
        LogCaughtError(L"showing an error", std::current_exception());
    }
}

} // namespace lv
