// The two browsing pages in-process, with their dialogs scripted: what a cancelled dialog
// leaves alone, the flags and folders an accepted one moves, errors shown to the user, and
// the double click that follows a press.
#include "FolderTestFiles.h"
#include "base/ControlIds.h"
#include "base/FileSystem.h"
#include "base/ProfileFile.h"
#include "base/ProgramDirectories.h"
#include "folders/DirectoriesPage.h"
#include "folders/FavoritesPage.h"
#include "support/ScratchFolder.h"
#include "support/ScratchRegistry.h"
#include "support/ScriptedUserInterface.h"

#include <gtest/gtest.h>

namespace {

using lvtest::ScriptedUserInterface;

// What the main window gives the pages, held in place.
class TestContext : public lv::PageContext {
public:
    // The window is never shown; it serves as the parent that Create needs. Each test builds a new
    // context, so later registrations of the class in one process fail and the first stays in use.
    TestContext() {
        WNDCLASSW wc{};
        wc.lpfnWndProc = DefWindowProcW;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = L"LumivistaPageHost";
        RegisterClassW(&wc);
        window = CreateWindowExW(0, wc.lpszClassName, L"pages", WS_OVERLAPPEDWINDOW, 0, 0, 500, 480, nullptr,
                                 nullptr, wc.hInstance, nullptr);
    }
    // Destroying the host also destroys any child windows still on it. The pages are locals of the
    // tests and are gone by then.
    ~TestContext() override { DestroyWindow(window); }

    lv::ControlSet& Controls() override { return controls; }
    lv::SettingBindings& Settings() override { return settings; }
    const lv::CompanionLibrary& Companion() const override { return companion; }
    lv::UserInterface& UI() override { return ui; }
    HWND Window() const override { return window; }
    const lv::WindowsVersionFlags& Version() const override { return version; }
    bool DesktopIsWebPage() const override { return false; }
    lv::ProgramDirectories& Directories() override { return dirs; }
    lv::PageFlags& ChangedPages() override { return flags; }
    int CurrentPage() const override { return 0; }
    HBITMAP BackgroundPicture() const override { return nullptr; }
    void CommitChanges(bool) override {}
    void ShowTrayIcon(bool) override {}
    bool LoadingSettings() const override { return false; }

    HWND window = nullptr;
    lv::ControlSet controls;
    lv::SettingBindings settings{controls};
    lv::CompanionLibrary companion; // not loaded: every call does nothing
    ScriptedUserInterface ui;
    // NT 5.1 makes the pages behave as on Windows XP.
    lv::WindowsVersionFlags version = lv::DecideVersionFlags({VER_PLATFORM_WIN32_NT, 5, 1});
    lv::ProgramDirectories dirs;
    lv::PageFlagArray flags;
};

class BrowsingPagesTest : public ::testing::Test {
protected:
    BrowsingPagesTest() {
        // The order matters: CreateDirectoryW makes just the last folder of a path, so "Top" must
        // exist before "Inner".
        CreateDirectoryW((scratch / L"Top").c_str(), nullptr);
        CreateDirectoryW((scratch / L"Top\\Inner").c_str(), nullptr);
        scratch.WriteFile(L"Icons\\one.ico", "icon");
        // This folder is never created. The tests compare its name, to see where the dialog starts
        // and whether the icon folder has moved.
        context.dirs.icon = scratch / L"Start";
    }

    // Members are destroyed in reverse order, so the scratch folder outlives the context with its
    // window, and kept_ as well. Windows does not remove a folder that is still a process's
    // current directory.
    lvtest::ScratchFolder scratch;
    TestContext context;

private:
    lvtest::KeptCurrentDirectory kept_;
};

TEST_F(BrowsingPagesTest, ACancelledDialogChangesNothing) {
    lv::DirectoriesPage page(context);
    page.Create(context.window, nullptr);
    page.StartInFolder(scratch / L"Top");
    // The flag is raised beforehand, so that a page which cleared it on a cancelled dialog would
    // be caught.
    context.flags.SetPageChanged(lv::kDirectoriesPage, true);
    context.ui.QueueCancel(ScriptedUserInterface::Kind::Picture);
    // The click handler is called directly, so no messages have to be pumped, and the queued
    // cancel is used up inside it.
    page.ChangeIconClick();
    const auto pictures = context.ui.RequestsOf(ScriptedUserInterface::Kind::Picture);
    ASSERT_EQ(pictures.size(), 1u);
    const lv::PictureRequest& asked = pictures[0].picture;
    EXPECT_EQ(asked.title, L"Select an Icon");
    EXPECT_EQ(asked.initialDir, scratch / L"Start");
    EXPECT_TRUE(context.flags.PageChanged(lv::kDirectoriesPage)) << "the flag is not touched";
    EXPECT_EQ(context.dirs.icon, scratch / L"Start");
    EXPECT_FALSE(lv::PathExists(scratch / L"Top\\Desktop.Ini"));
}

TEST_F(BrowsingPagesTest, AnAcceptedIconIsWrittenAtOnceAndTheIconFolderFollowsIt) {
    lv::DirectoriesPage page(context);
    page.Create(context.window, nullptr);
    page.StartInFolder(scratch / L"Top");
    page.OpenTreeDownToDirectory();
    // The picture is queued with a 4, yet the file below must hold index 0. Reading with a default
    // of -1 shows that the 0 was really written.
    context.ui.QueuePicture(scratch / L"Icons\\one.ico", {4});
    page.ChangeIconClick();
    EXPECT_FALSE(context.flags.PageChanged(lv::kDirectoriesPage))
        << "these pages never take part in a commit";
    EXPECT_EQ(context.dirs.icon, scratch / L"Icons");
    // The object reads the file at each call, so it can be kept across the restores below and
    // still show their effect.
    const lv::ProfileFile ini(scratch / L"Top\\Desktop.Ini");
    EXPECT_EQ(ini.ReadString(L".ShellClassInfo", L"IconFile", L""), scratch / L"Icons\\one.ico");
    EXPECT_EQ(ini.ReadInteger(L".ShellClassInfo", L"IconIndex", -1), 0);

    // A restore the file refuses is shown to the user, and the page goes on.
    lvtest::InstalledScript installed(context.ui);
    {
        // The inner block releases the lock at its end, so the same restore can succeed further
        // down.
        lvtest::LockedFile locked(scratch / L"Top\\Desktop.Ini");
        page.RestoreDefaultClick();
    }
    const auto alerts = context.ui.RequestsOf(ScriptedUserInterface::Kind::Alert);
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].message, L"Unable to write to " + (scratch / L"Top\\Desktop.Ini"));
    page.RestoreDefaultClick();
    EXPECT_EQ(ini.ReadString(L".ShellClassInfo", L"IconFile", L"<none>"), L"");
}

