// Runs the code under test on a thread of its own, as the program's one UI thread, while
// the test drives its windows from the test's thread.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <thread>

namespace lvtest {

class UiThread {
public:
    // body's result (a dialog's answer, or whether it was accepted) is what Finish gives.
    explicit UiThread(std::function<int()> body)
        : thread_([this, body = std::move(body)] {
              threadId_ = GetCurrentThreadId();
              result_ = body();
              done_ = true;
          }) {}
    UiThread(const UiThread&) = delete;
    UiThread& operator=(const UiThread&) = delete;
    // Waits for the body; a body still running after the wait is ended with WM_QUIT, which
    // the modal loops give up on.
    int Finish() {
        for (int i = 0; i < 200 && !done_; ++i)
            Sleep(25);
        while (!done_) {
            ADD_FAILURE() << "the dialog did not close; quitting its loop";
            PostThreadMessageW(threadId_, WM_QUIT, 0, 0);
            Sleep(200);
        }
        thread_.join();
        return result_;
    }
    ~UiThread() {
        if (thread_.joinable())
            Finish();
    }

private:
    std::atomic<bool> done_{false};
    std::atomic<DWORD> threadId_{0};
    std::atomic<int> result_{-1};
    std::thread thread_;
};

} // namespace lvtest
