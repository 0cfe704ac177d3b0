#include "app/StartSteps.h"

#include "controls/ProcedureBoundary.h"

#include <utility>

namespace lv {

void StartSteps::Add(std::function<void()> step) {
    steps_.push_back(std::move(step));
}

void StartSteps::RunNext() {
    if (running_ || steps_.empty())
        return;
    // Taken first: a step that fails is reported as a handler's failure would be, and the
    // next one still runs.
    std::function<void()> step = std::move(steps_.front());
    steps_.pop_front();
    running_ = true;
    ProcedureBoundary(L"start", WhenCaught::LogAndReport, 0, [&] {
        step();
        return 0;
    });
    running_ = false;
}

void StartSteps::RunAll() {
    while (!running_ && !steps_.empty())
        RunNext();
}

} // namespace lv