TEST_F(BrowsingPagesTest, APressOpensAndTheDoubleClickAfterItLeavesTheFolderOpen) {
    lv::DirectoriesPage page(context);
    page.Create(context.window, nullptr);
    page.StartInFolder(scratch / L"Top");
    page.OpenTreeDownToDirectory();
    const lv::FileListModel& model = page.List()->Model();
    const int inner = model.RowOfFolder(scratch / L"Top\\Inner");
    // RowOfFolder answers with a negative number when the folder is not listed, and the calls
    // below need a real row.
    ASSERT_GE(inner, 0);
    // The handlers are called without a real click, so the row has to be selected by hand first.
    page.List()->SetItemIndex(inner);
    page.tspskintreefilelist1MouseDown(inner);
    EXPECT_EQ(context.controls.Text(lv::ctl::spSkinStdLabel6), model.PathAt(inner));
    EXPECT_TRUE(model.OpenAt(inner));
    // Windows sends a press before the double-click message, so the folder is already open when
    // this handler runs. Toggling here as well would close it again.
    page.tspskintreefilelist1DblClick(inner);
    EXPECT_TRUE(model.OpenAt(inner)) << "the second half of a double click does not close it again";
    page.tspskintreefilelist1MouseDown(inner);
    EXPECT_FALSE(model.OpenAt(inner)) << "a press on the open, selected folder closes it";
    // Opening and closing a folder must leave the list's own directory at "Top". The comparison
    // ignores case, as Windows paths do.
    EXPECT_EQ(_wcsicmp(page.List()->Directory().c_str(), (scratch / L"Top").c_str()), 0);
}

// The user's "Favorites" entry of "Shell Folders", pointed elsewhere for one test.
class FavoritesEntry {
public:
    // The old value is already saved at this point, because before_ is initialized before the
    // constructor's body runs.
    explicit FavoritesEntry(const std::wstring& folder) {
        lvtest::SetRegString(HKEY_CURRENT_USER, kKey, L"Favorites", folder);
    }
    // A copy would put the old value back a second time, perhaps while the first object is still
    // in use, so copying is ruled out.
    FavoritesEntry(const FavoritesEntry&) = delete;
    FavoritesEntry& operator=(const FavoritesEntry&) = delete;
    ~FavoritesEntry() {
        // "<absent>" is the helper's word for a missing value. It must be deleted again, since
        // writing it back would leave that text as the user's folder.
        if (before_ == L"<absent>")
            RegDeleteKeyValueW(HKEY_CURRENT_USER, kKey, L"Favorites");
        else
            lvtest::SetRegString(HKEY_CURRENT_USER, kKey, L"Favorites", before_);
    }

private:
    static constexpr wchar_t kKey[] =
        L"Software\\microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";
    std::wstring before_ = lvtest::GetRegString(HKEY_CURRENT_USER, kKey, L"Favorites");
};

TEST_F(BrowsingPagesTest, AnEmptyFavoritesFolderBecomesAChannel) {
    const std::wstring favorites = scratch / L"Favorites";
    CreateDirectoryW(favorites.c_str(), nullptr);
    // Must come before FindFavoritesFolder, which has to find the scratch folder and not the
    // user's own. It is also declared before the page, so the old value returns after the page is
    // gone.
    FavoritesEntry entry(favorites);
    lv::FavoritesPage page(context);
    page.Create(context.window, nullptr);
    page.FindFavoritesFolder();
    page.RootInFavoritesFolder();
    EXPECT_EQ(page.SelectedFavorite(), L"");
    EXPECT_EQ(page.List()->Model().Count(), 0);
    context.ui.QueuePicture(scratch / L"Icons\\one.ico");
    // Nothing is selected and the list is empty, so the icon goes to the Favorites folder itself,
    // which becomes the selected favorite.
    page.ChangeIconClick();
    EXPECT_EQ(_wcsicmp(page.SelectedFavorite().c_str(), favorites.c_str()), 0);
    const lv::ProfileFile ini(favorites + L"\\Desktop.Ini");
    EXPECT_EQ(ini.ReadString(L"channel", L"Icon", L""), L"file://" + (scratch / L"Icons\\one.ico"));
    // Explorer reads a folder's Desktop.Ini only when the folder is marked system or read-only, so
    // without this attribute the icon would not show.
    EXPECT_TRUE(GetFileAttributesW(favorites.c_str()) & FILE_ATTRIBUTE_SYSTEM);
    page.RestoreDefaultClick();
    // The restore also removes the program's own section, which held the undo record.
    EXPECT_FALSE(ini.SectionExists(L"Lumivista"));
}

} // namespace
