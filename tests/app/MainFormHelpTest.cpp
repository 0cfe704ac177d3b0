// The main window in this process, with the dialogs and the system requests scripted:
// "Help Topics" (F1 through the window's accelerators) asks for the context of the page
// shown, and "Rebuild Icon Cache" answered No asks Windows for nothing.
#include "app/MainForm.h"
#include "base/ControlIds.h"
#include "catalogue/IconPicture.h"
#include "controls/HelpTopics.h"
#include "support/PixelSurface.h"
#include "support/ScratchRegistry.h"
#include "support/ScriptedSystemRequests.h"
#include "support/ScriptedUserInterface.h"

#include <gtest/gtest.h>

#include <cstdlib>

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

// What an icon looks like drawn at size x size on magenta.
std::vector<DWORD> DrawnIcon(HICON icon, int size) {
    return lvtest::DrawnOver(icon, size, RGB(255, 0, 255));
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
        // As every start does before the window takes input.
        form_->Load();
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

TEST_F(MainFormInProcess, WindowAndClassCarryTheProgramsOwnIcon) {
    form_->Show();
    form_->FinishStart();
    HWND window = form_->Handle();
    const int small = GetSystemMetrics(SM_CXSMICON);
    // The program's icon at both sizes, straight from its resources.
    auto own = [](int size) {
        HICON icon = static_cast<HICON>(
            LoadImageW(GetModuleHandleW(nullptr), lv::kMainIconName, IMAGE_ICON, size, size, LR_SHARED));
        EXPECT_NE(icon, nullptr);
        return DrawnIcon(icon, size);
    };
    const std::vector<DWORD> ownBig = own(32), ownSmall = own(small);
    ASSERT_NE(ownBig, DrawnIcon(LoadIconW(nullptr, IDI_APPLICATION), 32)) << "the two pictures differ";
    struct Case {
        const char* name;
        HICON icon;
        int size;
    };
    const Case cases[] = {
        {"class icon", reinterpret_cast<HICON>(GetClassLongPtrW(window, GCLP_HICON)), 32},
        {"small class icon", reinterpret_cast<HICON>(GetClassLongPtrW(window, GCLP_HICONSM)), small},
        {"window icon", reinterpret_cast<HICON>(SendMessageW(window, WM_GETICON, ICON_BIG, 0)), 32},
        {"small window icon", reinterpret_cast<HICON>(SendMessageW(window, WM_GETICON, ICON_SMALL, 0)),
         small},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(c.icon, nullptr);
        EXPECT_EQ(DrawnIcon(c.icon, c.size), c.size == 32 ? ownBig : ownSmall);
    }
}

// A row of an icon list drawn as the list asks for it, into a surface that holds `font`.
std::vector<DWORD> DrawnRow(HWND list, HFONT font) {
    lvtest::PixelSurface surface(277, 44);
    lv::SelectInDc selected(surface.Dc(), font);
    DRAWITEMSTRUCT item{};
    item.CtlType = ODT_LISTBOX;
    item.CtlID = static_cast<UINT>(GetDlgCtrlID(list));
    item.itemID = 1;
    item.itemAction = ODA_DRAWENTIRE;
    item.hwndItem = list;
    item.hDC = surface.Dc();
    item.rcItem = {0, 0, 277, 44};
    SendMessageW(GetParent(list), WM_DRAWITEM, item.CtlID, reinterpret_cast<LPARAM>(&item));
    return surface.Pixels();
}

TEST_F(MainFormInProcess, IconListsDrawTheirNamesInArialOf14Pixels) {
    form_->Show();
    HFONT first = nullptr;
    for (int page = 1; page <= 8; ++page) {
        SCOPED_TRACE(page);
        SelectPage(page);
        HWND list = GetDlgItemInTree(lv::ctl::IconListOfPage(page));
        ASSERT_NE(list, nullptr);
        auto font = reinterpret_cast<HFONT>(SendMessageW(list, WM_GETFONT, 0, 0));
        ASSERT_NE(font, nullptr);
        LOGFONTW described{};
        ASSERT_TRUE(GetObjectW(font, sizeof described, &described));
        EXPECT_EQ(std::abs(described.lfHeight), 14);
        EXPECT_EQ(std::wstring(described.lfFaceName), L"Arial");
        if (!first)
            first = font;
        EXPECT_EQ(font, first) << "one font for the eight lists";
    }
    // What the row shows does not depend on the font the surface arrives with: a row drawn
    // over the system font looks as one drawn over Arial of 14 pixels.
    HWND list = GetDlgItemInTree(lv::ctl::IconListOfPage(1));
    ASSERT_GE(SendMessageW(list, LB_GETCOUNT, 0, 0), 2);
    HFONT arial =
        CreateFontW(-14, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                    CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, L"Arial");
    const std::vector<DWORD> overArial = DrawnRow(list, arial);
    EXPECT_EQ(DrawnRow(list, static_cast<HFONT>(GetStockObject(SYSTEM_FONT))), overArial);
    DeleteObject(arial);
}

TEST_F(MainFormInProcess, TrayIconTakesTheMainWindowsProperties) {
    const lv::TTrayIcon& tray = form_->TrayIcon();
    EXPECT_EQ(tray.CycleInterval(), 150u);
    EXPECT_TRUE(tray.CycleIcons());
    EXPECT_EQ(tray.IconIndex(), 0);
    EXPECT_TRUE(tray.Hint().empty());
    EXPECT_FALSE(tray.IconVisible()) << "the tray option is off on a first run";
    // The eight frames come with the icon's first showing, frame 0 first.
    form_->ShowTrayIcon(true);
    EXPECT_TRUE(tray.IconVisible());
    ASSERT_NE(tray.IconList(), nullptr);
    EXPECT_EQ(ImageList_GetImageCount(tray.IconList()), 8);
    EXPECT_EQ(tray.IconIndex(), 0);
    form_->ShowTrayIcon(false);
}

} // namespace
