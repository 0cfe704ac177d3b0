// What the start leaves for after the main window takes input: steps run in order, one at a
// time while the window's thread has nothing else to do (the message loop), and all those
// left at once before anything that needs the start complete (a command, a close).
#pragma once

#include <deque>
#include <functional>

namespace lv {

class StartSteps {
public:
    void Add(std::function<void()> step);
    bool Pending() const { return !steps_.empty(); }
    // The next step. Nothing while a step runs: one that shows a message handles messages,
    // and a command among them must not start the steps after it.
    void RunNext();
    // Every step left, in order; nothing while a step runs.
    void RunAll();
    // Drops the steps not yet run (the window goes).
    void Discard() { steps_.clear(); }

private:
    std::deque<std::function<void()>> steps_;
    bool running_ = false;
};

} // namespace lv
