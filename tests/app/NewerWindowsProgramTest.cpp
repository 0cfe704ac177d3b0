// The real program as Windows 7 and Windows 10 see it (Wine's per-program version): it
// starts, shows every page, and takes these versions' own road where they have one.
#include "ProgramFixture.h"

#include "editing/PageTable.h"
#include "controls/AskUserDialog.h"
#include "editing/IconCacheRepair.h"
#include "settings/StartButtonPage.h"
#include "settings/StartupPage.h"
#include "support/WineVersion.h"

namespace {

using lvtest::ProgramRun;
using lvtest::ProgramTest;

struct NewerVersion {
    const char* name;
    const wchar_t* wineVersion;
    bool startButtonPossible;
    const wchar_t* startupNote; // what the Start-Up Options page says of its screens
    bool startupScreenOffered;  // Windows 7's logon background
};

class NewerWindowsProgram : public ProgramTest, public testing::WithParamInterface<NewerVersion> {};

TEST_P(NewerWindowsProgram, ShowsEveryPageAndOffersToRestartOnlyTheShell) {
    lvtest::ScopedWineVersion version(L"lumivista.exe", GetParam().wineVersion);
    Install();
    ProgramRun run(Exe(), L"/s");
    HWND main = StartShown(run);
    ASSERT_NE(main, nullptr);
    HWND notebook = lvtest::ControlById(main, lv::ctl::spSkinNotebook1);
    ASSERT_NE(notebook, nullptr);
    const std::wstring pictures =
        lvtest::ScreenshotFolder() + L"\\" + std::wstring(GetParam().wineVersion) + L"-page-";
    for (int page = 1; page <= lv::kPageCount; ++page) {
        SCOPED_TRACE(page);
        SelectPage(main, page);
        lvtest::Pump(300);
        EXPECT_EQ(lvtest::WindowText(notebook), lv::kPages[page - 1].caption);
        EXPECT_TRUE(IsWindowVisible(notebook));
        EXPECT_EQ(run.FindWindowOfClass(L"TAlertDialog", true), nullptr) << "no error on the page";
        wchar_t number[8];
        swprintf(number, 8, L"%02d.bmp", page);
        EXPECT_TRUE(lvtest::SaveWindowPicture(main, pictures + number));
    }

    // Windows 10 and 11: the Start Button page says why it cannot act, its options disabled.
    for (int id : {lv::ctl::CheckBox11, lv::ctl::CheckBox12, lv::ctl::Edit2, lv::ctl::spSkinButton30}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(IsWindowEnabled(lvtest::ControlById(main, id)) != FALSE, GetParam().startButtonPossible);
    }
    EXPECT_EQ(lvtest::WindowText(lvtest::ControlById(main, lv::ctl::XpNoteLabel)) ==
                  lv::StartButtonPage::kNotPossibleNote,
              !GetParam().startButtonPossible);

    // Start-Up Options: only what the version reads is offered; the browser logos nowhere.
    EXPECT_EQ(lvtest::WindowText(lvtest::ControlById(main, lv::ctl::ExcludesXpLabel)),
              GetParam().startupNote);
    for (int id : {lv::ctl::Edit8, lv::ctl::spSkinSpeedButton1}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(IsWindowEnabled(lvtest::ControlById(main, id)) != FALSE, GetParam().startupScreenOffered);
    }
    for (int id : {lv::ctl::Edit9, lv::ctl::Edit11, lv::ctl::Edit5, lv::ctl::Edit6, lv::ctl::CheckBox5}) {
        SCOPED_TRACE(id);
        EXPECT_FALSE(IsWindowEnabled(lvtest::ControlById(main, id)));
    }

    // The version the program sees is the real one (its manifest names these systems):
    // the rebuild of the icon cache offers the shell's restart, not Windows'. "No" keeps
    // the shell running.
    PostMessageW(lvtest::ControlById(main, lv::ctl::RebuildIconCacheButton), BM_CLICK, 0, 0);
    HWND question = run.WaitWindow(lv::TAskUserDialog::kClassName, 20000, true);
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(lvtest::DialogMessage(question), lv::kRestartShellQuestion);
    PostMessageW(lvtest::ControlById(question, lv::TAskUserDialog::kNoId), BM_CLICK, 0, 0);
    lvtest::Pump(800);
    CloseAndWait(run, main);
}

INSTANTIATE_TEST_SUITE_P(Versions, NewerWindowsProgram,
                         testing::Values(NewerVersion{"Windows7", L"win7", true,
                                                      lv::StartupPage::kLogonBackgroundNote, true},
                                         NewerVersion{"Windows10", L"win10", false,
                                                      lv::StartupPage::kScreensForOlderSystems, false}),
                         [](const testing::TestParamInfo<NewerVersion>& info) { return info.param.name; });

} // namespace
