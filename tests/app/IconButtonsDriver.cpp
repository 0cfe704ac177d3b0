/*
 * Drives the program's icon pages from another process by window messages, failing the running
 * test when a step does not come out. Changing an icon posts the button press, works the picture
 * dialog, and waits until the main window answers again. The folder and favorite variants first
 * bring up their page and press list rows, each press waiting for the status line, so that the
 * icon change applies to the chosen row. Rows are found by parsing their text into entries and
 * comparing paths in lower case.
 */
#include "IconButtonsDriver.h"
#include "ProgramFixture.h"

#include "controls/picture/PictureDialog.h"
#include "controls/picture/TilePreview.h"
#include "editing/PageFlags.h"
#include "folders/TreeEntry.h"

#include <gtest/gtest.h>

namespace lvtest {

namespace {

// In milliseconds, so one minute, both for the dialog to appear and for the main window to answer.
constexpr DWORD kAnswerTimeout = 60000;

} // namespace

using lv::ctl::IconPageControl;
using lv::ctl::IconPageRole;

void ChangeIcon(ProgramRun& run, HWND main, int page, const std::wstring& fileName, int tile) {
    // Posted, because a sent click returns only when the press is handled, and this thread must
    // answer the dialog before that.
    PostMessageW(ControlById(main, IconPageControl(page, IconPageRole::Change)), BM_CLICK, 0, 0);
    HWND dialog = run.WaitWindow(lv::TOpenPictureDialog::kClassName, kAnswerTimeout, true);
    ASSERT_NE(dialog, nullptr) << "no picture dialog";
    EXPECT_EQ(WindowText(dialog), L"Select an Icon");
    HWND files = GetDlgItem(dialog, lv::TOpenPictureDialog::kFileListId);
    const LRESULT row = SendMessageW(files, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                     reinterpret_cast<LPARAM>(fileName.c_str()));
    ASSERT_GE(row, 0) << "the dialog opens in the icon folder, which holds the file";
    SendMessageW(files, LB_SETCURSEL, static_cast<WPARAM>(row), 0);
    // LB_SETCURSEL does not notify the parent, so the selection change a real click would report
    // is sent by hand.
    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(lv::TOpenPictureDialog::kFileListId, LBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(files));
    if (tile >= 0) {
        // The keyboard of the preview: to the tile, then space marks it.
        HWND preview = GetDlgItem(dialog, lv::TOpenPictureDialog::kPreviewId);
        // The steps count from tile 0: for tile 3, three presses of the right arrow. The marked
        // query below fails the test if the preview began elsewhere.
        for (int i = 0; i < tile; ++i)
            SendMessageW(preview, WM_KEYDOWN, VK_RIGHT, 0);
        SendMessageW(preview, WM_CHAR, L' ', 0);
        EXPECT_EQ(SendMessageW(preview, lv::kPreviewIsMarked, static_cast<WPARAM>(tile), 0), 1);
    }
    PostMessageW(GetDlgItem(dialog, IDOK), BM_CLICK, 0, 0);
    for (int i = 0; i < 400 && IsWindow(dialog) && IsWindowVisible(dialog); ++i)
        lvtest::Pump(25);
    EXPECT_FALSE(IsWindow(dialog) && IsWindowVisible(dialog)) << "the dialog stayed open";
    // The page writes after the dialog has gone, on the program's one thread: a message sent
    // there is answered once the press is handled (or while its refresh waits for others).
    DWORD_PTR answer = 0;
    SendMessageTimeoutW(main, WM_NULL, 0, 0, SMTO_NORMAL, kAnswerTimeout, &answer);
}

// Sent, so the press has been handled on return; a button that opens a dialog needs the posted
// press of ChangeIcon instead.
void PressButton(HWND main, int page, IconPageRole role) {
    SendMessageW(ControlById(main, IconPageControl(page, role)), BM_CLICK, 0, 0);
}

namespace {

std::wstring Lower(std::wstring text) {
    CharLowerBuffW(text.data(), static_cast<DWORD>(text.size()));
    return text;
}

} // namespace

std::wstring ListItemText(HWND list, int row) {
    const LRESULT length = SendMessageW(list, LB_GETTEXTLEN, static_cast<WPARAM>(row), 0);
    // LB_ERR is -1, so a row that does not exist gives an empty text, as an empty row does.
    if (length <= 0)
        return {};
    // One character more than the length, for the null that LB_GETTEXT writes; the resize below
    // drops it.
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    SendMessageW(list, LB_GETTEXT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<std::size_t>(length));
    return text;
}

int ListRowOf(HWND list, const std::wstring& path, bool tree) {
    const int count = static_cast<int>(SendMessageW(list, LB_GETCOUNT, 0, 0));
    for (int row = 0; row < count; ++row) {
        // Rows whose text does not parse as an entry are passed over.
        std::optional<lv::TreeEntry> entry = lv::ParseEntryText(ListItemText(list, row), tree);
        if (entry && Lower(entry->path) == Lower(path))
            return row;
    }
    return -1;
}

void PressRow(HWND list, int row, HWND statusLine, const std::wstring& status) {
    ASSERT_GE(row, 0);
    SendMessageW(list, LB_SETTOPINDEX, static_cast<WPARAM>(row), 0);
    // Near the end of the list the row cannot become the top one, so the real top is read back.
    // With row 11, top 2 and height 16, the press lands at 9 * 16 + 8 = 152, the middle of the
    // row.
    const LRESULT top = SendMessageW(list, LB_GETTOPINDEX, 0, 0);
    const LRESULT height = SendMessageW(list, LB_GETITEMHEIGHT, 0, 0);
    const LPARAM at = MAKELPARAM(40, static_cast<int>((row - top) * height + height / 2));
    PostMessageW(list, WM_LBUTTONDOWN, MK_LBUTTON, at);
    PostMessageW(list, WM_LBUTTONUP, 0, at);
    for (int i = 0; i < 400 && Lower(WindowText(statusLine)) != Lower(status); ++i)
        lvtest::Pump(25);
    EXPECT_EQ(Lower(WindowText(statusLine)), Lower(status));
}

void ChangeFolderIcon(ProgramRun& run, HWND main, const std::vector<std::wstring>& folders,
                      const std::wstring& fileName, int tile) {
    ASSERT_FALSE(folders.empty());
    SetRegString(HKEY_CURRENT_USER, program::kSection, L"Directory", folders.back());
    ChoosePage(main, lv::kDirectoriesPage);
    HWND tree = ControlById(main, lv::ctl::tspskintreefilelist1);
    HWND status = ControlById(main, lv::ctl::spSkinStdLabel6);
    SendMessageW(tree, LB_SETCURSEL, 0, 0);
    // The first two characters, as "C:" from "C:\Custom\".
    const std::wstring drive = folders.front().substr(0, 2);
    PressRow(tree, ListRowOf(tree, drive, true), status, drive);
    // Each row is looked up only after the press before it has shown in the status line, since a
    // press may change which rows the tree holds.
    for (const std::wstring& folder : folders)
        PressRow(tree, ListRowOf(tree, folder, true), status, folder);
    ChangeIcon(run, main, lv::kDirectoriesPage, fileName, tile);
}

void ChangeFavoriteIcon(ProgramRun& run, HWND main, const std::wstring& favorite,
                        const std::wstring& fileName, int tile) {
    ChoosePage(main, lv::kFavoritesPage);
    HWND list = ControlById(main, lv::ctl::tspskintreefilelist2);
    PressRow(list, ListRowOf(list, favorite, false), ControlById(main, lv::ctl::spSkinStdLabel5), favorite);
    ChangeIcon(run, main, lv::kFavoritesPage, fileName, tile);
}

} // namespace lvtest
