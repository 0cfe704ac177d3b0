// Waiting while messages are handled.
#include "base/MessagePump.h"

#include <gtest/gtest.h>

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

} // namespace
