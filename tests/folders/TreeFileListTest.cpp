#include "FolderTestFiles.h"
#include "controls/DrawingCanvas.h"
#include "folders/TreeFileList.h"
#include "support/GuiObjects.h"
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>
#include <commctrl.h>
#include <shellapi.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

using lv::tspskintreefilelist;

// A window holding one list, drawing its rows the way a page does.
LRESULT CALLBACK HostProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DRAWITEM) {
        const auto& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        // A control that FromHandle does not know as a list falls through to the default handling.
        if (tspskintreefilelist* list = tspskintreefilelist::FromHandle(item.hwndItem)) {
            list->DrawItem(item);
            return TRUE;
        }
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

class TreeFileListTest : public ::testing::Test {
protected:
    TreeFileListTest() {
        WNDCLASSW wc{};
        wc.lpfnWndProc = HostProc;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = L"LumivistaTreeListHost";
        // The constructor runs once per test. Later calls fail because the class is already
        // registered, and the first registration goes on serving, so the result is not checked.
        RegisterClassW(&wc);
        host_ = CreateWindowExW(0, wc.lpszClassName, L"tree", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 320,
                                480, nullptr, nullptr, wc.hInstance, nullptr);
        list = std::make_unique<tspskintreefilelist>(host_, 100, 12, 10, 277, 418, nullptr);
        CreateDirectoryW((scratch / L"Top").c_str(), nullptr);
        CreateDirectoryW((scratch / L"Top\\Alpha").c_str(), nullptr);
        CreateDirectoryW((scratch / L"Top\\Alpha\\Inner").c_str(), nullptr);
        CreateDirectoryW((scratch / L"Top\\Beta").c_str(), nullptr);
        scratch.WriteFile(L"Top\\notes.txt", "abc");
    }
    ~TreeFileListTest() override {
        // The list goes before the window that holds it; left to the member's own destruction, it
        // would outlive its parent window.
        list.reset();
        DestroyWindow(host_);
    }

    std::wstring ItemText(int row) const {
        // The length comes without the closing null, and an error is negative, which the next line
        // turns into an empty text. LB_GETTEXT writes its null onto the string's own terminator.
        const LRESULT length = SendMessageW(list->Handle(), LB_GETTEXTLEN, static_cast<WPARAM>(row), 0);
        std::wstring text(static_cast<std::size_t>(length < 0 ? 0 : length), L'\0');
        SendMessageW(list->Handle(), LB_GETTEXT, static_cast<WPARAM>(row),
                     reinterpret_cast<LPARAM>(text.data()));
        return text;
    }
    // A press on the row, scrolled into view first as the user would.
    void Press(int row, UINT message = WM_LBUTTONDOWN) const {
        SendMessageW(list->Handle(), LB_SETTOPINDEX, static_cast<WPARAM>(row), 0);
        RECT rect{};
        SendMessageW(list->Handle(), LB_GETITEMRECT, static_cast<WPARAM>(row),
                     reinterpret_cast<LPARAM>(&rect));
        // A point 30 pixels in and 5 down from the row's corner, so the hit falls well inside the
        // row.
        const LPARAM at = MAKELPARAM(rect.left + 30, rect.top + 5);
        SendMessageW(list->Handle(), message, MK_LBUTTON, at);
        // Ends the press, so that the list box does not go on tracking the mouse into the next
        // one.
        SendMessageW(list->Handle(), WM_LBUTTONUP, 0, at);
    }

    lvtest::ScratchFolder scratch;
    std::unique_ptr<tspskintreefilelist> list;

private:
    // Initialized before the constructor body creates the list, so it remembers the directory from
    // before any listing. Being declared after scratch, it is destroyed first and moves the
    // process out of the scratch folder before that goes away.
    lvtest::KeptCurrentDirectory kept_;
    HWND host_ = nullptr;
};

TEST_F(TreeFileListTest, ItemsAreTheEntryTextsAndOnChangeFollowsEveryListing) {
    ASSERT_NE(list->Handle(), nullptr);
    EXPECT_EQ(tspskintreefilelist::FromHandle(list->Handle()), list.get());
    EXPECT_EQ(SendMessageW(list->Handle(), LB_GETITEMHEIGHT, 0, 0), lv::kTreeFileListRowHeight);
    int changes = 0;
    list->SetOnChange([&] { ++changes; });
    list->SetListDetails(lv::ldsDirectories | lv::ldsFiles);
    list->SetDirectory(scratch / L"Top");
    // The callback was already set when the details changed, yet the two calls together report
    // just one listing.
    EXPECT_EQ(changes, 1);
    const int count = static_cast<int>(SendMessageW(list->Handle(), LB_GETCOUNT, 0, 0));
    ASSERT_EQ(count, list->Model().Count());
    ASSERT_EQ(count, 5); // "\", "..", alpha, beta, notes.txt
    // The items in the control are copies of the model's texts, so they have to be compared row by
    // row as well as counted.
    for (int row = 0; row < count; ++row)
        EXPECT_EQ(ItemText(row), list->Model().TextAt(row));
    auto entry = lv::ParseEntryText(ItemText(4), false);
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->path, list->Directory() + L"\\notes.txt");
    EXPECT_EQ(entry->size, 3u);

    list->SetDirectory(L"");
    EXPECT_EQ(changes, 1) << "an ignored change lists nothing";
    list->Refresh();
    EXPECT_EQ(changes, 2);
    list->SetDirectory(L"..");
    EXPECT_EQ(changes, 3);
    // The folder was made as Top; the list shows its name in small letters.
    EXPECT_EQ(list->Model().NameAt(list->ItemIndex()), L"top") << "the folder left is selected";
}

