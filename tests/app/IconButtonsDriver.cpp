#include "IconButtonsDriver.h"

#include "controls/picture/PictureDialog.h"
#include "controls/picture/TilePreview.h"

#include <gtest/gtest.h>

namespace lvtest {

namespace {

constexpr DWORD kAnswerTimeout = 60000;

} // namespace

using lv::ctl::IconPageControl;
using lv::ctl::IconPageRole;

void ChangeIcon(ProgramRun& run, HWND main, int page, const std::wstring& fileName, int tile) {
    PostMessageW(ControlById(main, IconPageControl(page, IconPageRole::Change)), BM_CLICK, 0, 0);
    HWND dialog = run.WaitWindow(lv::TOpenPictureDialog::kClassName, kAnswerTimeout, true);
    ASSERT_NE(dialog, nullptr) << "no picture dialog";
    EXPECT_EQ(WindowText(dialog), L"Select an Icon");
    HWND files = GetDlgItem(dialog, lv::TOpenPictureDialog::kFileListId);
    const LRESULT row = SendMessageW(files, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                     reinterpret_cast<LPARAM>(fileName.c_str()));
    ASSERT_GE(row, 0) << "the dialog opens in the icon folder, which holds the file";
    SendMessageW(files, LB_SETCURSEL, static_cast<WPARAM>(row), 0);
    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(lv::TOpenPictureDialog::kFileListId, LBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(files));
    if (tile >= 0) {
        // The keyboard of the preview: to the tile, then space marks it.
        HWND preview = GetDlgItem(dialog, lv::TOpenPictureDialog::kPreviewId);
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

void PressButton(HWND main, int page, IconPageRole role) {
    SendMessageW(ControlById(main, IconPageControl(page, role)), BM_CLICK, 0, 0);
}

} // namespace lvtest
