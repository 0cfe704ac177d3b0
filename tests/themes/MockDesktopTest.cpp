// The mock desktop draws the wallpaper, the icons and the sample windows in the system
// colours in force.
#include "Pictures.h"
#include "support/ScratchFolder.h"
#include "themes/MockDesktop.h"
#include "themes/WallpaperLayout.h"

#include <gtest/gtest.h>

#include <string>

namespace lv {
namespace {

class MockDesktopPainting : public testing::Test {
protected:
    MockDesktopPainting() {
        HDC screen = GetDC(nullptr);
        dc_.reset(CreateCompatibleDC(screen));
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = kPreviewArea.width;
        info.bmiHeader.biHeight = -kPreviewArea.height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        surface_.reset(CreateDIBSection(screen, &info, DIB_RGB_COLORS, nullptr, nullptr, 0));
        ReleaseDC(nullptr, screen);
        select_.emplace(dc_.get(), surface_.get());
    }
    void Paint() {
        RECT client = {0, 0, kPreviewArea.width, kPreviewArea.height};
        desktop_.Paint(dc_.get(), client);
    }
    COLORREF At(int x, int y) const { return GetPixel(dc_.get(), x, y); }

    MemoryDc dc_;
    UniqueBitmap surface_;
    std::optional<SelectInDc> select_;
    MockDesktop desktop_;
};

TEST_F(MockDesktopPainting, SampleWindowsInTheSystemColours) {
    Paint();
    const RECT& inactive = MockDesktopLayout::kInactiveWindow;
    const RECT& active = MockDesktopLayout::kActiveWindow;
    const RECT& box = MockDesktopLayout::kMessageBox;
    // Inside each caption bar, left of the title text.
    EXPECT_EQ(At(inactive.left + 5, inactive.top + 5), GetSysColor(COLOR_INACTIVECAPTION));
    EXPECT_EQ(At(active.left + 5, active.top + 5), GetSysColor(COLOR_ACTIVECAPTION));
    EXPECT_EQ(At(box.left + 5, box.top + 5), GetSysColor(COLOR_ACTIVECAPTION));
    // The active window's list, below its text line.
    EXPECT_EQ(At(active.left + 20, active.bottom - 22), GetSysColor(COLOR_WINDOW));
    // No picture: the desktop colour.
    EXPECT_EQ(At(380, 5), GetSysColor(COLOR_BACKGROUND));
}

TEST_F(MockDesktopPainting, WallpaperAndIcons) {
    lvtest::ScratchFolder folder;
    const std::vector<std::uint8_t> bmp = lvseed::MakeBitmapFile(40, 30, {0, 200, 0}, {0, 200, 0});
    folder.WriteFile(L"green.bmp", std::string(bmp.begin(), bmp.end()));
    ASSERT_TRUE(desktop_.Wallpaper().Load(folder / L"green.bmp"));
    desktop_.Wallpaper().SetStyle(TWallpaperStyle::wlpsTile);
    HICON question = LoadIconW(nullptr, IDI_QUESTION);
    desktop_.SetIcon(MockDesktop::RecycleBin, question);
    Paint();
    // A tile of the wallpaper in the corner, where nothing is drawn over it.
    const COLORREF corner = At(375, 2);
    EXPECT_LE(GetRValue(corner), 40);
    EXPECT_GE(GetGValue(corner), 150);
    // The icon's pixels differ from the wallpaper behind the empty slots.
    const RECT& bin = MockDesktopLayout::kIcons[MockDesktop::RecycleBin];
    const RECT& computer = MockDesktopLayout::kIcons[MockDesktop::MyComputer];
    int differing = 0;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            differing += At(bin.left + x, bin.top + y) != At(computer.left + x, computer.top + y) ? 1 : 0;
    EXPECT_GT(differing, 50);
}

} // namespace
} // namespace lv
