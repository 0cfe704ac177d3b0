/*
 * Draws catalogue rows and reads the pixels back, first on a memory surface and then in a real
 * owner-drawn list box. The fixture supplies two entries on the system icons page: entry 0 has a
 * red picture, entry 1 names a file that does not exist. DrawIconRow uses the colours and brush
 * already set on the surface, while DrawIconRowItem picks system colours from the item's state and
 * restores the surface afterwards. Positions are relative to the row's top, so the second row adds
 * 44 to each y.
 */
#include "catalogue/IconRowDrawing.h"

#include "TestIcons.h"
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

namespace {

constexpr int kWidth = 277;
// Paper, ink, the red of the picture and the black underlay all differ, so one pixel's colour
// tells what painted it.
constexpr COLORREF kPaper = RGB(250, 240, 200);
constexpr COLORREF kInk = RGB(0, 0, 128);

// A 277 x 88 surface (two rows) prepared as a list control prepares it for a row: a brush of
// the state's background, the text and background colours, a font.
class RowSurface {
public:
    // The surface must have its bitmap, brush and colours selected before a row is drawn, because
    // DrawIconRow is handed nothing but the context and takes them from there.
    RowSurface() {
        HDC screen = GetDC(nullptr);
        dc_ = CreateCompatibleDC(screen);
        bitmap_ = CreateCompatibleBitmap(screen, kWidth, 2 * lv::kIconRowHeight);
        ReleaseDC(nullptr, screen);
        oldBitmap_ = SelectObject(dc_, bitmap_);
        brush_ = CreateSolidBrush(kPaper);
        oldBrush_ = SelectObject(dc_, brush_);
        SetBkColor(dc_, kPaper);
        SetTextColor(dc_, kInk);
        RECT all{0, 0, kWidth, 2 * lv::kIconRowHeight};
        // Black marks what has not been painted yet; a paper-coloured pixel therefore proves that
        // the row drawing filled it.
        FillRect(dc_, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    }
    // The original brush and bitmap are selected again first, as GDI objects must not be deleted
    // while a context still holds them.
    ~RowSurface() {
        SelectObject(dc_, oldBrush_);
        SelectObject(dc_, oldBitmap_);
        DeleteObject(brush_);
        DeleteObject(bitmap_);
        DeleteDC(dc_);
    }
    HDC dc() const { return dc_; }
    COLORREF At(int x, int y) const { return GetPixel(dc_, x, y); }
    // Whether any pixel of the rectangle has the colour.
    bool Holds(const RECT& r, COLORREF colour) const {
        // Right and bottom are excluded, as in GDI rectangles: {37, 44, 50, 88} covers x from 37
        // to 49.
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                if (At(x, y) == colour)
                    return true;
        return false;
    }

private:
    HDC dc_;
    HBITMAP bitmap_;
    HBRUSH brush_;
    HGDIOBJ oldBitmap_;
    HGDIOBJ oldBrush_;
};

class IconRowDrawingTest : public ::testing::Test {
protected:
    // The order of the two entries matters, since the tests address them as rows 0 and 1.
    IconRowDrawingTest() {
        folder.WriteFile(L"red.ico", lvtest::MakeIconFileBytes(RGB(255, 0, 0)));
        lv::IconCatalogueSetup setup;
        setup.homeDir = folder.Path();
        catalogue = std::make_unique<lv::IconCatalogue>(setup);
        lv::IconRec& red = catalogue->NewIconEntry(lv::SystemIconsPage);
        red.Name = L"Red";
        red.IconFile = folder / L"red.ico";
        // The quotes and the macro stay in IconFile, which lets the label test tell the recorded
        // text from an expanded path.
        lv::IconRec& missing = catalogue->NewIconEntry(lv::SystemIconsPage);
        missing.Name = L"Missing";
        missing.IconFile = L"\"%SystemRoot%\\nowhere.ico\"";
    }
    lvtest::ScratchFolder folder;
    std::unique_ptr<lv::IconCatalogue> catalogue;
};

TEST_F(IconRowDrawingTest, PictureAndNameAtTheirPlaces) {
    RowSurface surface;
    // The second row is used so that an offset from the rectangle's top is tested too; at row 0 a
    // missing offset would go unnoticed.
    RECT row1{0, lv::kIconRowHeight, kWidth, 2 * lv::kIconRowHeight};
    lv::DrawIconRow(surface.dc(), row1, *catalogue, lv::SystemIconsPage, 0);
    // The 32 x 32 picture from (4, 6) of the row; background around it.
    EXPECT_EQ(surface.At(4, 44 + 6), RGB(255, 0, 0));
    // The last pixel of the picture: 4 + 31 = 35 across and 6 + 31 = 37 down.
    EXPECT_EQ(surface.At(35, 44 + 37), RGB(255, 0, 0));
    EXPECT_EQ(surface.At(3, 44 + 6), kPaper);
    EXPECT_EQ(surface.At(4, 44 + 5), kPaper);
    EXPECT_EQ(surface.At(36, 44 + 38), kPaper);
    // The name in the row's text colour, from (50, 16), nothing of it left of 50.
    EXPECT_TRUE(surface.Holds({50, 44 + 16, 120, 44 + 40}, kInk));
    EXPECT_FALSE(surface.Holds({37, 44, 50, 88}, kInk));
    EXPECT_FALSE(surface.Holds({0, 0, kWidth, 44}, kPaper)) << "only the row's own rectangle is painted";
}

TEST_F(IconRowDrawingTest, EntryWithoutPictureShowsOnlyItsName) {
    RowSurface surface;
    RECT row{0, 0, kWidth, lv::kIconRowHeight};
    lv::DrawIconRow(surface.dc(), row, *catalogue, lv::SystemIconsPage, 1);
    // The picture's area must still be filled with the background, but the name does not move left
    // into it.
    EXPECT_FALSE(surface.Holds({0, 0, 50, 44}, kInk));
    EXPECT_TRUE(surface.Holds({0, 0, 50, 44}, kPaper));
    EXPECT_TRUE(surface.Holds({50, 16, 140, 40}, kInk));
}

TEST_F(IconRowDrawingTest, PageWithoutEntriesOnlyFills) {
    RowSurface surface;
    RECT row{0, 0, kWidth, lv::kIconRowHeight};
    // Nothing was added to this page, so row 0 has no entry behind it and drawing must stop after
    // the fill.
    lv::DrawIconRow(surface.dc(), row, *catalogue, lv::DrivesPage, 0);
    EXPECT_FALSE(surface.Holds(row, kInk));
    EXPECT_EQ(surface.At(20, 20), kPaper);
}

TEST_F(IconRowDrawingTest, ListBoxItemInNormalAndSelectedColours) {
    struct Case {
        const char* name;
        UINT state;
        int background;
        int text;
    };
    const Case cases[] = {
        {"normal", 0, COLOR_WINDOW, COLOR_WINDOWTEXT},
        {"selected", ODS_SELECTED | ODS_FOCUS, COLOR_HIGHLIGHT, COLOR_HIGHLIGHTTEXT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RowSurface surface;
        DRAWITEMSTRUCT item{};
        item.CtlType = ODT_LISTBOX;
        // Entry 1 has no picture, so the pixel at (20, 20), inside the picture's place, shows the
        // background colour.
        item.itemID = 1;
        item.itemState = c.state;
        item.hDC = surface.dc();
        item.rcItem = {0, 0, kWidth, lv::kIconRowHeight};
        lv::DrawIconRowItem(item, *catalogue, lv::SystemIconsPage);
        // GetNearestColor gives the colour the surface can really show, which keeps the comparison
        // valid on displays with fewer colours.
        EXPECT_EQ(surface.At(20, 20), GetNearestColor(surface.dc(), GetSysColor(c.background)));
        EXPECT_TRUE(surface.Holds({50, 16, 140, 40}, GetNearestColor(surface.dc(), GetSysColor(c.text))));
        EXPECT_EQ(GetTextColor(surface.dc()), kInk) << "the surface's own state is given back";
    }
}

TEST_F(IconRowDrawingTest, PathLabelShowsTheSourceAsRecorded) {
    EXPECT_EQ(lv::SystemIconsPathLabel(*catalogue, 1), L"\"%SystemRoot%\\nowhere.ico\"");
    EXPECT_EQ(lv::SystemIconsPathLabel(*catalogue, 0), folder / L"red.ico");
    // A list box reports -1 when nothing is selected, so that value can reach the label directly.
    EXPECT_EQ(lv::SystemIconsPathLabel(*catalogue, -1), folder / L"red.ico")
        << "no selection: the first entry";
    // A catalogue without entries has no first entry to fall back on, and the label is then
    // absent, which differs from an empty text.
    lv::IconCatalogue empty{lv::IconCatalogueSetup{}};
    EXPECT_FALSE(lv::SystemIconsPathLabel(empty, 0).has_value());
}

// An owner-drawn list box of the program's kind, drawing its rows through the catalogue:
// rows of 44 pixels, the selected row repainted in the selected colours.
struct RowHost {
    lv::IconCatalogue* catalogue = nullptr;
    int drawn = 0;
};
// The window procedure has no parameter for test data, so it finds the running test's host here;
// while this is null, draw messages go to the default handling.
RowHost* currentHost = nullptr;

LRESULT CALLBACK RowHostProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    // A list box of fixed row height asks its parent for that height while it is being created, so
    // this must be answered before CreateWindowExW returns.
    if (msg == WM_MEASUREITEM) {
        reinterpret_cast<MEASUREITEMSTRUCT*>(lp)->itemHeight = lv::kIconRowHeight;
        return TRUE;
    }
    if (msg == WM_DRAWITEM && currentHost) {
        ++currentHost->drawn;
        lv::DrawIconRowItem(*reinterpret_cast<DRAWITEMSTRUCT*>(lp), *currentHost->catalogue,
                            lv::SystemIconsPage);
        return TRUE;
    }
    return DefWindowProcW(hwnd, msg, wp, lp);
}

TEST_F(IconRowDrawingTest, OwnerDrawnListBox) {
    RowHost host{catalogue.get()};
    // Set before any window exists, so that the first draw message already finds the catalogue.
    currentHost = &host;
    WNDCLASSW wc{};
    wc.lpfnWndProc = RowHostProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"LumivistaRowHost";
    RegisterClassW(&wc);
    HWND parent = CreateWindowExW(0, wc.lpszClassName, L"rows", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 320,
                                  500, nullptr, nullptr, wc.hInstance, nullptr);
    ASSERT_NE(parent, nullptr);
    HWND list = CreateWindowExW(0, L"LISTBOX", nullptr,
                                WS_CHILD | WS_VISIBLE | LBS_OWNERDRAWFIXED | LBS_NOTIFY | WS_VSCROLL, 12, 10,
                                277, 418, parent, nullptr, wc.hInstance, nullptr);
    ASSERT_NE(list, nullptr);
    // Without LBS_HASSTRINGS the list keeps the 0 as item data and no text, so a row is tied to
    // its catalogue entry by its index alone.
    for (int i = 0; i < catalogue->Count(lv::SystemIconsPage); ++i)
        SendMessageW(list, LB_ADDSTRING, 0, 0);
    EXPECT_EQ(SendMessageW(list, LB_GETITEMHEIGHT, 0, 0), lv::kIconRowHeight);
    // Forces the pending paint at once, as no message loop runs in this test.
    UpdateWindow(list);
    SendMessageW(list, LB_SETCURSEL, 1, 0);
    UpdateWindow(list);
    // At least one draw for each of the two rows; the exact number depends on how often the system
    // repaints.
    EXPECT_GE(host.drawn, 2);
    // What the list shows: the first row in the normal colours with its picture, the second
    // (selected, without a picture) in the selected colours with its name.
    HDC shown = GetDC(list);
    auto at = [&](int x, int y) { return GetPixel(shown, x, y); };
    auto holds = [&](const RECT& r, COLORREF colour) {
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                if (at(x, y) == colour)
                    return true;
        return false;
    };
    const COLORREF window = GetNearestColor(shown, GetSysColor(COLOR_WINDOW));
    const COLORREF highlight = GetNearestColor(shown, GetSysColor(COLOR_HIGHLIGHT));
    EXPECT_EQ(at(4, 6), RGB(255, 0, 0)) << "the first row's picture";
    EXPECT_EQ(at(35, 37), RGB(255, 0, 0));
    EXPECT_EQ(at(40, 20), window);
    EXPECT_EQ(at(20, 44 + 20), highlight) << "the selected row's background";
    EXPECT_TRUE(holds({50, 44 + 16, 140, 44 + 40}, GetNearestColor(shown, GetSysColor(COLOR_HIGHLIGHTTEXT))))
        << "the selected row's name";
    EXPECT_FALSE(holds({0, 44, 50, 88}, RGB(255, 0, 0))) << "no picture in the second row";
    // The context belongs to the list, so it is released before the window is destroyed.
    ReleaseDC(list, shown);
    DestroyWindow(parent);
    // The host is a local of this test, so the pointer must not outlive it.
    currentHost = nullptr;
}

} // namespace
