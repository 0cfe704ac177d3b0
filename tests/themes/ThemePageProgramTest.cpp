// The Desktop Themes page of the real program, driven from another process as a user
// would: the wallpaper chosen through the picture dialog, each style picked and applied,
// the registry read back, and a screenshot of the page for each style.
#include "Pictures.h"
#include "ProgramFixture.h"
#include "themes/MockDesktop.h"
#include "themes/WallpaperLayout.h"

#include <set>
#include <string>

namespace {

using lvtest::ProgramRun;
using lvtest::ProgramTest;
using namespace lvtest::program;
namespace ctl = lv::ctl;

constexpr wchar_t kDesktopKey[] = L"Control Panel\\Desktop";

std::string AsBytes(const std::vector<std::uint8_t>& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

std::size_t Count(const std::string& text, const std::string& what) {
    std::size_t n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

// What the screen shows at a point of the page's panel (client coordinates of the page).
COLORREF PagePixel(HWND preview, int pageX, int pageY) {
    POINT at = {pageX - lv::kPreviewArea.left, pageY - lv::kPreviewArea.top};
    ClientToScreen(preview, &at);
    HDC screen = GetDC(nullptr);
    const COLORREF colour = GetPixel(screen, at.x, at.y);
    ReleaseDC(nullptr, screen);
    return colour;
}

class ThemePageTest : public ProgramTest {
protected:
    lvtest::SavedRegValue wallpaper_{HKEY_CURRENT_USER, kDesktopKey, L"Wallpaper"};
    lvtest::SavedRegValue tile_{HKEY_CURRENT_USER, kDesktopKey, L"TileWallpaper"};
    lvtest::SavedRegValue style_{HKEY_CURRENT_USER, kDesktopKey, L"WallpaperStyle"};
};

TEST_F(ThemePageTest, WallpaperAloneInEachStyle) {
    Install();
    // A 100 x 50 picture, smaller than the preview in both directions.
    folder_.WriteFile(L"Pictures\\red.bmp",
                      AsBytes(lvseed::MakeBitmapFile(100, 50, {220, 0, 0}, {220, 0, 0})));
    const std::wstring picture = folder_ / L"Pictures\\red.bmp";
    ProgramRun run(Exe(), L"/s");
    HWND main = StartShown(run);
    ASSERT_NE(main, nullptr);
    SelectPage(main, 11);
    HWND edit = lvtest::ControlById(main, ctl::Edit1);
    HWND styles = lvtest::ControlById(main, ctl::ComboBox1);
    HWND preview = lvtest::ControlById(main, ctl::Image5);
    HWND apply = lvtest::ControlById(main, ctl::spSkinButton31);
    ASSERT_TRUE(edit && styles && preview && apply);
    EXPECT_EQ(SendMessageW(lvtest::ControlById(main, ctl::ComboBox5), CB_GETCURSEL, 0, 0), 0)
        << "\"Current Window Settings\" is chosen";

    // The wallpaper through "..." and the picture dialog.
    PostMessageW(lvtest::ControlById(main, ctl::TempDirBrowse), BM_CLICK, 0, 0);
    HWND dialog = run.WaitWindow(L"TOpenPictureDialog", kStartTimeout, true);
    ASSERT_NE(dialog, nullptr) << "the picture dialog";
    EXPECT_EQ(lvtest::WindowText(dialog), L"Select an Image");
    SendMessageW(GetDlgItem(dialog, 105), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(picture.c_str()));
    PostMessageW(GetDlgItem(dialog, IDOK), BM_CLICK, 0, 0);
    for (int i = 0; i < 200 && lvtest::WindowText(edit) != picture; ++i)
        lvtest::Pump(50);
    ASSERT_EQ(lvtest::WindowText(edit), picture);

    struct Case {
        int item;
        const char* name;
        const wchar_t* tile;
        const wchar_t* style;
    };
    const Case cases[] = {{0, "tile", L"1", L"0"}, {1, "center", L"0", L"0"}, {2, "stretch", L"0", L"2"}};
    std::size_t applied = Count(CompanionCalls(), "SetStartBtn");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SendMessageW(styles, CB_SETCURSEL, static_cast<WPARAM>(c.item), 0);
        SendMessageW(GetParent(styles), WM_COMMAND, MAKEWPARAM(ctl::ComboBox1, CBN_SELCHANGE),
                     reinterpret_cast<LPARAM>(styles));
        lvtest::Pump(400);
        EXPECT_TRUE(lvtest::SaveWindowPicture(main, lvtest::ScreenshotFolder() + L"\\themes-page-" +
                                                        std::wstring(c.name, c.name + strlen(c.name)) +
                                                        L".bmp"));
        // The preview as the style lays the picture out: the area's corner is the picture
        // only when tiled; the middle of a centred picture is the picture.
        const COLORREF corner = PagePixel(preview, 40, 20);
        const COLORREF middle = PagePixel(preview, 232, 166);
        EXPECT_GT(GetRValue(middle), 150);
        EXPECT_LT(GetGValue(middle), 60);
        EXPECT_EQ(GetRValue(corner) > 150 && GetGValue(corner) < 60, c.item != 1) << "preview corner";

        PostMessageW(apply, BM_CLICK, 0, 0);
        // "Apply" ends, after its pause, with the Start button put back.
        for (int i = 0; i < 600 && Count(CompanionCalls(), "SetStartBtn") == applied; ++i)
            lvtest::Pump(100);
        ASSERT_GT(Count(CompanionCalls(), "SetStartBtn"), applied) << "Apply did not finish";
        applied = Count(CompanionCalls(), "SetStartBtn");
        EXPECT_EQ(lvtest::GetRegString(HKEY_CURRENT_USER, kDesktopKey, L"Wallpaper"), picture);
        EXPECT_EQ(lvtest::GetRegString(HKEY_CURRENT_USER, kDesktopKey, L"TileWallpaper"), c.tile);
        EXPECT_EQ(lvtest::GetRegString(HKEY_CURRENT_USER, kDesktopKey, L"WallpaperStyle"), c.style);
    }
    EXPECT_NE(CompanionCalls().find("ReloadAniIcons"), std::string::npos);
    // "Apply" cleared the page's mark: closing asks nothing.
    PostMessageW(main, WM_CLOSE, 0, 0);
    EXPECT_EQ(run.WaitWindow(L"TAskUserDialog", 3000, true), nullptr);
    DWORD code = 1;
    EXPECT_TRUE(run.WaitExit(kStartTimeout, &code));
}

TEST_F(ThemePageTest, MockDesktopShowsTheFourDesktopIcons) {
    Install();
    ProgramRun run(Exe(), L"/s");
    HWND main = StartShown(run);
    ASSERT_NE(main, nullptr);
    SelectPage(main, 11);
    lvtest::Pump(400);
    HWND preview = lvtest::ControlById(main, ctl::Image5);
    ASSERT_NE(preview, nullptr);
    EXPECT_TRUE(lvtest::SaveWindowPicture(main, lvtest::ScreenshotFolder() + L"\\themes-page-icons.bmp"));
    const char* names[] = {"My Computer", "Network Neighborhood", "Recycle Bin", "My Documents"};
    for (int slot = 0; slot < lv::MockDesktop::kIconSlots; ++slot) {
        SCOPED_TRACE(names[slot]);
        // An icon's place holds a picture of several colours; an empty one only the desktop's.
        RECT place = lv::MockDesktopLayout::kIcons[slot];
        MapWindowPoints(preview, nullptr, reinterpret_cast<POINT*>(&place), 2);
        const std::vector<DWORD> pixels = lvtest::ScreenPixels(place);
        const std::set<DWORD> colours(pixels.begin(), pixels.end());
        EXPECT_GE(colours.size(), 3u);
    }
    CloseAndWait(run, main);
}

} // namespace
