// What a user sees of the real program, read back from the screen by another process: the
// icon pages' banner follows the selected item and shows its picture at 16, 32 and 48
// pixels and the largest its file holds; the caption buttons of the program's window and of
// the theme page's sample windows show their glyphs (the minimize bar, the maximize box and
// the close cross), not the letters of a font that lacks them.
#include "ProgramFixture.h"
#include "support/MachineLock.h"

#include "catalogue/IconRowDrawing.h"
#include "editing/IconPageFrameBanner.h"
#include "formats/FormatBuilders.h"
#include "support/DialogDriver.h"
#include "themes/MockDesktop.h"

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

namespace {

using lv::ctl::IconPageRole;
using lvtest::ProgramRun;
using lvtest::ProgramTest;
using namespace lvtest::program;

constexpr int kDesktopIconsPage = 1;
constexpr COLORREF kRed = RGB(255, 0, 0), kGreen = RGB(0, 255, 0), kBlue = RGB(0, 0, 255);
constexpr COLORREF kYellow = RGB(255, 255, 0), kMagenta = RGB(255, 0, 255);
constexpr int kThemesPage = 11;
constexpr int kFullBinRow = 0;
constexpr int kEmptyBinRow = 1;
constexpr int kNetworkRow = 2;
constexpr int kMyComputerRow = 4;
constexpr wchar_t kUserExplorerClasses[] = L"Software\\microsoft\\windows\\currentversion\\explorer\\CLSID\\";
constexpr wchar_t kMyComputer[] = L"{20D04FE0-3AEA-1069-A2D8-08002B30309D}";
constexpr wchar_t kNetwork[] = L"{00028B00-0000-0000-C000-000000000046}";
constexpr wchar_t kRecycleBin[] = L"{645FF040-5081-101B-9F08-00AA002F954E}";

// What the screen shows in an area, by the area's own coordinates.
class ScreenArea {
public:
    explicit ScreenArea(const RECT& area) : area_(area), pixels_(lvtest::ScreenPixels(area)) {}
    int Width() const { return area_.right - area_.left; }
    int Height() const { return area_.bottom - area_.top; }
    // As RGB(); the rows come bottom-up.
    COLORREF At(int x, int y) const {
        if (x < 0 || y < 0 || x >= Width() || y >= Height() || pixels_.empty())
            return CLR_INVALID;
        const DWORD p = pixels_[static_cast<std::size_t>(Height() - 1 - y) * Width() + x];
        return RGB((p >> 16) & 0xff, (p >> 8) & 0xff, p & 0xff);
    }
    bool Save(const std::wstring& name) const {
        return lvtest::SaveScreenArea(area_, lvtest::ScreenshotFolder() + L"\\" + name);
    }

private:
    RECT area_;
    std::vector<DWORD> pixels_;
};

RECT ScreenRectOf(HWND window) {
    RECT rect{};
    GetWindowRect(window, &rect);
    return rect;
}

// ---- The banner -------------------------------------------------------------------------

// One image of an icon file: side x side pixels of one opaque colour, 32 bits.
lvtest::TestImage SolidImage(int side, COLORREF colour) {
    lvtest::ByteWriter w;
    w.U32(40);
    w.U32(static_cast<std::uint32_t>(side));
    w.U32(static_cast<std::uint32_t>(side * 2)); // the colour bits and the mask
    w.U16(1);
    w.U16(32);
    for (int i = 0; i < 6; ++i)
        w.U32(0);
    for (int i = 0; i < side * side; ++i) {
        w.U8(GetBValue(colour));
        w.U8(GetGValue(colour));
        w.U8(GetRValue(colour));
        w.U8(0xff);
    }
    const int maskRow = (side + 31) / 32 * 4;
    for (int i = 0; i < maskRow * side; ++i)
        w.U8(0);
    lvtest::TestImage image;
    image.bytes = w.bytes;
    image.width = side;
    image.height = side;
    image.bitCount = 32;
    return image;
}

void WriteIconFile(const std::wstring& path, const std::vector<lvtest::TestImage>& images) {
    const lvtest::ByteVector bytes = lvtest::MakeIconFile(1, images);
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    DWORD written = 0;
    WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(file);
    ASSERT_EQ(written, bytes.size());
}

// What the banner shows in each of its places: the colour at the middle of the picture (the
// largest one at the side it is drawn at), and whether its label has any text.
struct BannerLook {
    COLORREF at16, at32, at48, largest;
    bool labelled;
};

void PrintTo(const BannerLook& look, std::ostream* out) {
    *out << std::hex << "{16: " << look.at16 << ", 32: " << look.at32 << ", 48: " << look.at48
         << ", largest: " << look.largest << ", label: " << look.labelled << "}";
}
bool operator==(const BannerLook& a, const BannerLook& b) {
    return a.at16 == b.at16 && a.at32 == b.at32 && a.at48 == b.at48 && a.largest == b.largest &&
           a.labelled == b.labelled;
}

BannerLook ReadBanner(HWND banner, const std::wstring& screenshot) {
    const ScreenArea shown(ScreenRectOf(banner));
    EXPECT_EQ(shown.Width(), lv::kBannerWidth);
    EXPECT_EQ(shown.Height(), lv::kBannerHeight);
    shown.Save(screenshot);
    auto middle = [&](const lv::BannerCell& cell) {
        return shown.At(cell.x + cell.side / 2, cell.y + cell.side / 2);
    };
    bool labelled = false;
    const RECT& label = lv::kBannerLargestLabel;
    for (int y = label.top; y < label.bottom; ++y)
        for (int x = label.left; x < label.right; ++x)
            labelled = labelled || shown.At(x, y) == GetSysColor(COLOR_WINDOWTEXT);
    return {middle(lv::kBannerCell16), middle(lv::kBannerCell32), middle(lv::kBannerCell48),
            middle(lv::kBannerCellLargest), labelled};
}

class ProgramLookTest : public ProgramTest {
protected:
    // The test sets the per-user class keys other tests clear.
    lvtest::MachineLock userClasses_{lvtest::kUserClassesLock};
    void SetUp() override {
        ProgramTest::SetUp();
        Install();
    }
    void TearDown() override {
        RegDeleteTreeW(HKEY_CURRENT_USER, (std::wstring(kUserExplorerClasses) + kMyComputer).c_str());
        RegDeleteTreeW(HKEY_CURRENT_USER, (std::wstring(kUserExplorerClasses) + kNetwork).c_str());
        RegDeleteTreeW(HKEY_CURRENT_USER, (std::wstring(kUserExplorerClasses) + kRecycleBin).c_str());
        ProgramTest::TearDown();
    }
    static void SetItemIcon(const wchar_t* item, const std::wstring& location,
                            const wchar_t* subkey = L"defaulticon", const wchar_t* value = nullptr) {
        const std::wstring key = std::wstring(kUserExplorerClasses) + item + L"\\" + subkey;
        RegSetKeyValueW(HKEY_CURRENT_USER, key.c_str(), value, REG_SZ, location.c_str(),
                        static_cast<DWORD>((location.size() + 1) * sizeof(wchar_t)));
    }
    // "sizes.ico": one image per size, the largest 256 pixels (its directory says 0);
    // "only32.ico": one 32-pixel image, which the shell brings to every size.
    struct IconFiles {
        std::wstring sizes, only32;
    };
    IconFiles WriteIconFiles() const {
        IconFiles files{folder_ / L"sizes.ico", folder_ / L"only32.ico"};
        WriteIconFile(files.sizes, {SolidImage(16, kRed), SolidImage(32, kGreen), SolidImage(48, kBlue),
                                    SolidImage(256, kYellow)});
        WriteIconFile(files.only32, {SolidImage(32, kMagenta)});
        return files;
    }
    // The colour at the middle of a row's picture, as the list shows it.
    static COLORREF RowPictureColour(HWND list, int row) {
        const int top = static_cast<int>(SendMessageW(list, LB_GETTOPINDEX, 0, 0));
        POINT at{lv::kIconRowPictureX + 16, (row - top) * lv::kIconRowHeight + lv::kIconRowPictureY + 16};
        ClientToScreen(list, &at);
        return ScreenArea(RECT{at.x, at.y, at.x + 1, at.y + 1}).At(0, 0);
    }
    // A press of the mouse on a row of the list, as the user selects it.
    static void ClickRow(HWND list, int row) {
        const int top = static_cast<int>(SendMessageW(list, LB_GETTOPINDEX, 0, 0));
        const LPARAM at = MAKELPARAM(60, (row - top) * 44 + 22);
        PostMessageW(list, WM_LBUTTONDOWN, MK_LBUTTON, at);
        PostMessageW(list, WM_LBUTTONUP, 0, at);
        lvtest::Pump(400);
    }
};

TEST_F(ProgramLookTest, TheBannerShowsTheSelectedItemAtEachSizeAndTheLargestItsFileHolds) {
    const IconFiles files = WriteIconFiles();
    SetItemIcon(kMyComputer, files.sizes + L",0");
    SetItemIcon(kNetwork, files.only32 + L",0");

    ProgramRun run(Exe(), L"/s");
    HWND main = StartShown(run);
    ASSERT_NE(main, nullptr);
    HWND list = ControlOnPage(main, kDesktopIconsPage, lv::ctl::IconListOfPage(kDesktopIconsPage));
    HWND banner =
        lvtest::ControlById(main, lv::ctl::IconPageControl(kDesktopIconsPage, IconPageRole::Banner));
    ASSERT_NE(list, nullptr);
    ASSERT_NE(banner, nullptr);

    ClickRow(list, kMyComputerRow);
    ASSERT_EQ(SendMessageW(list, LB_GETCURSEL, 0, 0), kMyComputerRow);
    EXPECT_EQ(ReadBanner(banner, L"banner-sizes.bmp"), (BannerLook{kRed, kGreen, kBlue, kYellow, true}));

    // The keyboard moves the selection, and the banner with it.
    lvtest::PressKeys(list, {VK_UP, VK_UP});
    lvtest::Pump(300);
    ASSERT_EQ(SendMessageW(list, LB_GETCURSEL, 0, 0), kNetworkRow);
    EXPECT_EQ(ReadBanner(banner, L"banner-only32.bmp"),
              (BannerLook{kMagenta, kMagenta, kMagenta, kMagenta, true}));

    CloseAndWait(run, main);
}

// The page the window opens on is read while the window is made: as it first shows, its rows
// and its banner hold the icons in force.
TEST_F(ProgramLookTest, TheFirstPageOpensWithTheIconsInForce) {
    const IconFiles files = WriteIconFiles();
    SetItemIcon(kRecycleBin, files.sizes + L",0", L"DefaultIcon", L"Full");
    SetItemIcon(kRecycleBin, files.only32 + L",0", L"DefaultIcon", L"Empty");

    ProgramRun run(Exe(), L"/s");
    HWND main = StartShown(run);
    ASSERT_NE(main, nullptr);
    HWND list = lvtest::ControlById(main, lv::ctl::IconListOfPage(kDesktopIconsPage));
    HWND banner =
        lvtest::ControlById(main, lv::ctl::IconPageControl(kDesktopIconsPage, IconPageRole::Banner));
    ASSERT_NE(list, nullptr);
    ASSERT_NE(banner, nullptr);
    lvtest::Pump(300);
    ASSERT_EQ(SendMessageW(list, LB_GETCURSEL, 0, 0), kFullBinRow);
    EXPECT_EQ(ReadBanner(banner, L"banner-first-row.bmp"), (BannerLook{kRed, kGreen, kBlue, kYellow, true}));
    EXPECT_EQ(RowPictureColour(list, kFullBinRow), kGreen);
    EXPECT_EQ(RowPictureColour(list, kEmptyBinRow), kMagenta);
    CloseAndWait(run, main);
}

// ---- The caption buttons ---------------------------------------------------------------

// The glyph of a caption button: the pixels clearly darker than the button's face, inside
// its edges (the rows and columns around the face that show none of the face's colour).
struct Glyph {
    int width = 0, height = 0;
    std::vector<bool> ink;
    bool At(int x, int y) const {
        return x >= 0 && y >= 0 && x < width && y < height && ink[static_cast<std::size_t>(y) * width + x];
    }
    // The smallest rectangle holding every dark pixel; empty when there is none.
    RECT Bounds() const {
        RECT box{width, height, 0, 0};
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if (At(x, y))
                    box = {std::min<LONG>(box.left, x), std::min<LONG>(box.top, y),
                           std::max<LONG>(box.right, x + 1), std::max<LONG>(box.bottom, y + 1)};
        return box;
    }
};

Glyph GlyphOf(const ScreenArea& shown, const RECT& button) {
    const int w = button.right - button.left, h = button.bottom - button.top;
    std::vector<int> light(static_cast<std::size_t>(w) * h);
    std::vector<int> count(256);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const COLORREF c = shown.At(button.left + x, button.top + y);
            const int l = c == CLR_INVALID ? 0 : (GetRValue(c) + GetGValue(c) + GetBValue(c)) / 3;
            light[static_cast<std::size_t>(y) * w + x] = l;
            ++count[static_cast<std::size_t>(l)];
        }
    const int face = static_cast<int>(std::max_element(count.begin(), count.end()) - count.begin());
    auto at = [&](int x, int y) { return light[static_cast<std::size_t>(y) * w + x]; };
    RECT inside{0, 0, w, h};
    for (bool shrunk = true; shrunk && inside.left < inside.right && inside.top < inside.bottom;) {
        auto rowHasFace = [&](int y) {
            for (int x = inside.left; x < inside.right; ++x)
                if (at(x, y) == face)
                    return true;
            return false;
        };
        auto columnHasFace = [&](int x) {
            for (int y = inside.top; y < inside.bottom; ++y)
                if (at(x, y) == face)
                    return true;
            return false;
        };
        shrunk = false;
        if (!rowHasFace(inside.top))
            shrunk = ++inside.top;
        else if (!rowHasFace(inside.bottom - 1))
            shrunk = --inside.bottom;
        else if (!columnHasFace(inside.left))
            shrunk = ++inside.left;
        else if (!columnHasFace(inside.right - 1))
            shrunk = --inside.right;
    }
    Glyph glyph;
    glyph.width = std::max<int>(0, inside.right - inside.left);
    glyph.height = std::max<int>(0, inside.bottom - inside.top);
    for (int y = 0; y < glyph.height; ++y)
        for (int x = 0; x < glyph.width; ++x)
            glyph.ink.push_back(at(inside.left + x, inside.top + y) < face - 60);
    return glyph;
}

