// The main window in this process, with the dialogs and the system requests scripted:
// "Help Topics" (F1 through the window's accelerators) asks for the context of the page
// shown, and "Rebuild Icon Cache" answered No asks Windows for nothing.
#include "app/MainForm.h"
#include "base/ControlIds.h"
#include "controls/HelpTopics.h"
#include "support/ScratchRegistry.h"
#include "support/ScriptedSystemRequests.h"
#include "support/ScriptedUserInterface.h"

#include <gtest/gtest.h>

namespace {

struct ControlSearch {
    int id;
    HWND found = nullptr;
};

BOOL CALLBACK MatchControlId(HWND hwnd, LPARAM param) {
    auto* search = reinterpret_cast<ControlSearch*>(param);
    if (GetDlgCtrlID(hwnd) != search->id)
        return TRUE;
    search->found = hwnd;
    return FALSE;
}

class MainFormInProcess : public testing::Test {
protected:
    void SetUp() override {
        // The machine-wide keys the window reads and writes, in scratch keys of their own.
        registry_.Redirect(HKEY_LOCAL_MACHINE);
        registry_.Redirect(HKEY_CLASSES_ROOT);
        lv::TMainForm::RegisterClasses(GetModuleHandleW(nullptr));
        form_ = std::make_unique<lv::TMainForm>(
            lv::MainFormContext{flags_, options_, companion_, ui_, system_, registry_.Path()});
        ASSERT_TRUE(form_->Create(nullptr));
    }
    void TearDown() override {
        if (form_)
            form_->Close();
        form_.reset();
    }
    void SelectPage(int page) {
        HWND list = GetDlgItemInTree(lv::ctl::spSkinListBox1);
        SendMessageW(list, LB_SETCURSEL, static_cast<WPARAM>(page - 1), 0);
        SendMessageW(form_->Handle(), WM_COMMAND, MAKEWPARAM(lv::ctl::spSkinListBox1, LBN_SELCHANGE),
                     reinterpret_cast<LPARAM>(list));
    }
    // A key pressed on the window, through the accelerators as the message loop does.
    bool PressAccelerator(WORD key) {
        MSG msg{form_->Handle(), WM_KEYDOWN, key, 1, GetTickCount(), {}};
        return TranslateAcceleratorW(form_->Handle(), form_->Accelerators(), &msg) != 0;
    }
    HWND GetDlgItemInTree(int id) {
        ControlSearch search{id};
        EnumChildWindows(form_->Handle(), MatchControlId, reinterpret_cast<LPARAM>(&search));
        return search.found;
    }

    lvtest::ScratchRegistry registry_;
    lv::StartFlags flags_;
    lv::StartOptions options_;
    lv::CompanionLibrary companion_; // not loaded: its calls do nothing
    lvtest::ScriptedUserInterface ui_;
    lvtest::ScriptedSystemRequests system_;
    std::unique_ptr<lv::TMainForm> form_;
};

TEST_F(MainFormInProcess, HelpTopicsAsksForTheContextOfThePageShown) {
    const struct {
        int page;
        DWORD context;
    } cases[] = {{1, 500}, {7, 1100}, {15, 1900}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.page);
        SelectPage(c.page);
        system_.help.clear();
        ASSERT_TRUE(PressAccelerator(VK_F1));
        ASSERT_EQ(system_.help.size(), 1u);
        EXPECT_EQ(system_.help[0].command, lv::HelpCommand::Context);
        EXPECT_EQ(system_.help[0].context, c.context);
    }
}

TEST_F(MainFormInProcess, RebuildIconCacheAnsweredNoAsksWindowsForNothing) {
    ui_.QueueAnswer(lv::kAnswerSecond);
    SendMessageW(form_->Handle(), WM_COMMAND, lv::ctl::cmdRebuildIconCache, 0);
    EXPECT_EQ(ui_.RequestsOf(lvtest::ScriptedUserInterface::Kind::Question).size(), 1u);
    EXPECT_TRUE(system_.restarts.empty());
}

TEST_F(MainFormInProcess, TrayIconTakesTheMainWindowsProperties) {
    const lv::TTrayIcon& tray = form_->TrayIcon();
    EXPECT_EQ(tray.CycleInterval(), 150u);
    EXPECT_TRUE(tray.CycleIcons());
    EXPECT_EQ(tray.IconIndex(), 0);
    ASSERT_NE(tray.IconList(), nullptr);
    EXPECT_EQ(ImageList_GetImageCount(tray.IconList()), 8);
    EXPECT_TRUE(tray.Hint().empty());
    EXPECT_FALSE(tray.IconVisible()) << "the tray option is off on a first run";
}

} // namespace
