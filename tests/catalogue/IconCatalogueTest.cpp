#include "catalogue/IconCatalogue.h"

#include "catalogue/Catalogue.h"
#include "catalogue/HandOverFiles.h"
#include "support/ScratchFolder.h"
#include "support/ScratchRegistry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace {

using lv::IconCatalogue;
using lv::IconRec;

// One scratch folder serves as both home and Windows directory, and the paths are set up as for
// the NT family.
class IconCatalogueTest : public ::testing::Test {
protected:
    IconCatalogueTest() {
        // Windows defaults can depend on registered classes, so the machine's real ones must be
        // out of the way before entries are added.
        registry.Redirect(HKEY_CLASSES_ROOT);
        lv::IconCatalogueSetup setup;
        setup.paths = {home.Path(), home.Path() + L"\\Program Files", true};
        setup.homeDir = home.Path();
        // Kept small, so that a few rows are enough to force pictures out of the cache.
        setup.pictureCacheSize = 8;
        catalogue = std::make_unique<IconCatalogue>(setup);
    }

    lvtest::ScratchRegistry registry;
    lvtest::ScratchFolder home;
    std::unique_ptr<IconCatalogue> catalogue;
};

TEST_F(IconCatalogueTest, NewEntriesKeepTheirOrder) {
    EXPECT_EQ(catalogue->IconEntryAt(lv::DrivesPage, 0), nullptr) << "empty page";
    EXPECT_EQ(catalogue->Count(lv::DrivesPage), 0);
    IconRec& first = catalogue->NewIconEntry(lv::DrivesPage);
    EXPECT_EQ(first.Name, L"Icon");
    EXPECT_EQ(first.IconIndex, 0);
    EXPECT_FALSE(first.Modified);
    EXPECT_TRUE(first.IconFile.empty() && first.DefaultLocation.empty() && first.UndoLocation.empty());
    first.Name = L"a";
    catalogue->NewIconEntry(lv::DrivesPage).Name = L"b";
    catalogue->NewIconEntry(lv::DrivesPage).Name = L"c";
    EXPECT_EQ(catalogue->Count(lv::DrivesPage), 3);
    EXPECT_EQ(catalogue->IconEntryAt(lv::DrivesPage, 0)->Name, L"a");
    EXPECT_EQ(catalogue->IconEntryAt(lv::DrivesPage, 2)->Name, L"c");
    EXPECT_EQ(catalogue->IconEntryAt(lv::DrivesPage, 99)->Name, L"c") << "beyond the end: the last entry";
    EXPECT_EQ(catalogue->Count(lv::FoldersPage), 0) << "pages are separate";
    // The pages run from 1 to 8. A page number outside them gives null, even though a row number
    // beyond the end gives the last entry.
    EXPECT_EQ(catalogue->IconEntryAt(0, 0), nullptr);
    EXPECT_EQ(catalogue->IconEntryAt(9, 0), nullptr);

    catalogue->FreeIconEntries();
    EXPECT_EQ(catalogue->Count(lv::DrivesPage), 0);
    EXPECT_EQ(catalogue->IconEntryAt(lv::DrivesPage, 0), nullptr);
}