// The glyph as rows of '#' (dark) and '.', for a failure's message.
std::string Drawing(const Glyph& glyph) {
    std::string rows;
    for (int y = 0; y < glyph.height; ++y) {
        rows += '\n';
        for (int x = 0; x < glyph.width; ++x)
            rows += glyph.At(x, y) ? '#' : '.';
    }
    return rows;
}

enum class Shape { None, Bar, Box, Cross, Other };

const char* ShapeName(Shape shape) {
    switch (shape) {
    case Shape::None:
        return "nothing";
    case Shape::Bar:
        return "the minimize bar";
    case Shape::Box:
        return "the maximize box";
    case Shape::Cross:
        return "the close cross";
    default:
        return "something else (a letter?)";
    }
}

// Which glyph the dark pixels make: a flat bar; a rectangle's outline; a cross the same
// when mirrored either way, dark at its middle. A letter or a digit ("0", "1", "r" of a
// font without the caption glyphs) is none of these.
Shape ShapeOf(const Glyph& glyph) {
    const RECT box = glyph.Bounds();
    if (box.right <= box.left)
        return Shape::None;
    const int w = box.right - box.left, h = box.bottom - box.top;
    if (h <= 3 && w >= 2 * h && w >= 4)
        return Shape::Bar;
    // The box's sides, all but a corner pixel or so (the font smooths them).
    int sides = 0;
    for (int x = box.left; x < box.right; ++x)
        sides += glyph.At(x, box.top) + glyph.At(x, box.bottom - 1);
    for (int y = box.top; y < box.bottom; ++y)
        sides += glyph.At(box.left, y) + glyph.At(box.right - 1, y);
    const bool outline = w >= 4 && h >= 4 && sides * 10 >= 2 * (w + h) * 9;
    if (outline && !glyph.At((box.left + box.right) / 2, (box.top + box.bottom) / 2 + 1))
        return Shape::Box;
    int unlike = 0, dark = 0;
    for (int y = box.top; y < box.bottom; ++y)
        for (int x = box.left; x < box.right; ++x) {
            const bool at = glyph.At(x, y);
            dark += at;
            unlike += at != glyph.At(box.right - 1 - (x - box.left), y);
            unlike += at != glyph.At(x, box.bottom - 1 - (y - box.top));
        }
    const bool middle = glyph.At((box.left + box.right - 1) / 2, (box.top + box.bottom - 1) / 2);
    if (w >= 4 && h >= 4 && middle && unlike * 10 <= dark)
        return Shape::Cross;
    return Shape::Other;
}

