// The Desktop Animation page against the stand-in shell in a process of its own, with the
// companion library handing each desktop item over.
#include "catalogue/Discovery.h"

#include "StandinShell.h"
#include "companion/LVStartBtn.h"
#include "support/ScratchFolder.h"
#include "support/ScratchRegistry.h"

#include <gtest/gtest.h>

namespace {

constexpr const wchar_t* kStore = L"Software\\Oakhollow\\Lumivista";

// Draws the icon at 32 by 32 into a bitmap in memory and reads the pixel in the middle. For an
// icon of one colour that is enough to recognise it.
COLORREF CentreColour(HICON icon) {
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    // Made to match the screen and not the new memory context, which starts out with a one-pixel
    // monochrome bitmap and would yield a monochrome copy.
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 32, 32);
    ReleaseDC(nullptr, screen);
    HGDIOBJ old = SelectObject(dc, bitmap);
    DrawIconEx(dc, 0, 0, icon, 32, 32, 0, nullptr, DI_NORMAL);
    COLORREF colour = GetPixel(dc, 16, 16);
    // A bitmap cannot be deleted while it is selected, so the old one goes back first.
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
    return colour;
}

class DesktopAnimationShell : public ::testing::Test {
protected:
    void SetUp() override {
        // Kept so that TearDown can put the user's real settings store back as it was.
        previousHome_ = lvtest::GetRegString(HKEY_CURRENT_USER, kStore, L"HomeDir");
        // The library finds the home directory in the settings store, as the program left it.
        lvtest::SetRegString(HKEY_CURRENT_USER, kStore, L"HomeDir", home.Path() + L"\\");
        // Loaded after the scratch folder is in the store, so the library cannot come upon the
        // earlier directory, whenever it reads the value.
        dll_ = LoadLibraryW(L"LVStartBtn.dll");
        ASSERT_TRUE(dll_) << GetLastError();
        getIconFromList_ = reinterpret_cast<lvcompanion::SlotFn>(
            reinterpret_cast<void*>(GetProcAddress(dll_, "GetIconFromList")));
        removeHookProc_ = reinterpret_cast<lvcompanion::VoidFn>(
            reinterpret_cast<void*>(GetProcAddress(dll_, "RemoveHookProc")));
        ASSERT_TRUE(getIconFromList_ && removeHookProc_);
    }
    // This also runs when SetUp stopped at a failed ASSERT, so the library and the function
    // pointer may still be null.
    void TearDown() override {
        if (dll_) {
            if (removeHookProc_)
                removeHookProc_();
            FreeLibrary(dll_);
        }
        // "<absent>" stands for a value that did not exist. Writing it back as text would leave a
        // HomeDir that was never there, so the value is deleted instead.
        if (previousHome_ == L"<absent>")
            RegDeleteKeyValueW(HKEY_CURRENT_USER, kStore, L"HomeDir");
        else
            lvtest::SetRegString(HKEY_CURRENT_USER, kStore, L"HomeDir", previousHome_);
    }

    lvtest::ScratchFolder home;
    HMODULE dll_ = nullptr;
    lvcompanion::SlotFn getIconFromList_ = nullptr;
    lvcompanion::VoidFn removeHookProc_ = nullptr;
    std::wstring previousHome_;
};

TEST_F(DesktopAnimationShell, EveryDesktopItemWithItsLabelAndPicture) {
    // Three pure colours make a mixed-up picture plain to see, and the accented label checks that
    // text beyond ASCII arrives whole.
    lvtest::StandinShell shell({{L"My Computer", 20, 20, L"#ff0000"},
                                {L"Recycle Bin", 20, 120, L"#00ff00"},
                                {L"Caf\u00e9", 120, 20, L"#0000ff"}});
    ASSERT_TRUE(shell.Ready());
    lv::IconCatalogueSetup setup;
    setup.homeDir = home.Path();
    lv::IconCatalogue catalogue(setup);
    lv::CompanionDesktopIcons companion(getIconFromList_);
    lv::DiscoveryOptions options;
    options.desktopIcons = &companion;
    lv::DiscoverDesktopAnimation(catalogue, options);

    struct Expected {
        std::wstring name;
        COLORREF colour;
    };
    const Expected expected[] = {
        {L"My Computer", RGB(255, 0, 0)}, {L"Recycle Bin", RGB(0, 255, 0)}, {L"Caf\u00e9", RGB(0, 0, 255)}};
    ASSERT_EQ(catalogue.Count(lv::DesktopAnimationPage), 3);
    // One path for all entries: the file is overwritten for each item and ends up holding the last
    // one.
    const std::wstring iconFile = home.Path() + L"\\TempIcon.ico";
    for (int j = 0; j < 3; ++j) {
        SCOPED_TRACE(j);
        const lv::IconRec& entry = *catalogue.IconEntryAt(lv::DesktopAnimationPage, j);
        EXPECT_EQ(entry.Name, expected[j].name);
        EXPECT_EQ(entry.IconFile, iconFile);
        EXPECT_EQ(entry.IconIndex, 0);
        EXPECT_EQ(entry.DefaultLocation, iconFile);
        ASSERT_TRUE(entry.Icon) << "taken before the next item overwrote the file";
        EXPECT_EQ(CentreColour(entry.Icon.get()), expected[j].colour);
        // The picture must be the one kept in the entry. Loading it again from the file would show
        // the blue icon of the third item for all three.
        EXPECT_EQ(catalogue.PictureOf(lv::DesktopAnimationPage, entry), entry.Icon.get());
    }

    // "/a" leaves the page empty without asking the shell.
    lv::IconCatalogue skipped(setup);
    options.arguments = {L"/a"};
    lv::DiscoverDesktopAnimation(skipped, options);
    EXPECT_EQ(skipped.Count(lv::DesktopAnimationPage), 0);

    // Without the shell's desktop the page is empty.
    shell.Close();
    lv::IconCatalogue noShell(setup);
    // With "/a" left in place the page would be empty anyway, and the missing shell would go
    // untested.
    options.arguments.clear();
    lv::DiscoverDesktopAnimation(noShell, options);
    EXPECT_EQ(noShell.Count(lv::DesktopAnimationPage), 0);
}

} // namespace
