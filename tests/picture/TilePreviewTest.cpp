// The preview panel under Wine on a large generated library, scrolled the way its scroll
// bar scrolls it: every tile, in both modes, shows its own picture when it comes into
// view (read back from what the panel paints), the GDI objects the process holds stay
// flat, and the pictures kept stay within the cache's budget.
#include "FormatBuilders.h"
#include "controls/picture/PreviewContent.h"
#include "controls/picture/TilePreview.h"
#include "support/GuiObjects.h"
#include "support/PixelSurface.h"
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using lvtest::TestImage;

// 1,200 icons, each a 16, 32 and 48-pixel 32-bit image and a 256-pixel PNG image: 4,800
// images, 83 million pixels, ten times what a preview once kept before it gave up.
constexpr int kIcons = 1200;
constexpr int kSides[] = {16, 32, 48, 256};
constexpr int kImagesPerIcon = 4;
// Three 256-pixel tiles to a row and three rows in view; nineteen icon tiles to a row.
constexpr int kPanelWidth = 820;
constexpr int kPanelHeight = 800;

// A colour of its own for every image of every icon, none of them the panel's own.
std::uint32_t ColourOf(int icon, int image) {
    return (static_cast<std::uint32_t>(0x20 + 0x40 * image) << 16) |
           (static_cast<std::uint32_t>(icon & 0xFF) << 8) |
           static_cast<std::uint32_t>(0x08 + 0x10 * (icon >> 8));
}

lvtest::ByteVector LargeLibrary() {
    std::vector<std::vector<TestImage>> groups;
    for (int icon = 0; icon < kIcons; ++icon) {
        std::vector<TestImage> images;
        for (int k = 0; k < 3; ++k)
            images.push_back(lvtest::MakeSolidIconImage(kSides[k], kSides[k], ColourOf(icon, k)));
        images.push_back(lvtest::MakeSolidPngIconImage(256, 256, ColourOf(icon, 3)));
        groups.push_back(std::move(images));
    }
    return lvtest::MakeIconProgram(groups);
}

class TilePreviewTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        const lvtest::ByteVector bytes = LargeLibrary();
        folder_ = new lvtest::ScratchFolder;
        folder_->WriteFile(L"large.dll", std::string(bytes.begin(), bytes.end()));
    }
    static void TearDownTestSuite() {
        delete folder_;
        folder_ = nullptr;
    }

    void SetUp() override {
        parent = CreateWindowExW(0, L"STATIC", L"tiles", WS_POPUP, 0, 0, kPanelWidth, kPanelHeight, nullptr,
                                 nullptr, nullptr, nullptr);
        ASSERT_NE(nullptr, parent);
        panel = lv::TTilePreview::Create(parent, 1, RECT{0, 0, kPanelWidth, kPanelHeight});
        ASSERT_NE(nullptr, panel);
        preview = lv::ControlWindow::From<lv::TTilePreview>(panel);
        ASSERT_NE(nullptr, preview);
    }
    void TearDown() override { DestroyWindow(parent); }

    void Show(bool actualSize) {
        preview->SetContent(lv::LoadPreview(Library(), actualSize, kPanelWidth));
        ASSERT_EQ(static_cast<std::size_t>(actualSize ? kIcons * kImagesPerIcon : kIcons),
                  preview->Content().tiles.size());
    }
    static std::wstring Library() { return *folder_ / L"large.dll"; }

    // What the panel shows now, as it paints it.
    std::vector<DWORD> Painted(int& width) {
        RECT client{};
        GetClientRect(panel, &client);
        width = client.right;
        lvtest::PixelSurface surface(client.right, client.bottom);
        SendMessageW(panel, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(surface.Dc()), PRF_CLIENT);
        return surface.Pixels();
    }

    int ScrollPosition() const { return GetScrollPos(panel, SB_VERT); }

    static lvtest::ScratchFolder* folder_;
    HWND parent = nullptr;
    HWND panel = nullptr;
    lv::TTilePreview* preview = nullptr;
};

lvtest::ScratchFolder* TilePreviewTest::folder_ = nullptr;