// The item number selects name and Windows default, while the location gives file and index. The
// passed index, 5 throughout, counts only when the location names no file.
TEST_F(IconCatalogueTest, AddIconEntryFillsFromTheCatalogue) {
    struct Case {
        int item;
        std::wstring location;
        std::wstring name;
        std::wstring file;
        int index;
        std::wstring windowsDefault;
    };
    // Item 62 shows the edge: ",0" has a number but no file, so the index is 5 and not 0. Numbers
    // from 63 on in this table have no name of their own and get "Icon" with an empty default.
    const Case cases[] = {
        {0, L"%SystemRoot%%SystemDir%shell32.dll,32", L"Recycle Bin Full",
         L"%SystemRoot%%SystemDir%shell32.dll", 32, L"%SystemRoot%%SystemDir%shell32.dll,32"},
        {4, L"\"c:\\x y\\a.ico\",2", L"My Computer", L"\"c:\\x y\\a.ico\"", 2, L"%SystemRoot%explorer.exe,0"},
        {22, L"", L"Floppy Drive 5\u00BC", L"", 5, L"%SystemRoot%%SystemDir%Shell32.Dll,5"},
        {23, L"", L"Floppy Drive 3\u00BD", L"", 5, L"%SystemRoot%%SystemDir%Shell32.Dll,6"},
        {24, L"", L"Removeable Drive", L"", 5, L"%SystemRoot%%SystemDir%Shell32.Dll,7"},
        {36, L"", L"URL History", L"", 5, L"%SystemRoot%%SystemDir%SHDOCVW.DLL,-20780"},
        {47, L"", L"Zip Archive", L"", 5, L""},
        {62, L",0", L"Link Select", L"", 5, L""},
        {63, L"a.ico,1", L"Icon", L"a.ico", 1, L""},
        {99, L"a.ico,1", L"Icon", L"a.ico", 1, L""},
        {101, L"a.ico,1", L"Icon", L"a.ico", 1, L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        // The entry is checked through the returned reference, because all cases are added to the
        // same page.
        IconRec& entry = catalogue->AddIconEntry(c.location, lv::FoldersPage, 5, c.item);
        EXPECT_EQ(entry.Name, c.name);
        EXPECT_EQ(entry.IconFile, c.file);
        EXPECT_EQ(entry.IconIndex, c.index);
        EXPECT_EQ(entry.DefaultLocation, c.windowsDefault);
        EXPECT_TRUE(entry.UndoLocation.empty());
        EXPECT_FALSE(entry.Modified);
    }
}

TEST_F(IconCatalogueTest, ClassRefinementsOfTheWindowsDefault) {
    // Inbox registered without "defaulticon": the default becomes empty.
    lvtest::SetRegString(HKEY_CLASSES_ROOT, L"CLSID\\{00020D75-0000-0000-C000-000000000046}", L"", L"Inbox");
    // Internet registered with its own icon.
    lvtest::SetRegString(HKEY_CLASSES_ROOT, L"CLSID\\{871C5380-42A0-1069-A2EA-08002B30309D}\\defaulticon",
                         L"", L"c:\\ie.exe,1");
    // BriefCase not registered: the fixed default stays. My Documents not registered: its fallback.
    EXPECT_EQ(catalogue->AddIconEntry(L"", lv::DesktopIconsPage, 0, 3).DefaultLocation, L"");
    // A class with its own icon replaces the fixed default, whereas Inbox above, registered
    // without one, loses its default altogether.
    EXPECT_EQ(catalogue->AddIconEntry(L"", lv::DesktopIconsPage, 0, 6).DefaultLocation, L"c:\\ie.exe,1");
    EXPECT_EQ(catalogue->AddIconEntry(L"", lv::DesktopIconsPage, 0, 8).DefaultLocation,
              L"%SystemRoot%%SystemDir%syncui.dll,0");
    EXPECT_EQ(catalogue->AddIconEntry(L"", lv::DesktopIconsPage, 0, 10).DefaultLocation,
              L"%SystemRoot%%SystemDir%mydocs.dll,0");

    // My Documents registered with an empty value: the fallback again; with a value: that value.
    lvtest::SetRegString(HKEY_CLASSES_ROOT, L"CLSID\\{450D8FBA-AD25-11D0-98A8-0800361B1103}\\defaulticon",
                         L"", L"");
    // An empty value is treated like a missing class here, unlike the Inbox case, where the
    // default turned empty.
    EXPECT_EQ(catalogue->AddIconEntry(L"", lv::DesktopIconsPage, 0, 10).DefaultLocation,
              L"%SystemRoot%%SystemDir%mydocs.dll,0");
    lvtest::SetRegString(HKEY_CLASSES_ROOT, L"CLSID\\{450D8FBA-AD25-11D0-98A8-0800361B1103}\\defaulticon",
                         L"", L"c:\\docs.dll,4");
    EXPECT_EQ(catalogue->AddIconEntry(L"", lv::DesktopIconsPage, 0, 10).DefaultLocation, L"c:\\docs.dll,4");

    // A value of another type does not stop the entry: it is taken as absent.
    lvtest::SetRegDWord(HKEY_CLASSES_ROOT, L"CLSID\\{871C5380-42A0-1069-A2EA-08002B30309D}\\defaulticon", L"",
                        7);
    // The location passed in is independent of the unusable class value, so the file is still
    // "x.ico".
    IconRec& internet = catalogue->AddIconEntry(L"x.ico,3", lv::DesktopIconsPage, 0, 6);
    EXPECT_EQ(internet.Name, L"Internet");
    EXPECT_EQ(internet.IconFile, L"x.ico");
}

// The name is the first line of the hand-over file, read as code page 1252: the bytes E9 and BD
// become U+00E9 and U+00BD. An empty first line gives an empty name, and only a missing file gives
// "Icon".
TEST_F(IconCatalogueTest, HandOverItemTakesItsNameFromTheFile) {
    const std::wstring text = home / L"TempIcon.txt";
    struct Case {
        const char* name;
        std::string fileBytes; // empty: no file
        std::wstring expectedName;
    };
    const Case cases[] = {
        {"first line", "My Stuff\r\nsecond line\r\n", L"My Stuff"},
        {"no line end", "Only", L"Only"},
        {"code page 1252", "Caf\xE9 \xBD", L"Caf\u00E9 \u00BD"},
        {"empty first line", "\r\nnext\r\n", L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        home.WriteFile(L"TempIcon.txt", c.fileBytes);
        // The index passed is 0, but the location names a file, so its own number 2 is used.
        IconRec& entry = catalogue->AddIconEntry(L"c:\\a.ico,2", lv::SystemIconsPage, 0, lv::kHandOverItem);
        EXPECT_EQ(entry.Name, c.expectedName);
        EXPECT_EQ(entry.DefaultLocation, L"c:\\a.ico,2") << "the location as passed";
        EXPECT_EQ(entry.IconFile, L"c:\\a.ico");
        EXPECT_EQ(entry.IconIndex, 2);
    }
    // The file of the last case is still there and would supply a name.
    DeleteFileW(text.c_str());
    IconRec& unreadable = catalogue->AddIconEntry(L"c:\\a.ico,2", lv::SystemIconsPage, 0, lv::kHandOverItem);
    EXPECT_EQ(unreadable.Name, L"Icon") << "no hand-over file: the entry is still added";
}

TEST_F(IconCatalogueTest, ThemePreviewsAreTakenFromTheirItems) {
    // Loaded when asked for, from the location the entry was created with: a change made on
    // the page meanwhile is not the preview.
    IconRec& myComputer = catalogue->AddIconEntry(L",0", lv::DesktopIconsPage, 0, 4);
    myComputer.IconFile = L"c:\\missing.ico";
    catalogue->AddIconEntry(L"", lv::DesktopIconsPage, 0, 5);
    EXPECT_TRUE(catalogue->Previews().myComputer);
    EXPECT_TRUE(catalogue->Previews().networkNeighborhood);
    EXPECT_FALSE(catalogue->Previews().recycleBin);
    catalogue->AddIconEntry(L"c:\\missing.ico,0", lv::DesktopIconsPage, 0, 0);
    EXPECT_FALSE(catalogue->Previews().recycleBin) << "a picture that fails to load leaves the preview empty";
    catalogue->AddIconEntry(L"", lv::DesktopIconsPage, 0, 10);
    EXPECT_TRUE(catalogue->Previews().myDocuments);
}

// The list must show every row's picture while holding a bounded number of icon handles.
TEST_F(IconCatalogueTest, PicturesAreLoadedLazilyIntoABoundedCache) {
    // The test program serves as the icon file, as it has icons of its own.
    const std::wstring program = [] {
        wchar_t buffer[MAX_PATH] = {};
        GetModuleFileNameW(nullptr, buffer, MAX_PATH);
        return std::wstring(buffer);
    }();
    for (int i = 0; i < 200; ++i)
        catalogue->AddIconEntry(program + L"," + std::to_wstring(i % 16), lv::SystemIconsPage, 0, 63);
    // Adding 200 entries must not open a single icon; pictures are taken only when PictureOf is
    // called.
    EXPECT_EQ(catalogue->PictureCache().Size(), 0u) << "nothing loaded before a row is drawn";
    // Every picture handed out, to see afterwards which of them still hold a handle: those
    // the cache let go must be gone, so the process holds no more icons than the cache.
    std::set<HICON> handedOut;
    for (int row = 0; row < 200; ++row) {
        SCOPED_TRACE(row);
        HICON picture =
            catalogue->PictureOf(lv::SystemIconsPage, *catalogue->IconEntryAt(lv::SystemIconsPage, row));
        EXPECT_NE(picture, nullptr);
        handedOut.insert(picture);
        // Checked after every row, so the limit has to hold throughout and not just at the end.
        EXPECT_LE(catalogue->PictureCache().Size(), 8u);
    }
    // GetIconInfo fails for a handle that has been destroyed. When it succeeds, it creates bitmaps
    // that the caller must delete; the colour bitmap is null for a black and white icon.
    auto stillHeld = [](HICON icon) {
        ICONINFO info{};
        if (!GetIconInfo(icon, &info))
            return false;
        DeleteObject(info.hbmMask);
        if (info.hbmColor)
            DeleteObject(info.hbmColor);
        return true;
    };
    const auto held = static_cast<std::size_t>(std::count_if(handedOut.begin(), handedOut.end(), stillHeld));
    // Without this the next check would prove little, since nothing would have had to leave the
    // cache.
    EXPECT_GT(handedOut.size(), 8u) << "the rows took more pictures than the cache holds";
    EXPECT_LE(held, catalogue->PictureCache().Size()) << "icons let go by the cache are destroyed";

    // A changed location shows its new picture; an entry's own picture wins.
    IconRec& entry = *catalogue->IconEntryAt(lv::SystemIconsPage, 0);
    // The picture follows the entry's present location, so the one shown for the old path must not
    // come back.
    entry.IconFile = L"c:\\missing.ico";
    EXPECT_EQ(catalogue->PictureOf(lv::SystemIconsPage, entry), nullptr);
    entry.IconFile.clear();
    EXPECT_NE(catalogue->PictureOf(lv::SystemIconsPage, entry), nullptr)
        << "empty path: the program's picture";
}

// Capacity is 2. After a and b are stored, finding a makes b the oldest, so c replaces b. Finding
// a again makes c the oldest, so "missing" replaces c and the size stays 2.
TEST(IconCache, EvictsTheLeastRecentlyUsed) {
    lv::IconCache cache(2);
    // LoadIconW returns a shared icon that must not be destroyed. The copy can be owned and
    // released by the cache.
    auto icon = [] { return lv::UniqueIcon(CopyIcon(LoadIconW(nullptr, IDI_APPLICATION))); };
    HICON a = cache.Store(L"a", icon());
    cache.Store(L"b", icon());
    bool found = false;
    EXPECT_EQ(cache.Find(L"a", &found), a);
    EXPECT_TRUE(found);
    cache.Store(L"c", icon()); // evicts b, the least recently used
    cache.Find(L"b", &found);
    EXPECT_FALSE(found);
    cache.Find(L"a", &found);
    EXPECT_TRUE(found);
    // An empty icon is stored like any other. The found flag separates a remembered failure from a
    // key that was never stored, as both return null.
    cache.Store(L"missing", {});
    EXPECT_EQ(cache.Find(L"missing", &found), nullptr);
    EXPECT_TRUE(found) << "a failure is remembered too";
    EXPECT_EQ(cache.Size(), 2u);
}

} // namespace