TEST_F(TreeFileListTest, PressesAndDoubleClicksReportTheirRowAlsoWhenSelectedAlready) {
    list->SetListDetails(lv::ldsDirectories);
    list->SetDirectory(scratch / L"Top");
    std::vector<int> presses, doubleClicks;
    list->SetOnMouseDown([&](int row) { presses.push_back(row); });
    list->SetOnDblClick([&](int row) { doubleClicks.push_back(row); });
    // With directories alone, rows 0 and 1 are the root and the parent, row 2 is alpha and row 3
    // beta.
    Press(2);
    EXPECT_EQ(list->ItemIndex(), 2);
    // The same row again: the selection does not change, but the press must still be reported.
    Press(2);
    Press(3, WM_LBUTTONDBLCLK);
    // The double click was sent without a press before it, so it must show up in its own list and
    // leave this one at two.
    EXPECT_EQ(presses, (std::vector<int>{2, 2}));
    EXPECT_EQ(doubleClicks, std::vector<int>{3});
}

// The Directories page's way of browsing: a press opens a folder under the tree; pressing
// the open, selected folder again closes it and its open child.
TEST_F(TreeFileListTest, TreePressesOpenAndClose) {
    list->SetListDetails(lv::ldsDirectories);
    list->SetDirectory(scratch / L"Top");
    list->SetTreeView(true);
    // The rows of the plain listing are dropped first, so that the tree is built from nothing.
    list->Clear();
    list->RebuildTree();
    list->SetOnMouseDown([&](int row) {
        // The depth has to be set before the directory: the listing that follows puts the folder's
        // children at this level, one deeper than the pressed row.
        list->SetDepth(list->Model().LevelAt(row) + 1);
        list->SetDirectory(list->Model().PathAt(row));
    });
    const int alpha = list->Model().RowOfFolder(scratch / L"Top\\Alpha");
    ASSERT_GE(alpha, 0);
    Press(alpha);
    const int inner = list->Model().RowOfFolder(scratch / L"Top\\Alpha\\Inner");
    // Inner is the sole subfolder of Alpha, so once opened it must stand directly below it.
    ASSERT_EQ(inner, alpha + 1);
    EXPECT_EQ(list->Model().LevelAt(inner), list->Model().LevelAt(alpha) + 1);
    EXPECT_EQ(ItemText(alpha), list->Model().TextAt(alpha)) << "the open mark is in the item too";
    EXPECT_EQ(list->Model().ImageAt(alpha), 29);
    // Opens Inner too, so that closing Alpha has to take away a child that is itself open.
    Press(inner);
    Press(alpha);
    // A negative row means that the folder is not in the tree.
    EXPECT_LT(list->Model().RowOfFolder(scratch / L"Top\\Alpha\\Inner"), 0);
    EXPECT_FALSE(list->Model().OpenAt(alpha));
    // The closed rows must leave the control as well as the model.
    EXPECT_EQ(SendMessageW(list->Handle(), LB_GETCOUNT, 0, 0), list->Model().Count());
}

