#include "catalogue/DesktopListView.h"
#include "catalogue/Discovery.h"

#include "TestIcons.h"
#include "support/ScratchFolder.h"

#include <commctrl.h>
#include <gtest/gtest.h>

namespace {

// A desktop of the shell's shape in this process: "Progman" / "Program Manager", its
// "SHELLDLL_DefView" child and that one's "SysListView32" with `items` items. With
// `inWorkerW`, the view lives in a top-level "WorkerW" window instead (wallpaper
// slideshows, Windows 8 and later), after an empty one, and "Progman" stays empty.
class StandInDesktop {
public:
    explicit StandInDesktop(int items, bool inWorkerW = false) {
        // Registers the list view class of the common controls; without it the creation of the
        // list below could fail.
        INITCOMMONCONTROLSEX init{sizeof init, ICC_LISTVIEW_CLASSES};
        InitCommonControlsEx(&init);
        HINSTANCE instance = GetModuleHandleW(nullptr);
        for (const wchar_t* name : {L"Progman", L"SHELLDLL_DefView", L"WorkerW"}) {
            WNDCLASSW wc{};
            wc.lpfnWndProc = DefWindowProcW;
            wc.hInstance = instance;
            wc.lpszClassName = name;
            // The classes stay registered for the life of the process, so a second desktop finds
            // them already there. The refusal does no harm and the result is not looked at.
            RegisterClassW(&wc);
        }
        progman_ = CreateWindowExW(0, L"Progman", L"Program Manager", WS_POPUP, 0, 0, 400, 300, nullptr,
                                   nullptr, instance, nullptr);
        HWND parent = progman_;
        if (inWorkerW) {
            emptyWorker_ = CreateWindowExW(0, L"WorkerW", nullptr, WS_POPUP, 0, 0, 400, 300, nullptr, nullptr,
                                           instance, nullptr);
            worker_ = CreateWindowExW(0, L"WorkerW", nullptr, WS_POPUP, 0, 0, 400, 300, nullptr, nullptr,
                                      instance, nullptr);
            parent = worker_;
        }
        HWND view = CreateWindowExW(0, L"SHELLDLL_DefView", nullptr, WS_CHILD, 0, 0, 400, 300, parent,
                                    nullptr, instance, nullptr);
        // None of the windows has WS_VISIBLE, so nothing appears on the screen while the tests
        // run.
        HWND list = CreateWindowExW(0, WC_LISTVIEWW, nullptr, WS_CHILD | LVS_ICON, 0, 0, 400, 300, view,
                                    nullptr, instance, nullptr);
        for (int i = 0; i < items; ++i) {
            std::wstring text = L"Item " + std::to_wstring(i);
            LVITEMW item{};
            item.mask = LVIF_TEXT;
            item.iItem = i;
            // The structure wants a pointer to writable text, which is why the string is a named
            // variable and data() is used.
            item.pszText = text.data();
            SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
        }
    }
    ~StandInDesktop() {
        // Destroying a top-level window also destroys its children, so the view and the list need
        // no handles of their own.
        DestroyWindow(progman_);
        if (worker_)
            DestroyWindow(worker_);
        if (emptyWorker_)
            DestroyWindow(emptyWorker_);
    }

private:
    HWND progman_ = nullptr;
    HWND worker_ = nullptr;
    HWND emptyWorker_ = nullptr;
};

// Hands over what the companion library would: the icon and the label of desktop item j.
class HandOver : public lv::DesktopIconSource {
public:
    explicit HandOver(std::wstring home) : home_(std::move(home)) {}
    void GetIconFromList(int j) override {
        // The green part grows with the item, 0, 20, 40 and 60 for the four used here, and both
        // files are overwritten on each call.
        lvtest::WriteBytes(home_ + L"\\TempIcon.ico", lvtest::MakeIconFileBytes(RGB(0, 20 * j, 0)));
        lvtest::WriteBytes(home_ + L"\\TempIcon.txt", "Desktop item " + std::to_string(j) + "\r\n");
    }

private:
    std::wstring home_;
};

TEST(DesktopListView, FoundUnderAWorkerWWindow) {
    {
        StandInDesktop desktop(3, true);
        HWND list = lv::FindDesktopListView();
        ASSERT_NE(list, nullptr);
        wchar_t top[32] = {};
        // GA_ROOT climbs from the list through the view to the top-level window. "Progman" exists
        // here too but is empty, so the search has to go on past it.
        GetClassNameW(GetAncestor(list, GA_ROOT), top, 32);
        EXPECT_STREQ(top, L"WorkerW");
        EXPECT_EQ(lv::DesktopItemCount(), 3);
    }
    EXPECT_EQ(lv::FindDesktopListView(), nullptr);
}

TEST(DesktopListView, CountsTheShellsDesktopItems) {
    EXPECT_EQ(lv::DesktopItemCount(), 0) << "no desktop window";
    {
        StandInDesktop desktop(4);
        EXPECT_NE(lv::FindDesktopListView(), nullptr);
        EXPECT_EQ(lv::DesktopItemCount(), 4);

        lvtest::ScratchFolder home;
        // The files must be written to the folder that the catalogue is given as its home
        // directory, since that is where they are picked up.
        HandOver handOver(home.Path());
        lv::IconCatalogueSetup setup;
        setup.homeDir = home.Path();
        lv::IconCatalogue catalogue(setup);
        lv::DiscoveryOptions options;
        options.desktopIcons = &handOver;
        lv::DiscoverDesktopAnimation(catalogue, options);
        ASSERT_EQ(catalogue.Count(lv::DesktopAnimationPage), 4);
        // The list view calls this item "Item 3". The longer label shows that the name came from
        // the handed-over file and not from the window.
        EXPECT_EQ(catalogue.IconEntryAt(lv::DesktopAnimationPage, 3)->Name, L"Desktop item 3");
        EXPECT_TRUE(catalogue.IconEntryAt(lv::DesktopAnimationPage, 3)->Icon);
    }
    EXPECT_EQ(lv::DesktopItemCount(), 0);
}

} // namespace
