// Budgets of the readers of outside bytes: a reader handed a hostile file at its size
// limit stays within a stated memory and time. The fuzz targets find inputs that crash a
// reader; these find inputs that make it take far more than the file holds.
//
// Each measurement runs in a fresh process of the test (a death test's child), so that the
// peak working set the system reports is the reader's own and not that of an earlier case.
// The input is made, and read into memory where the reader takes bytes, before the
// measurement starts: what is counted is what the reader adds to it. The time bound is
// generous, many times what the reader needs: only work that grows with the square of the
// input (or with a count the file claims) breaks it.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

namespace lvbudget {

inline constexpr std::uint64_t kMiB = 1ull << 20;

struct Budget {
    std::uint64_t bytes = 0; // peak memory above what the process held before the work
    double seconds = 0;
};

// Runs work, prints what it took beside the budget, and ends the process: exit code 0
// within the budget, 1 beyond it, 2 when work threw.
[[noreturn]] void MeasureAndExit(const char* what, Budget budget, const std::function<void()>& work);

} // namespace lvbudget

// The statement `work` runs in a child process and must stay within `budget`.
#define EXPECT_WITHIN_BUDGET(what, budget, work)                                                             \
    EXPECT_EXIT(::lvbudget::MeasureAndExit((what), (budget), [&] { work; }), ::testing::ExitedWithCode(0), "")