TEST_F(TreeFileListTest, OwnPicturesAreCompiledIn) {
    for (int n = lv::image::kFirstResource; n <= lv::image::kLastResource; ++n) {
        // Resource names are matched without regard to case, so zicon44 here and ZICON44 in the
        // drawing test are the same icon.
        const std::wstring name = L"zicon" + std::to_wstring(n);
        HICON icon =
            static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr), name.c_str(), IMAGE_ICON, 16, 16, 0));
        EXPECT_NE(icon, nullptr) << n;
        if (icon)
            DestroyIcon(icon);
    }
}

// Rows of the tree are indented 20 pixels a level, the picture at 4 from the indented edge.
TEST_F(TreeFileListTest, DrawsThePictureAtItsIndentAndOwnPicturesWhenAsked) {
    list->SetListDetails(lv::ldsDirectories | lv::ldsFiles);
    list->SetDirectory(scratch / L"Top");
    list->SetTreeView(true);
    list->Clear();
    list->RebuildTree();
    // Without this the picture could come from the system and differ between machines.
    list->SetResourceIconsOnly(true);
    const int notes = [&] {
        for (int row = 0; row < list->Model().Count(); ++row)
            if (list->Model().NameAt(row) == L"notes.txt")
                return row;
        // Not found: the assertion below then ends the test before anything is drawn.
        return -1;
    }();
    ASSERT_GE(notes, 0);
    const int level = list->Model().LevelAt(notes);
    lvtest::DrawingCanvas canvas(300, 20, lvtest::kMagenta);
    // The canvas starts out magenta and the row is filled with the brush selected here, so any
    // pixel the drawing misses stands out.
    lv::UniqueBrush background(CreateSolidBrush(lvtest::kWhite));
    SelectObject(canvas.Dc(), background.get());
    list->DrawEntry(notes, canvas.Dc(), canvas.Rect());

    // Icon 44 drawn the same way, for comparison.
    lvtest::DrawingCanvas expected(16, 16, lvtest::kWhite);
    // Drawn on white like the row, since the transparent parts of the icon let the background
    // through.
    HICON own = static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr), L"ZICON44", IMAGE_ICON, 16, 16, 0));
    ASSERT_NE(own, nullptr);
    DrawIconEx(expected.Dc(), 0, 0, own, 16, 16, 0, nullptr, DI_NORMAL);
    DestroyIcon(own);
    // At level 3, for example, the picture starts at 20 * 3 + 4 = 64. It lies 2 pixels down, which
    // centres its 16 pixels in a row of 20.
    const int left = 20 * level + 4;
    // Asserting stops at the first wrong pixel instead of reporting up to 256 of them.
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            ASSERT_EQ(canvas.At(left + x, 2 + y), expected.At(x, y)) << x << "," << y;
    for (int x = 0; x < left; ++x)
        EXPECT_EQ(canvas.At(x, 10), lvtest::kWhite) << "only background left of the picture, x " << x;
}

// The channels of two colours differ by at most 2: the system's picture list and an icon
// drawn from it blend their edges with slightly different rounding.
bool NearlyEqual(COLORREF a, COLORREF b) {
    auto within = [](int x, int y) { return std::abs(x - y) <= 2; };
    return within(GetRValue(a), GetRValue(b)) && within(GetGValue(a), GetGValue(b)) &&
           within(GetBValue(a), GetBValue(b));
}

