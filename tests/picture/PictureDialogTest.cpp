// The real picture dialog under Wine, driven from a second thread the way a user (or
// another program) would: found by class and caption, tiles clicked where the preview
// says they are, buttons pressed. Screenshots go to build/<preset>/screenshots.
#include "FormatBuilders.h"
#include "controls/Bitmaps.h"
#include "controls/DialogUserInterface.h"
#include "controls/picture/PictureDialog.h"
#include "controls/picture/TilePreview.h"
#include "base/ProgramDirectories.h"
#include "support/ScratchFolder.h"
#include "support/DialogDriver.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <string>
#include <thread>

namespace {

using lv::TOpenPictureDialog;
using lvtest::MakeIconImage;

// Runs the picture dialog on a UiThread while the test's own thread finds its window and drives it
// with messages. A test fills a PictureRequest, starts ChoosePicture, waits for the dialog, marks
// tiles and presses a button. Finish then waits for the dialog thread and gives ChoosePicture's
// result. The request is shared by reference between the two threads, so its results are read only
// after Finish. The filter text alternates captions and patterns, and the keyboard test selects
// its entries by position.
constexpr wchar_t kIconFilter[] =
    L"Icon files|*.ICO;*.CUR;*.EXE;*.DLL;*.SKL;*.ICL;*.NIL;*.CUL;*.CPL;*.DRV;*.OCX;*.VBX|Icon File "
    L"(ICO)|*.ICO|"
    L"Cursor File (CUR)|*.CUR|Icon Library (ICL)|*.ICL;*.NIL;*.CUL|System "
    L"files|*.Exe;*.DLL;*.CPL;*.VBX;*.OCX;*.DRV|"
    L"All files (*.*)|*.*";

using lvtest::SaveScreenshot;
using lvtest::Text;
using lvtest::UiThread;

// The caption must equal the request's title, or the dialog's default one when the request sets
// none. Callers check the result for null before using the window.
HWND WaitForDialog(const std::wstring& caption) {
    return lvtest::WaitForWindow(TOpenPictureDialog::kClassName, caption);
}

// Tile numbers count from zero. The preview writes straight into the local rectangle, which works
// because both threads share one process and SendMessageW returns only after the message is
// handled. An unknown tile fails the check and leaves the rectangle at zero.
RECT TileRect(HWND preview, int number) {
    RECT rect{};
    EXPECT_TRUE(SendMessageW(preview, lv::kPreviewGetTileRect, static_cast<WPARAM>(number),
                             reinterpret_cast<LPARAM>(&rect)))
        << "tile " << number;
    return rect;
}

// Clicks the middle of the tile, in the preview's own coordinates. Both messages are sent rather
// than posted, so marks and status text can be read as soon as this returns.
void ClickTile(HWND preview, int number) {
    const RECT rect = TileRect(preview, number);
    const LPARAM at = MAKELPARAM((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
    SendMessageW(preview, WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessageW(preview, WM_LBUTTONUP, 0, at);
}

// The click is posted, so this returns at once and does not wait on a dialog that is closing.
// Finish is what waits for the outcome.
void Press(HWND dialog, int id) {
    PostMessageW(GetDlgItem(dialog, id), BM_CLICK, 0, 0);
}

class PictureDialogTest : public ::testing::Test {
protected:
    // The dialog keeps state from one use to the next within the process. Resetting it makes each
    // test start as a first use, whatever ran before.
    void SetUp() override { lv::KeptPictureDialogState() = lv::PictureDialogState{}; }

    static lv::PictureRequest IconRequest(const std::wstring& file) {
        lv::PictureRequest request;
        request.title = L"Select an Icon";
        request.filter = kIconFilter;
        request.fileName = file;
        // Single choice is the starting point; the test for several marks turns it off.
        request.singleChoice = true;
        return request;
    }

    lv::DialogUserInterface ui;
};

TEST_F(PictureDialogTest, LibraryOfTwentyIconsWithTheFifthTileMarkedGivesIconIndexFour) {
    lv::PictureRequest request = IconRequest(lv::ProgramFolder() + L"\\picture_twenty_icons.dll");
    UiThread thread([&] { return ui.ChoosePicture(nullptr, request); });
    HWND dialog = WaitForDialog(L"Select an Icon");
    ASSERT_NE(nullptr, dialog);
    HWND preview = GetDlgItem(dialog, TOpenPictureDialog::kPreviewId);
    ASSERT_NE(nullptr, preview);
    EXPECT_EQ(L"picture_twenty_icons.dll", Text(GetDlgItem(dialog, TOpenPictureDialog::kFileNameId)));
    // The number must be right before tiles are clicked, as the later steps address tiles up to
    // number 4.
    ASSERT_EQ(20, SendMessageW(preview, lv::kPreviewGetTileCount, 0, 0));
    const RECT fifth = TileRect(preview, 4);
    // A tile is its image plus 4 pixels in each direction, so a 32-pixel icon gives 36.
    EXPECT_EQ(36, fifth.right - fifth.left);
    EXPECT_EQ(36, fifth.bottom - fifth.top);

    // Two clicks in a row show that the second mark replaces the first.
    ClickTile(preview, 2);
    ClickTile(preview, 4);
    EXPECT_EQ(0, SendMessageW(preview, lv::kPreviewIsMarked, 2, 0)) << "single choice unmarks the others";
    EXPECT_EQ(1, SendMessageW(preview, lv::kPreviewIsMarked, 4, 0));
    // The status text counts from one while tile numbers count from zero, so tile 4 reads as Icon
    // 5.
    EXPECT_EQ(L" Icon 5 out of 20", Text(GetDlgItem(dialog, TOpenPictureDialog::kStatusId)));
    SaveScreenshot(dialog, L"picture-dialog-library");

    Press(dialog, TOpenPictureDialog::kOkId);
    ASSERT_TRUE(thread.Finish());
    EXPECT_EQ(4, request.MarkedTile());
    EXPECT_EQ(4, request.markedIcon) << "an icon tile's number is its icon's index";
    // The list of marked tiles ends with -1, so a single choice leaves 4 followed by -1.
    EXPECT_EQ(-1, request.resultList[1]);
    EXPECT_EQ(lv::ProgramFolder() + L"\\picture_twenty_icons.dll", request.fileName);
    EXPECT_FALSE(IsWindow(dialog)) << "the dialog window is destroyed after each use";
}

TEST_F(PictureDialogTest, AcceptingWithNoTileMarkedGivesZero) {
    lv::PictureRequest request = IconRequest(lv::ProgramFolder() + L"\\picture_twenty_icons.dll");
    // Leftover numbers in the list show that accepting overwrites it even when nothing was marked.
    request.resultList = {9, 9};
    UiThread thread([&] { return ui.ChoosePicture(nullptr, request); });
    HWND dialog = WaitForDialog(L"Select an Icon");
    ASSERT_NE(nullptr, dialog);
    Press(dialog, TOpenPictureDialog::kOkId);
    ASSERT_TRUE(thread.Finish());
    // Zero is also the answer for a marked first tile, so a caller cannot tell the two cases apart
    // by this number.
    EXPECT_EQ(0, request.MarkedTile());
    EXPECT_EQ(-1, request.resultList[1]);
}

TEST_F(PictureDialogTest, IconFileOfThreeSizesShowsThreeTilesAndTheThirdReportsItsSize) {
    lvtest::ScratchFolder folder;
    const lvtest::ByteVector bytes = lvtest::MakeIconFile(
        1, {MakeIconImage(16, 16, 32, 1), MakeIconImage(32, 32, 32, 2), MakeIconImage(48, 48, 32, 3)});
    folder.WriteFile(L"sizes.ico", std::string(bytes.begin(), bytes.end()));
    lv::PictureRequest request = IconRequest(folder / L"sizes.ico");
    // With single choice off, a click adds to the marks already set.
    request.singleChoice = false;
    UiThread thread([&] { return ui.ChoosePicture(nullptr, request); });
    HWND dialog = WaitForDialog(L"Select an Icon");
    ASSERT_NE(nullptr, dialog);
    HWND preview = GetDlgItem(dialog, TOpenPictureDialog::kPreviewId);
    ASSERT_EQ(3, SendMessageW(preview, lv::kPreviewGetTileCount, 0, 0));
    // Each image size plus 4: 16, 32 and 48 become 20, 36 and 52.
    const int sides[] = {20, 36, 52};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const RECT tile = TileRect(preview, i);
        EXPECT_EQ(sides[i], tile.right - tile.left);
        EXPECT_EQ(sides[i], tile.bottom - tile.top);
    }
    ClickTile(preview, 2);
    EXPECT_EQ(L" Icon 3 out of 3  48 x 48 x 16M (32 bit XP)",
              Text(GetDlgItem(dialog, TOpenPictureDialog::kStatusId)));
    ClickTile(preview, 0);
    EXPECT_EQ(1, SendMessageW(preview, lv::kPreviewIsMarked, 2, 0)) << "without single choice marks add up";
    SaveScreenshot(dialog, L"picture-dialog-icon-sizes");
    Press(dialog, TOpenPictureDialog::kOkId);
    ASSERT_TRUE(thread.Finish());
    // The tiles were clicked as 2, then 0, but the list comes back in ascending order: 0, 2, -1.
    EXPECT_EQ(0, request.resultList[0]);
    EXPECT_EQ(2, request.resultList[1]);
    EXPECT_EQ(-1, request.resultList[2]);
}

TEST_F(PictureDialogTest, ChoosingAnImageOfAnIconFileChoosesItsOneIcon) {
    // Change Icon on a 16/32/48 file, the 48-pixel image marked: the file holds one icon,
    // index 0; the system has no icon 2 in it.
    lvtest::ScratchFolder folder;
    const lvtest::ByteVector bytes = lvtest::MakeIconFile(
        1, {MakeIconImage(16, 16, 32, 1), MakeIconImage(32, 32, 32, 2), MakeIconImage(48, 48, 32, 3)});
    folder.WriteFile(L"sizes.ico", std::string(bytes.begin(), bytes.end()));
    lv::PictureRequest request = IconRequest(folder / L"sizes.ico");
    UiThread thread([&] { return ui.ChoosePicture(nullptr, request); });
    HWND dialog = WaitForDialog(L"Select an Icon");
    ASSERT_NE(nullptr, dialog);
    ClickTile(GetDlgItem(dialog, TOpenPictureDialog::kPreviewId), 2);
    Press(dialog, TOpenPictureDialog::kOkId);
    ASSERT_TRUE(thread.Finish());
    // The two numbers part here: the marked tile is the third image, while the icon index names
    // the one icon that holds all three.
    EXPECT_EQ(2, request.MarkedTile());
    EXPECT_EQ(0, request.markedIcon);
}

TEST_F(PictureDialogTest, KeyboardMarksATileAndTheFilterBoxNarrowsTheFileList) {
    lvtest::ScratchFolder folder;
    // Both images are 16 x 16 and differ in depth, so the colour count in the status text tells
    // which one is marked.
    const lvtest::ByteVector icon =
        lvtest::MakeIconFile(1, {MakeIconImage(16, 16, 4, 1), MakeIconImage(16, 16, 8, 2)});
    folder.WriteFile(L"a.ico", std::string(icon.begin(), icon.end()));
    // The cursor file holds icon bytes, which does not matter here: the file list goes by the
    // name's extension.
    folder.WriteFile(L"b.cur", std::string(icon.begin(), icon.end()));
    folder.WriteFile(L"c.txt", "text");
    lv::PictureRequest request = IconRequest(L"");
    request.initialDir = folder.Path();
    UiThread thread([&] { return ui.ChoosePicture(nullptr, request); });
    HWND dialog = WaitForDialog(L"Select an Icon");
    ASSERT_NE(nullptr, dialog);
    HWND files = GetDlgItem(dialog, TOpenPictureDialog::kFileListId);
    EXPECT_EQ(2, SendMessageW(files, LB_GETCOUNT, 0, 0)) << "a.ico and b.cur";
    EXPECT_EQ(L"a.ico", Text(GetDlgItem(dialog, TOpenPictureDialog::kFileNameId)))
        << "the first file is selected";

    HWND filter = GetDlgItem(dialog, TOpenPictureDialog::kFilterId);
    // CB_SETCURSEL changes the selection without notifying the parent, so the test sends
    // CBN_SELCHANGE itself, as a user's choice would.
    SendMessageW(filter, CB_SETCURSEL, 5, 0); // "All files (*.*)"
    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(TOpenPictureDialog::kFilterId, CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(filter));
    EXPECT_EQ(3, SendMessageW(files, LB_GETCOUNT, 0, 0));
    SendMessageW(filter, CB_SETCURSEL, 1, 0); // "Icon File (ICO)"
    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(TOpenPictureDialog::kFilterId, CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(filter));
    // Only a.ico is left, and its two images are what the preview shows next.
    EXPECT_EQ(1, SendMessageW(files, LB_GETCOUNT, 0, 0));

    HWND preview = GetDlgItem(dialog, TOpenPictureDialog::kPreviewId);
    ASSERT_EQ(2, SendMessageW(preview, lv::kPreviewGetTileCount, 0, 0));
    // Without DLGC_WANTARROWS the dialog's keyboard handling would take the arrow keys to move the
    // focus, and the preview would not get them.
    EXPECT_NE(0, SendMessageW(preview, WM_GETDLGCODE, 0, 0) & DLGC_WANTARROWS);
    // The right arrow moves from the first tile to the second, and the space marks it. Sent key
    // messages are not translated, so the character has to be sent separately.
    SendMessageW(preview, WM_KEYDOWN, VK_RIGHT, 0);
    SendMessageW(preview, WM_CHAR, L' ', 0);
    EXPECT_EQ(1, SendMessageW(preview, lv::kPreviewIsMarked, 1, 0));
    EXPECT_EQ(L" Icon 2 out of 2  16 x 16 x 256", Text(GetDlgItem(dialog, TOpenPictureDialog::kStatusId)));
    Press(dialog, TOpenPictureDialog::kOkId);
    ASSERT_TRUE(thread.Finish());
    EXPECT_EQ(folder / L"a.ico", request.fileName);
    EXPECT_EQ(1, request.MarkedTile());
    // The request counts filters from one: the box's entry 1 is filter 2.
    EXPECT_EQ(2, request.filterIndex);
}

TEST_F(PictureDialogTest, TheFolderListOpensSubfoldersAndTheParent) {
    lvtest::ScratchFolder folder;
    const lvtest::ByteVector icon = lvtest::MakeIconFile(1, {MakeIconImage(32, 32, 8, 1)});
    folder.WriteFile(L"sub\\inner.ico", std::string(icon.begin(), icon.end()));
    folder.WriteFile(L"outer.ico", std::string(icon.begin(), icon.end()));
    lv::PictureRequest request = IconRequest(L"");
    request.initialDir = folder.Path();
    UiThread thread([&] { return ui.ChoosePicture(nullptr, request); });
    HWND dialog = WaitForDialog(L"Select an Icon");
    ASSERT_NE(nullptr, dialog);
    HWND folders = GetDlgItem(dialog, TOpenPictureDialog::kFolderListId);
    HWND files = GetDlgItem(dialog, TOpenPictureDialog::kFileListId);
    // Finds an entry by its full text and opens it as a double click would. Setting the selection
    // sends no notification, so LBN_DBLCLK is sent by hand. A failed ASSERT leaves only this
    // lambda, and the test goes on with its next check.
    auto open = [&](const wchar_t* entry) {
        const LRESULT index = SendMessageW(folders, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                           reinterpret_cast<LPARAM>(entry));
        ASSERT_NE(LB_ERR, index) << "entry missing";
        SendMessageW(folders, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
        SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(TOpenPictureDialog::kFolderListId, LBN_DBLCLK),
                     reinterpret_cast<LPARAM>(folders));
    };
    // Folder entries stand in square brackets, including the parent, so the search text needs them
    // too.
    open(L"[sub]");
    EXPECT_EQ(folder / L"sub", Text(GetDlgItem(dialog, TOpenPictureDialog::kFolderLabelId)));
    ASSERT_EQ(1, SendMessageW(files, LB_GETCOUNT, 0, 0));
    EXPECT_EQ(L"inner.ico", Text(GetDlgItem(dialog, TOpenPictureDialog::kFileNameId)));
    open(L"[..]");
    EXPECT_EQ(folder.Path(), Text(GetDlgItem(dialog, TOpenPictureDialog::kFolderLabelId)));
    // Going back refills the file list and selects its first file, which is why OK accepts
    // outer.ico without a click on it.
    EXPECT_EQ(L"outer.ico", Text(GetDlgItem(dialog, TOpenPictureDialog::kFileNameId)));
    Press(dialog, TOpenPictureDialog::kOkId);
    ASSERT_TRUE(thread.Finish());
    EXPECT_EQ(folder / L"outer.ico", request.fileName);
}

TEST_F(PictureDialogTest, ASecondUseOpensAtTheSizeTheUserLeftAndCancelKeepsTheFileName) {
    lvtest::ScratchFolder folder;
    {
        // The inner block frees the bitmap handle once the file is written.
        lv::UniqueBitmap tile = lv::CreateCanvasBitmap(8, 8);
        ASSERT_TRUE(lv::SaveBitmapFile(tile.get(), folder / L"back.bmp"));
    }
    lv::PictureRequest request;
    // Cancelling must leave this name untouched, so it differs from anything the dialog could pick
    // by itself.
    request.fileName = L"C:\\nowhere\\kept.bmp";
    request.backgroundPicture = folder / L"back.bmp";
    UiThread first([&] { return ui.ChoosePicture(nullptr, request); });
    HWND dialog = WaitForDialog(L"Open picture");
    ASSERT_NE(nullptr, dialog);
    RECT client{};
    GetClientRect(dialog, &client);
    EXPECT_EQ(550, client.right) << "first use";
    EXPECT_EQ(290, client.bottom);
    // Checked while the dialog is still open: the deletion happens on loading, not on closing.
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesW((folder / L"back.bmp").c_str()))
        << "the background picture file is deleted once loaded";
    RECT frame{};
    GetWindowRect(dialog, &frame);
    // The frame's borders stay the same, so adding 100 and 60 to the outer size adds as much to
    // the client area: 550 x 290 becomes 650 x 350.
    SetWindowPos(dialog, nullptr, 0, 0, frame.right - frame.left + 100, frame.bottom - frame.top + 60,
                 SWP_NOMOVE | SWP_NOZORDER);
    SaveScreenshot(dialog, L"picture-dialog-resized");
    Press(dialog, TOpenPictureDialog::kCancelId);
    // Finish passes on ChoosePicture's false, which stands for a cancelled dialog.
    EXPECT_FALSE(first.Finish());
    EXPECT_EQ(L"C:\\nowhere\\kept.bmp", request.fileName);
    EXPECT_EQ(0, request.MarkedTile());

    // The same request is used again although its background picture file is gone by now; the
    // dialog must still open.
    UiThread second([&] { return ui.ChoosePicture(nullptr, request); });
    dialog = WaitForDialog(L"Open picture");
    ASSERT_NE(nullptr, dialog);
    GetClientRect(dialog, &client);
    EXPECT_EQ(650, client.right);
    EXPECT_EQ(350, client.bottom);
    RECT preview{};
    GetWindowRect(GetDlgItem(dialog, TOpenPictureDialog::kPreviewId), &preview);
    // The 100 extra pixels of width go to other parts of the dialog.
    EXPECT_EQ(190, preview.right - preview.left) << "the preview keeps its width";
    Press(dialog, TOpenPictureDialog::kCancelId);
    EXPECT_FALSE(second.Finish());
}

TEST_F(PictureDialogTest, ActualSizeSettingShowsEveryImageOfTheLibrary) {
    // The icon editor's setting, set for this test only.
    HKEY key = nullptr;
    ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExW(HKEY_CURRENT_USER, L"Software\\Oakhollow\\Glyphsmith7\\Browser",
                                             0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr));
    const wchar_t on[] = L"1";
    // The size is in bytes and includes the terminating null, as REG_SZ data requires.
    RegSetValueExW(key, L"ActualSize", 0, REG_SZ, reinterpret_cast<const BYTE*>(on), sizeof(on));
    lv::PictureRequest request = IconRequest(lv::ProgramFolder() + L"\\picture_twenty_icons.dll");
    UiThread thread([&] { return ui.ChoosePicture(nullptr, request); });
    HWND dialog = WaitForDialog(L"Select an Icon");
    // No ASSERT is used from here until the setting is removed: returning early would leave it in
    // the registry for later tests. Missing windows are carried along as null or -1 instead.
    HWND preview = dialog ? GetDlgItem(dialog, TOpenPictureDialog::kPreviewId) : nullptr;
    // Each icon of the library holds a 32 and a 16-pixel image.
    const LRESULT tiles = preview ? SendMessageW(preview, lv::kPreviewGetTileCount, 0, 0) : -1;
    std::wstring status;
    // Tile 3 exists only when there are at least four tiles, so a wrong count skips the click and
    // shows up in the checks below.
    if (preview && tiles > 3) {
        ClickTile(preview, 3);
        status = Text(GetDlgItem(dialog, TOpenPictureDialog::kStatusId));
    }
    if (dialog)
        Press(dialog, TOpenPictureDialog::kOkId);
    const bool accepted = thread.Finish();
    // The setting goes away only after the dialog thread has ended, so the dialog sees it for its
    // whole life.
    RegDeleteValueW(key, L"ActualSize");
    RegCloseKey(key);
    ASSERT_NE(nullptr, dialog);
    // Twenty icons with two images each give 40 tiles.
    EXPECT_EQ(40, tiles);
    EXPECT_EQ(L" Icon 4 out of 40  16 x 16 x 16M", status);
    EXPECT_TRUE(accepted);
    EXPECT_EQ(3, request.MarkedTile()) << "tile numbers count images in this mode";
    // Tiles 0 and 1 belong to icon 0, tiles 2 and 3 to icon 1, so tile 3 leads to icon index 1.
    EXPECT_EQ(1, request.markedIcon) << "the fourth image is the second icon's";
}

} // namespace
