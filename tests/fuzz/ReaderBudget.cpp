/*
 * Runs the work once and turns its time and its growth in working set into a printed line and an
 * exit code. The starting working set is read before the clock starts and the peak after it stops,
 * so neither query is timed.
 */
#include "ReaderBudget.h"

#include <windows.h>
#include <psapi.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace lvbudget {

namespace {

PROCESS_MEMORY_COUNTERS Counters() {
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof counters;
    GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
    return counters;
}

double MiB(std::uint64_t bytes) {
    return static_cast<double>(bytes) / static_cast<double>(kMiB);
}

} // namespace

void MeasureAndExit(const char* what, Budget budget, const std::function<void()>& work) {
    const std::uint64_t before = Counters().WorkingSetSize;
    const auto start = std::chrono::steady_clock::now();
    int code = 0;
    try {
        work();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: threw %s\n", what, e.what());
        code = 2;
    } catch (...) {
        std::fprintf(stderr, "%s: threw\n", what);
        code = 2;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const std::uint64_t peak = Counters().PeakWorkingSetSize;
    // Both counts are unsigned: without the test, a peak below the start would wrap to a huge
    // growth.
    const std::uint64_t grown = peak > before ? peak - before : 0;
    // Work that threw keeps code 2 even when over budget; meeting a limit exactly still passes.
    if (code == 0 && (grown > budget.bytes || seconds > budget.seconds))
        code = 1;
    // Standard output reaches the test's log in every case, standard error the failure's.
    for (FILE* out : {stdout, stderr}) {
        std::fprintf(
            out, "%s: %.1f MiB at peak above %.1f MiB before (budget %.1f MiB), %.3f s (bound %.1f s)%s\n",
            what, MiB(grown), MiB(before), MiB(budget.bytes), seconds, budget.seconds,
            code == 1 ? ": OVER BUDGET" : "");
        std::fflush(out);
    }
    // Skips destructors and atexit handlers, so the output relies on the flushes above.
    std::_Exit(code);
}

} // namespace lvbudget
