// The fixture of the discovery tests: a scratch registry and a scratch Windows directory
// whose "System32\Shell32.Dll" is a copy of the test program.
#pragma once

#include "TestIcons.h"
#include "catalogue/Discovery.h"
#include "support/MachineLock.h"
#include "support/ScratchFolder.h"
#include "support/ScratchRegistry.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace lvtest {

// The braces belong to the constant, because each identifier is appended directly to a key prefix.
constexpr const wchar_t* kRecycleBin = L"{645FF040-5081-101B-9F08-00AA002F954E}";
constexpr const wchar_t* kMyComputer = L"{20D04FE0-3AEA-1069-A2D8-08002B30309D}";
constexpr const wchar_t* kNetwork = L"{208D2C60-3AEA-1069-A2D7-08002B30309D}";
constexpr const wchar_t* kInternet = L"{871C5380-42A0-1069-A2EA-08002B30309D}";
constexpr const wchar_t* kFavorites = L"{1A9BA3A0-143A-11CF-8350-444553540000}";
constexpr const wchar_t* kControlPanel = L"{21EC2020-3AEA-1069-A2DD-08002B30309D}";
// This prefix and the next end in a backslash, so an identifier can follow without a separator.
constexpr const wchar_t* kUserExplorer = L"Software\\microsoft\\windows\\currentversion\\explorer\\CLSID\\";
constexpr const wchar_t* kUserClasses = L"Software\\Classes\\CLSID\\";
constexpr const wchar_t* kShellIcons = L"software\\microsoft\\windows\\currentversion\\Explorer\\Shell Icons";
constexpr const wchar_t* kCursors = L"control panel\\Cursors";

// One row as ExpectPage wants it. The tests fill it by position, so the order of the fields
// matters.
struct Expected {
    std::wstring name;
    std::wstring file;
    int index;
    std::wstring windowsDefault;
};

// HKEY_CLASSES_ROOT and HKEY_LOCAL_MACHINE are scratch keys; the per-user keys discovery
// reads from HKEY_CURRENT_USER are removed before and after each test. The Windows directory
// is a scratch folder whose "System32\Shell32.Dll" is a copy of this test program (a file
// with icons of its own).
class DiscoveryTest : public ::testing::Test {
protected:
    // The two roots are redirected before a test writes to them. HKEY_CURRENT_USER is not
    // redirected, which is why leftovers there are cleared by hand.
    DiscoveryTest() {
        registry.Redirect(HKEY_CLASSES_ROOT);
        registry.Redirect(HKEY_LOCAL_MACHINE);
        ClearUserKeys();
        windowsDir = root / L"Windows";
        home = root / L"Home";
        CreateDirectoryW(windowsDir.c_str(), nullptr);
        CreateDirectoryW(home.c_str(), nullptr);
        lvtest::CopyFileTo(lvtest::OwnProgramPath(), Shell32());
        options.version.isWin2000XP = true;
        options.version.isWinXP = true;
        options.systemWindowsDir = windowsDir;
        // With no desktop items the last page stays empty unless a test supplies its own count.
        options.desktopItemCount = [] { return 0; };
    }
    ~DiscoveryTest() override { ClearUserKeys(); }

    // Results are ignored because a key or value that is absent is the normal case. The cursors
    // are deleted value by value, so the rest of that key stays.
    static void ClearUserKeys() {
        for (const wchar_t* id : {kRecycleBin, kMyComputer, kNetwork, kInternet, kFavorites, kControlPanel}) {
            RegDeleteTreeW(HKEY_CURRENT_USER, (std::wstring(kUserExplorer) + id).c_str());
            RegDeleteTreeW(HKEY_CURRENT_USER, (std::wstring(kUserClasses) + id).c_str());
        }
        for (const wchar_t* value : {L"Arrow", L"wait", L"hand"})
            RegDeleteKeyValueW(HKEY_CURRENT_USER, kCursors, value);
    }

    std::wstring Shell32() const { return windowsDir + L"\\System32\\Shell32.Dll"; }

    // Held from before the constructor clears the keys to after the destructor has.
    lvtest::MachineLock userClasses{lvtest::kUserClassesLock};

    // Registry values and options must be set before this call. A second call replaces both the
    // catalogue and the boxes, so references to entries from an earlier call no longer hold.
    lv::IconCatalogue& Run() {
        lv::IconCatalogueSetup setup;
        // The NT flag comes from the same options that discovery receives, so the catalogue and
        // the search agree on the Windows version.
        setup.paths = {windowsDir, root / L"Program Files", options.version.IsNTFamily()};
        setup.homeDir = home;
        catalogue = std::make_unique<lv::IconCatalogue>(setup);
        boxes = lv::DiscoverCurrentIcons(*catalogue, options);
        return *catalogue;
    }

    // Compares a whole page in row order. The count is asserted first because an index beyond the
    // end yields the last entry, which would hide a missing row. A failed assertion leaves this
    // function only, not the calling test.
    void ExpectPage(lv::IconPage page, const std::vector<Expected>& expected) {
        SCOPED_TRACE(testing::Message() << "page " << page);
        ASSERT_EQ(catalogue->Count(page), static_cast<int>(expected.size()));
        for (std::size_t i = 0; i < expected.size(); ++i) {
            SCOPED_TRACE(testing::Message() << "row " << i);
            const lv::IconRec& entry = *catalogue->IconEntryAt(page, static_cast<int>(i));
            EXPECT_EQ(entry.Name, expected[i].name);
            EXPECT_EQ(entry.IconFile, expected[i].file);
            EXPECT_EQ(entry.IconIndex, expected[i].index);
            EXPECT_EQ(entry.DefaultLocation, expected[i].windowsDefault);
            EXPECT_FALSE(entry.Modified);
            EXPECT_TRUE(entry.UndoLocation.empty());
        }
    }

    // Members are destroyed in reverse order, so the catalogue goes before the scratch folder and
    // the redirected keys.
    lvtest::ScratchRegistry registry;
    lvtest::ScratchFolder root;
    std::wstring windowsDir;
    std::wstring home;
    lv::DiscoveryOptions options;
    std::unique_ptr<lv::IconCatalogue> catalogue;
    lv::InterfaceCheckBoxes boxes;
};

} // namespace lvtest
