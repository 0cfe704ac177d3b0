// Timing for the benchmarks: wall-clock seconds of one run, and the best of several.
#pragma once

#include <windows.h>

#include <algorithm>
#include <functional>

namespace lvbench {

inline double Seconds(const std::function<void()>& work) {
    LARGE_INTEGER frequency, start, end;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&start);
    work();
    QueryPerformanceCounter(&end);
    return static_cast<double>(end.QuadPart - start.QuadPart) / static_cast<double>(frequency.QuadPart);
}

// The fastest of a few runs: the others mostly measure the machine's other work.
inline double Best(int runs, const std::function<void()>& work) {
    double best = 1e30;
    for (int i = 0; i < runs; ++i)
        best = std::min(best, Seconds(work));
    return best;
}

} // namespace lvbench