// Drives, folders and files show the shell's small picture of their own path, as the
// shell hands it out as an icon.
TEST_F(TreeFileListTest, RowsShowTheShellsPictureOfTheirPath) {
    list->SetListDetails(lv::ldsDrives | lv::ldsDirectories | lv::ldsFiles);
    list->SetDirectory(scratch / L"Top");
    const lv::FileListModel& model = list->Model();
    for (const std::wstring name : {L"c:", L"alpha", L"notes.txt"}) {
        SCOPED_TRACE(std::string(name.begin(), name.end()));
        int row = 0;
        while (row < model.Count() && model.NameAt(row) != name)
            ++row;
        ASSERT_LT(row, model.Count());
        lvtest::DrawingCanvas canvas(300, 20, lvtest::kMagenta);
        lv::UniqueBrush background(CreateSolidBrush(lvtest::kWhite));
        SelectObject(canvas.Dc(), background.get());
        list->DrawEntry(row, canvas.Dc(), canvas.Rect());

        const std::wstring path = model.KindAt(row) == lv::kDriveEntry ? name + L"\\" : model.PathAt(row);
        SHFILEINFOW info{};
        ASSERT_NE(SHGetFileInfoW(path.c_str(), 0, &info, sizeof info, SHGFI_ICON | SHGFI_SMALLICON), 0u);
        const lv::UniqueIcon shell(info.hIcon);
        lvtest::DrawingCanvas expected(16, 16, lvtest::kWhite);
        DrawIconEx(expected.Dc(), 0, 0, shell.get(), 16, 16, 0, nullptr, DI_NORMAL);
        int coloured = 0;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                ASSERT_TRUE(NearlyEqual(canvas.At(4 + x, 2 + y), expected.At(x, y)))
                    << x << "," << y << ": " << lvtest::Hex(canvas.At(4 + x, 2 + y)) << " drawn, "
                    << lvtest::Hex(expected.At(x, y)) << " the shell's";
                coloured += expected.At(x, y) != lvtest::kWhite;
            }
        EXPECT_GT(coloured, 0) << "a picture, not the background";
    }
}

TEST_F(TreeFileListTest, ColumnsSetTheScrollRangeAndTheHeader) {
    list->SetListDetails(lv::ldsFiles);
    list->SetDirectory(scratch / L"Top");
    // A child of the host window, which destroys it along with itself, so the test does not have
    // to.
    HWND header = CreateWindowExW(0, WC_HEADERW, L"", WS_CHILD, 0, 0, 300, 20, GetParent(list->Handle()),
                                  nullptr, GetModuleHandleW(nullptr), nullptr);
    list->SetHeader(header);
    EXPECT_EQ(SendMessageW(header, HDM_GETITEMCOUNT, 0, 0), 1);
    EXPECT_EQ(SendMessageW(list->Handle(), LB_GETHORIZONTALEXTENT, 0, 0), 0)
        << "short names need no scrolling";
    list->SetFileDetails(lv::fdsName | lv::fdsSize | lv::fdsAttr);
    // The widths of the name, size and attribute columns, 270 in all.
    EXPECT_EQ(SendMessageW(list->Handle(), LB_GETHORIZONTALEXTENT, 0, 0), 150 + 75 + 45);
    EXPECT_EQ(SendMessageW(header, HDM_GETITEMCOUNT, 0, 0), 3);

    // A row in columns: a grey divider at the end of each column.
    lvtest::DrawingCanvas canvas(300, 20, lvtest::kMagenta);
    lv::UniqueBrush background(CreateSolidBrush(lvtest::kWhite));
    SelectObject(canvas.Dc(), background.get());
    list->DrawEntry(2, canvas.Dc(), canvas.Rect());
    // A divider is the last pixel of its column: 150 - 1 = 149, 150 + 75 - 1 = 224 and 270 - 1 =
    // 269. Pixel 290 lies past the last column and shows plain background.
    EXPECT_EQ(canvas.At(149, 10), lvtest::kGrey);
    EXPECT_EQ(canvas.At(224, 10), lvtest::kGrey);
    EXPECT_EQ(canvas.At(269, 10), lvtest::kGrey);
    EXPECT_EQ(canvas.At(290, 10), lvtest::kWhite);
}

