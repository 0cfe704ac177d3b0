// Exceptions stop at a procedure's boundary: the procedure answers with its fallback, and the
// user is shown the error only where asked.
#include "base/FileErrors.h"
#include "controls/ErrorReporting.h"
#include "controls/ProcedureBoundary.h"
#include "support/ScriptedUserInterface.h"

#include <gtest/gtest.h>

namespace {

using lv::ProcedureBoundary;
using lv::WhenCaught;
using lvtest::ScriptedUserInterface;

// The fallback 0 differs from 42, so the value can have come from nowhere but the function itself.
TEST(ProcedureBoundary, PassesTheResultWhenNothingFails) {
    ScriptedUserInterface ui;
    lvtest::InstalledScript installed(ui);
    EXPECT_EQ(ProcedureBoundary(L"test", WhenCaught::LogAndReport, 0, [] { return 42; }), 42);
    EXPECT_TRUE(ui.Requests().empty());
}

// Both ways return the fallback -1; WhenCaught decides whether an alert is added. Code 112 makes
// that alert the text for a full disk.
TEST(ProcedureBoundary, StopsTheErrorAndReportsOnlyWhenAsked) {
    struct Case {
        const char* name;
        WhenCaught what;
        std::size_t alerts;
    };
    for (Case c :
         {Case{"log only", WhenCaught::Log, 0}, Case{"log and report", WhenCaught::LogAndReport, 1}}) {
        SCOPED_TRACE(c.name);
        ScriptedUserInterface ui;
        lvtest::InstalledScript installed(ui);
        lv::RememberApplicationTitle(L"Lumivista");
        // The return type is spelled out because a body that just throws would be deduced as void
        // and couldn't match the fallback.
        int result = ProcedureBoundary(L"test", c.what, -1, []() -> int { throw lv::InOutError(112); });
        EXPECT_EQ(result, -1);
        // Stops the row on a wrong count, so that Requests()[0] below is there to be read.
        ASSERT_EQ(ui.Requests().size(), c.alerts);
        if (c.alerts) {
            EXPECT_EQ(ui.Requests()[0].message,
                      L"The disk is full! Please insert another disk and try again.");
        }
    }
}

TEST(ProcedureBoundary, StopsErrorsOfAnyKind) {
    ScriptedUserInterface ui;
    lvtest::InstalledScript installed(ui);
    // A thrown int has no message to pass on, so the alert falls back to a general text.
    EXPECT_EQ(ProcedureBoundary(L"test", WhenCaught::LogAndReport, 7, []() -> int { throw 3; }), 7);
    ASSERT_EQ(ui.Requests().size(), 1u);
    EXPECT_EQ(ui.Requests()[0].message, L"Unknown error");
}

} // namespace
