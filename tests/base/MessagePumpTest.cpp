// Waiting while messages are handled.
#include "base/MessagePump.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

TEST(MessagePump, PauseWithMessagesProcessesMessagesAtLeastOnce) {
    MSG msg;
    PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE); // the thread gets its queue
    ASSERT_TRUE(PostThreadMessageW(GetCurrentThreadId(), WM_APP + 7, 0, 0));
    DWORD before = GetTickCount();
    DWORD end = lv::PauseWithMessages(0);
    EXPECT_FALSE(PeekMessageW(&msg, nullptr, WM_APP + 7, WM_APP + 7, PM_REMOVE));
    // The start is read after 'before', and the end is the start itself.
    EXPECT_GE(static_cast<LONG>(end - before), 0);
    EXPECT_LE(static_cast<LONG>(end - GetTickCount()), 0);
}

TEST(MessagePump, PauseWithMessagesWaitsUntilTheEndTick) {
    DWORD end = lv::PauseWithMessages(50);
    EXPECT_GE(static_cast<LONG>(GetTickCount() - end), 0);
}

TEST(MessagePump, PauseWithMessagesHandsAQuitBack) {
    PostQuitMessage(7);
    lv::PauseWithMessages(2000);
    MSG msg{};
    ASSERT_TRUE(PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(msg.wParam, 7u);
}

ULONGLONG ThreadCpuMilliseconds() {
    FILETIME created, exited, kernel, user;
    if (!GetThreadTimes(GetCurrentThread(), &created, &exited, &kernel, &user))
        return 0;
    auto ticks = [](FILETIME t) { return (ULONGLONG(t.dwHighDateTime) << 32) | t.dwLowDateTime; };
    return (ticks(kernel) + ticks(user)) / 10000;
}

// A window whose messages are counted, for the pause to handle.
struct CountingWindow {
    static LRESULT CALLBACK Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
        if (message == WM_APP + 1) {
            ++handled;
            handledAt = GetTickCount();
            if (stopOnMessage)
                lv::CommandInProgress::StopAll([] { ++afterwardsRuns; });
            return 0;
        }
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
    CountingWindow() {
        WNDCLASSW wc{};
        wc.lpfnWndProc = Proc;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = L"LumivistaPumpTest";
        RegisterClassW(&wc);
        hwnd = CreateWindowExW(0, wc.lpszClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, wc.hInstance,
                               nullptr);
        handled = 0;
        afterwardsRuns = 0;
        stopOnMessage = false;
    }
    ~CountingWindow() { DestroyWindow(hwnd); }
    HWND hwnd = nullptr;
    static inline int handled = 0;
    static inline DWORD handledAt = 0;
    static inline bool stopOnMessage = false;
    static inline int afterwardsRuns = 0;
};

// The 10-second pauses of the theme page and the icon-cache repair sleep until a message
// comes: a thread that spun through them kept a processor busy the whole time.
TEST(MessagePump, PauseWithMessagesSleepsAndStillAnswersAtOnce) {
    CountingWindow window;
    ASSERT_TRUE(window.hwnd);
    const HWND target = window.hwnd;
    DWORD postedAt = 0;
    std::thread poster([target, &postedAt] {
        Sleep(300);
        postedAt = GetTickCount();
        PostMessageW(target, WM_APP + 1, 0, 0);
    });
    const ULONGLONG cpuBefore = ThreadCpuMilliseconds();
    const DWORD start = GetTickCount();
    lv::PauseWithMessages(1500);
    const DWORD took = GetTickCount() - start;
    const ULONGLONG cpu = ThreadCpuMilliseconds() - cpuBefore;
    poster.join();
    EXPECT_GE(took, 1500u);
    EXPECT_EQ(CountingWindow::handled, 1) << "the message posted during the pause";
    EXPECT_LT(CountingWindow::handledAt - postedAt, 200u) << "handled when it came, not at the end";
    EXPECT_LT(cpu, 300u) << "the pause used " << cpu << " ms of processor time in " << took << " ms";
}

// A close asked during a command's pause: the pause ends at once, and what the close left
// for afterwards runs only when the last command has ended.
TEST(MessagePump, StoppedCommandEndsItsPausesAndRunsWhatWasLeftAfterwards) {
    CountingWindow window;
    ASSERT_TRUE(window.hwnd);
    CountingWindow::stopOnMessage = true;
    EXPECT_FALSE(lv::CommandInProgress::Running());
    {
        lv::CommandInProgress outer;
        {
            lv::CommandInProgress inner;
            EXPECT_TRUE(lv::CommandInProgress::Running());
            PostMessageW(window.hwnd, WM_APP + 1, 0, 0);
            const DWORD start = GetTickCount();
            lv::PauseWithMessages(5000);
            EXPECT_LT(GetTickCount() - start, 1000u) << "the pause did not end when asked to stop";
            EXPECT_TRUE(lv::CommandInProgress::StopRequested());
            const DWORD again = GetTickCount();
            lv::PauseWithMessages(5000);
            EXPECT_LT(GetTickCount() - again, 1000u) << "a later pause of the stopped command";
        }
        EXPECT_EQ(CountingWindow::afterwardsRuns, 0) << "ran before the outer command ended";
    }
    EXPECT_EQ(CountingWindow::afterwardsRuns, 1);
    EXPECT_FALSE(lv::CommandInProgress::Running());
    EXPECT_FALSE(lv::CommandInProgress::StopRequested());
    // The next command starts afresh: its pauses last.
    lv::CommandInProgress next;
    const DWORD start = GetTickCount();
    lv::PauseWithMessages(300);
    EXPECT_GE(GetTickCount() - start, 300u);
}

} // namespace
