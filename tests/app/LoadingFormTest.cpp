// The loading window in the test's own process: its look, and the key that keeps a
// run-then-exit start open.
#include "ProgramDriver.h"
#include "app/LoadingForm.h"
#include "controls/Skin.h"

#include <gtest/gtest.h>

namespace {

// A bitmap's pixels as 32-bit values, row by row from the top.
std::vector<DWORD> BitmapPixels(HBITMAP bitmap) {
    BITMAP size{};
    GetObjectW(bitmap, sizeof size, &size);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = size.bmWidth;
    // A negative height asks GetDIBits for the top row first; a positive one would deliver the
    // rows bottom first, and the y * width + x lookup in the test would read a mirrored picture.
    info.bmiHeader.biHeight = -size.bmHeight;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    // At 32 bits a pixel, rows need no padding, so width times height values is exactly what
    // GetDIBits fills.
    std::vector<DWORD> pixels(static_cast<std::size_t>(size.bmWidth) *
                              static_cast<std::size_t>(size.bmHeight));
    HDC screen = GetDC(nullptr);
    GetDIBits(screen, bitmap, 0, static_cast<UINT>(size.bmHeight), pixels.data(), &info, DIB_RGB_COLORS);
    ReleaseDC(nullptr, screen);
    return pixels;
}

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
    // WS_CAPTION is WS_BORDER and WS_DLGFRAME together, so the masked style is compared with the
    // whole value; the next check then rules out either bit alone.
    EXPECT_NE(GetWindowLongW(hwnd, GWL_STYLE) & WS_CAPTION, WS_CAPTION) << "no caption bar";
    EXPECT_EQ(GetWindowLongW(hwnd, GWL_STYLE) & (WS_BORDER | WS_DLGFRAME | WS_THICKFRAME), 0) << "no border";
    EXPECT_EQ(GetWindowLongW(hwnd, GWL_EXSTYLE) & (WS_EX_CLIENTEDGE | WS_EX_WINDOWEDGE | WS_EX_DLGMODALFRAME),
              0);
    RECT outer;
    GetWindowRect(hwnd, &outer);
    EXPECT_EQ(outer.right - outer.left, 440) << "the window is all client area";
    EXPECT_EQ(outer.bottom - outer.top, 83);
    // Gives the window time to paint before its pixels are read from the screen.
    lvtest::Pump(300);
    // The skin's background, tiled from the window's corner, out to its very edges.
    lv::TSkin skin;
    skin.RestoreBuiltIn();
    const std::vector<DWORD> background = BitmapPixels(skin.Background());
    const std::vector<DWORD> shown = lvtest::ScreenPixels(outer);
    // Must hold before the lookups below, which index the vector unchecked.
    ASSERT_EQ(shown.size(), 440u * 83u);
    BITMAP size{};
    GetObjectW(skin.Background(), sizeof size, &size);
    // A zero width would make the remainder below divide by zero.
    ASSERT_GT(size.bmWidth, 0);
    // The corners would show a border or a shifted tile. With a tile 100 wide and 50 high, for
    // example, point (200, 70) falls on column 0 of row 20, index 2000; on the screen side it is
    // index (82 - 70) * 440 + 200 = 5480. The mask drops the top byte, which holds no colour.
    for (POINT at : {POINT{0, 0}, POINT{439, 0}, POINT{0, 82}, POINT{439, 82}, POINT{5, 5}, POINT{200, 70}}) {
        SCOPED_TRACE(testing::Message() << at.x << "," << at.y);
        const DWORD expected =
            background[static_cast<std::size_t>((at.y % size.bmHeight) * size.bmWidth + at.x % size.bmWidth)];
        // The screen's pixels come bottom row first.
        EXPECT_EQ(shown[static_cast<std::size_t>((82 - at.y) * 440 + at.x)] & 0xffffff, expected & 0xffffff);
    }
    EXPECT_TRUE(lvtest::SaveWindowPicture(hwnd, lvtest::ScreenshotFolder() + L"\\loading-window.bmp"));

    // Still set after showing and painting, so the change checked below comes from the key.
    EXPECT_TRUE(flags.exitAfterStart);
    // The message is only queued here; the pump that follows delivers it to the form, which clears
    // the flag in this test's own StartFlags.
    PostMessageW(hwnd, WM_KEYDOWN, VK_SPACE, 0);
    lvtest::Pump(100);
    EXPECT_FALSE(flags.exitAfterStart);
}

} // namespace