// A folder of its own at the drive root, removed with what it holds. Wine's shell takes
// about twice as long for every row in the scratch folder, eight folders deep.
class RootFolder {
public:
    RootFolder() { CreateDirectoryW(path.c_str(), nullptr); }
    RootFolder(const RootFolder&) = delete;
    RootFolder& operator=(const RootFolder&) = delete;
    // The list entered the folder, and the process's current directory cannot be removed.
    ~RootFolder() {
        SetCurrentDirectoryW(L"C:\\");
        lvtest::RemoveTree(path);
    }

    const std::wstring path = L"C:\\lvtest-rows-" + std::to_wstring(GetCurrentProcessId());
};

// As many rows as the largest folders give: every row scrolled into view is drawn with the
// shell's picture of its own path, and the list holds no handle for any of them. The rows
// are the files of 100 folders (a search of the subfolders): Wine looks through the whole
// folder for every name it is asked about, so one folder of 20,000 would take minutes. The
// names are in lower case, as the list shows them, for the same reason.
TEST_F(TreeFileListTest, ScrollingThroughTwentyThousandRowsHoldsNoHandlePerRow) {
    const RootFolder root;
    const std::wstring& folder = root.path;
    const wchar_t* kinds[] = {L".txt", L".exe", L".ico", L".dll", L".bmp", L"", L".html", L".zip", L".lnk"};
    constexpr int kFolders = 100, kFilesEach = 200;
    for (int f = 0; f < kFolders; ++f) {
        const std::wstring group = folder + L"\\group " + std::to_wstring(f);
        CreateDirectoryW(group.c_str(), nullptr);
        for (int i = 0; i < kFilesEach; ++i) {
            const std::wstring name = group + L"\\entry " + std::to_wstring(i) + kinds[i % std::size(kinds)];
            HANDLE file = CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
            ASSERT_NE(file, INVALID_HANDLE_VALUE) << f << " " << i;
            CloseHandle(file);
        }
    }
    list->SetListDetails(lv::ldsFiles);
    list->SetParentEntries(false);
    list->SetSearchMode(lv::TSearchMode::smsSubDirectories);
    list->SetDirectory(folder);
    const int rows = list->Model().Count();
    ASSERT_EQ(rows, kFolders * kFilesEach);
    std::vector<bool> drawn(static_cast<std::size_t>(rows));
    list->SetOnDrawItem([&](int row, HDC dc, const RECT& rect, bool) {
        drawn[static_cast<std::size_t>(row)] = true;
        list->DrawEntry(row, dc, rect);
    });
    // The first screen reads what every screen shares (the list's own pictures, the
    // system's picture list) before the count starts.
    UpdateWindow(list->Handle());
    const lvtest::GuiObjects before = lvtest::CountGuiObjects();

    RECT client{};
    GetClientRect(list->Handle(), &client);
    const int perScreen = std::max(1, static_cast<int>(client.bottom / lv::kTreeFileListRowHeight));
    for (int top = 0; top < rows; top += perScreen) {
        SendMessageW(list->Handle(), LB_SETTOPINDEX, static_cast<WPARAM>(top), 0);
        UpdateWindow(list->Handle());
    }
    const lvtest::GuiObjects after = lvtest::CountGuiObjects();
    EXPECT_EQ(std::count(drawn.begin(), drawn.end(), true), rows) << "every row was drawn";
    // A few objects may come and go with the system's own caches; one per row may not.
    EXPECT_LE(after.gdi - before.gdi, 10)
        << "GDI objects " << before.gdi << " before, " << after.gdi << " after";
    EXPECT_LE(after.user - before.user, 10)
        << "user objects " << before.user << " before, " << after.user << " after";
}

} // namespace
