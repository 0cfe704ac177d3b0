// The settings-change notice reaches every top-level window that answers, and a window
// whose program has stopped answering cannot hold the caller (its thread's other windows
// are not waited for again).
#include "base/Handles.h"
#include "themes/DesktopTheme.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace lv {
namespace {

std::atomic<int> noticesSeen{0};

LRESULT CALLBACK CountingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_WININICHANGE)
        ++noticesSeen;
    return DefWindowProcW(window, message, wParam, lParam);
}

BOOL CALLBACK CountWindow(HWND, LPARAM count) {
    ++*reinterpret_cast<int*>(count);
    return TRUE;
}

HWND MakeWindow(const wchar_t* title) {
    WNDCLASSW wc{};
    wc.lpfnWndProc = CountingProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"LumivistaNotifyProbe";
    RegisterClassW(&wc);
    return CreateWindowW(wc.lpszClassName, title, WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr, wc.hInstance,
                         nullptr);
}

TEST(NotifyAllWindows, HungWindowDoesNotHoldTheCaller) {
    UniqueKernelHandle ready(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    UniqueKernelHandle release(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    // Two windows on a thread that stops handling messages once they exist.
    std::atomic<DWORD> hungThread{0};
    std::thread hung([&] {
        hungThread = GetCurrentThreadId();
        HWND first = MakeWindow(L"hung 1");
        HWND second = MakeWindow(L"hung 2");
        SetEvent(ready.get());
        WaitForSingleObject(release.get(), INFINITE);
        DestroyWindow(first);
        DestroyWindow(second);
    });
    ASSERT_EQ(WaitForSingleObject(ready.get(), 10000), WAIT_OBJECT_0);
    HWND own = MakeWindow(L"answers");
    noticesSeen = 0;

    // The system may give the thread top-level windows of its own (an input-method window).
    int hungWindows = 0;
    EnumThreadWindows(hungThread, CountWindow, reinterpret_cast<LPARAM>(&hungWindows));
    ASSERT_GE(hungWindows, 2);

    NotifyOutcome outcome = TDesktopTheme::NotifyAllWindows();

    SetEvent(release.get());
    hung.join();
    DestroyWindow(own);
    EXPECT_EQ(outcome.unanswered, hungWindows) << "every window of the stopped thread";
    EXPECT_GE(outcome.notified, 1);
    EXPECT_EQ(noticesSeen, 1) << "the window of this thread handled the notice";
}

} // namespace
} // namespace lv