// The rectangle on the screen whose points the window reports as that part of its frame,
// looked for at the right end of its caption.
RECT FramePartOnScreen(HWND window, LRESULT part) {
    const RECT frame = ScreenRectOf(window);
    RECT found{LONG_MAX, LONG_MAX, LONG_MIN, LONG_MIN};
    for (int y = frame.top; y < frame.top + 48; ++y)
        for (int x = frame.right - 80; x < frame.right; ++x) {
            DWORD_PTR hit = 0;
            SendMessageTimeoutW(window, WM_NCHITTEST, 0, MAKELPARAM(x, y), SMTO_ABORTIFHUNG, 2000, &hit);
            if (static_cast<LRESULT>(hit) != part)
                continue;
            found = {std::min<LONG>(found.left, x), std::min<LONG>(found.top, y),
                     std::max<LONG>(found.right, x + 1), std::max<LONG>(found.bottom, y + 1)};
        }
    return found;
}

TEST_F(ProgramLookTest, CaptionButtonsShowTheirGlyphs) {
    ProgramRun run(Exe(), L"/s");
    HWND main = StartShown(run);
    ASSERT_NE(main, nullptr);

    // The program's own window: its frame, drawn by the system.
    struct Button {
        const char* where;
        RECT onScreen;
        Shape expected;
    };
    std::vector<Button> buttons = {
        {"main window, minimize", FramePartOnScreen(main, HTMINBUTTON), Shape::Bar},
        {"main window, close", FramePartOnScreen(main, HTCLOSE), Shape::Cross},
    };

    // The theme page's sample active window, drawn by the program with the system's caption
    // buttons: 2 pixels of raised edge and 2 of border, a caption 18 high, the buttons 16 x 14
    // at its right, 2 pixels in (the close button 2 further apart).
    SelectPage(main, kThemesPage);
    lvtest::Pump(500);
    HWND mockDesktop = lvtest::ChildOfClass(main, lv::MockDesktop::kClassName);
    ASSERT_NE(mockDesktop, nullptr) << "the theme page's sample desktop";
    POINT origin{0, 0};
    ClientToScreen(mockDesktop, &origin);
    RECT caption = lv::MockDesktopLayout::kActiveWindow;
    InflateRect(&caption, -4, -4);
    OffsetRect(&caption, origin.x, origin.y);
    const int right = caption.right - 2, top = caption.top + 2, bottom = caption.top + 16;
    buttons.push_back({"sample window, close", {right - 16, top, right, bottom}, Shape::Cross});
    buttons.push_back({"sample window, maximize", {right - 34, top, right - 18, bottom}, Shape::Box});
    buttons.push_back({"sample window, minimize", {right - 50, top, right - 34, bottom}, Shape::Bar});

    RECT everything = ScreenRectOf(GetDesktopWindow());
    const ScreenArea screen(everything);
    screen.Save(L"caption-buttons.bmp");
    for (const Button& button : buttons) {
        SCOPED_TRACE(button.where);
        ASSERT_LT(button.onScreen.left, button.onScreen.right) << "button not found";
        const Glyph glyph = GlyphOf(screen, button.onScreen);
        const Shape shape = ShapeOf(glyph);
        EXPECT_EQ(shape, button.expected) << "shows " << ShapeName(shape) << ", not "
                                          << ShapeName(button.expected) << ":" << Drawing(glyph);
    }
    CloseAndWait(run, main);
}

} // namespace
