// The loading window in the test's own process: its look, and the key that keeps a
// run-then-exit start open.
#include "ProgramDriver.h"
#include "app/LoadingForm.h"

#include <gtest/gtest.h>

namespace {

TEST(LoadingForm, ShowsCentredOnTopAndAKeyCancelsRunThenExit) {
    lv::StartFlags flags;
    flags.exitAfterStart = true;
    lv::TLoadingForm::RegisterClasses(GetModuleHandleW(nullptr));
    lv::TLoadingForm form(flags, L"");
    form.Show();
    HWND hwnd = form.Handle();
    ASSERT_NE(hwnd, nullptr);
    EXPECT_EQ(FindWindowW(L"Tloadingform", L"loadingForm"), hwnd);
    RECT client;
    GetClientRect(hwnd, &client);
    EXPECT_EQ(client.right, 440);
    EXPECT_EQ(client.bottom, 83);
    EXPECT_TRUE(GetWindowLongW(hwnd, GWL_EXSTYLE) & WS_EX_TOPMOST);
    EXPECT_NE(GetWindowLongW(hwnd, GWL_STYLE) & WS_CAPTION, WS_CAPTION) << "no caption bar";
    lvtest::Pump(300);
    EXPECT_TRUE(lvtest::SaveWindowPicture(hwnd, lvtest::ScreenshotFolder() + L"\\loading-window.bmp"));

    EXPECT_TRUE(flags.exitAfterStart);
    PostMessageW(hwnd, WM_KEYDOWN, VK_SPACE, 0);
    lvtest::Pump(100);
    EXPECT_FALSE(flags.exitAfterStart);
}

} // namespace