TEST_F(TilePreviewTest, EveryTileShowsItsPictureAndGdiObjectsStayFlatWhileScrolling) {
    for (bool actualSize : {false, true}) {
        SCOPED_TRACE(actualSize ? "actual size" : "icon tiles");
        Show(actualSize);
        const std::vector<lv::PreviewTile>& tiles = preview->Content().tiles;
        std::vector<bool> seen(tiles.size(), false);
        int width = 0;
        Painted(width); // the first paint makes what Wine keeps for a window's painting
        const int gdiLeft = static_cast<int>(lvtest::GdiObjectsLeft());
        int steps = 0, wrong = 0, worstGdi = 0;
        for (int last = -1; ScrollPosition() != last; ++steps) {
            last = ScrollPosition();
            const std::vector<DWORD> pixels = Painted(width);
            const int height = static_cast<int>(pixels.size()) / width;
            for (std::size_t i = 0; i < tiles.size(); ++i) {
                // Only the tiles near the view are asked where the panel shows them.
                const int top = tiles[i].box.top - last;
                if (top + tiles[i].box.height < 0 || top > height)
                    continue;
                RECT rect{};
                SendMessageW(panel, lv::kPreviewGetTileRect, i, reinterpret_cast<LPARAM>(&rect));
                // The middle of the tile's picture, drawn inside its 2-pixel frame.
                const int x = rect.left + 2 + tiles[i].shown.width / 2,
                          y = rect.top + 2 + tiles[i].shown.height / 2;
                if (x < 0 || y < 0 || x >= width || y >= height)
                    continue;
                const int icon = actualSize ? static_cast<int>(i) / kImagesPerIcon : static_cast<int>(i);
                const int image =
                    actualSize ? static_cast<int>(i) % kImagesPerIcon : 1; // icon tiles: 32 pixels
                const DWORD shown = pixels[static_cast<std::size_t>(y) * width + x] & 0xFFFFFF;
                if (shown != ColourOf(icon, image) && ++wrong <= 5)
                    ADD_FAILURE() << "tile " << i << " shows " << std::hex << shown << ", not its picture "
                                  << ColourOf(icon, image);
                seen[i] = true;
            }
            if (steps % 2 == 0) // a count takes some 12 ms: every other page is often enough
                worstGdi = std::max(worstGdi, gdiLeft - static_cast<int>(lvtest::GdiObjectsLeft()));
            SendMessageW(panel, WM_VSCROLL, SB_PAGEDOWN, 0);
        }
        EXPECT_EQ(0, wrong) << "tiles showing another picture or none";
        EXPECT_EQ(std::count(seen.begin(), seen.end(), true), static_cast<long>(tiles.size()))
            << "every tile came into view, in " << steps << " pages";
        EXPECT_LE(worstGdi, 0) << "GDI objects held between paints";
        EXPECT_LE(preview->Pictures().PeakBytes(), preview->Pictures().Budget());
    }
}

TEST_F(TilePreviewTest, TheLastTileReachedByKeyboardShowsItsPictureAndItsOwnSizeAndColours) {
    Show(true);
    SendMessageW(panel, WM_KEYDOWN, VK_END, 0);
    SendMessageW(panel, WM_CHAR, L' ', 0);
    EXPECT_EQ(L" Icon 4800 out of 4800  256 x 256 x 16M (32 bit XP)", preview->StatusText());
    SendMessageW(panel, WM_KEYDOWN, VK_LEFT, 0);
    SendMessageW(panel, WM_CHAR, L' ', 0);
    EXPECT_EQ(L" Icon 4799 out of 4800  48 x 48 x 16M (32 bit XP)", preview->StatusText());

    int width = 0;
    const std::vector<DWORD> pixels = Painted(width);
    RECT last{};
    ASSERT_TRUE(SendMessageW(panel, lv::kPreviewGetTileRect, 4799, reinterpret_cast<LPARAM>(&last)));
    const int x = last.left + 2 + 128, y = last.top + 2 + 128;
    ASSERT_LT(static_cast<std::size_t>(y) * width + x, pixels.size()) << "the last tile is in view";
    EXPECT_EQ(ColourOf(kIcons - 1, 3), pixels[static_cast<std::size_t>(y) * width + x] & 0xFFFFFF);
}

TEST_F(TilePreviewTest, TilesAScreenBelowAreDecodedAheadWhileThePanelIsIdle) {
    Show(true);
    int width = 0;
    Painted(width);
    const std::size_t inView = preview->Pictures().Decoded();
    EXPECT_GE(inView, 9u) << "three rows of three tiles, and any part of a fourth";
    EXPECT_LE(inView, 12u);
    // The panel's timer decodes ahead while nothing else waits: until the count has not
    // moved for a quarter of a second.
    MSG message;
    std::size_t decoded = inView;
    for (DWORD still = GetTickCount(), until = still + 5000;
         GetTickCount() < until && GetTickCount() - still < 250;) {
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageW(&message);
        Sleep(5);
        if (preview->Pictures().Decoded() != decoded) {
            decoded = preview->Pictures().Decoded();
            still = GetTickCount();
        }
    }
    const std::size_t ahead = preview->Pictures().Decoded();
    EXPECT_GT(ahead, inView);
    SendMessageW(panel, WM_VSCROLL, SB_PAGEDOWN, 0);
    Painted(width);
    EXPECT_EQ(ahead, preview->Pictures().Decoded()) << "the next page was decoded already";
}

} // namespace
