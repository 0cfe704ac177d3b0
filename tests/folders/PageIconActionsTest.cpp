/*
 * Runs the icon change and restore behind the Directories and Favorites pages and checks what they
 * leave in the registry, the ini files, the shortcuts and the shell notices. The Windows version
 * goes in as flags, so the Windows 98, 2000 and XP branches can be run on one system. Registry
 * keys go to a redirected HKEY_LOCAL_MACHINE and files to scratch folders, except for the Windows
 * 98 drive test, which works in the root of C:. Restores run on what an earlier change in the same
 * test left behind.
 */
#include "FolderTestFiles.h"
#include "base/FileUtils.h"
#include "base/ProfileFile.h"
#include "folders/FavoriteIcons.h"
#include "folders/PageIconActions.h"
#include "support/ScratchFolder.h"
#include "support/ScratchRegistry.h"

#include <gtest/gtest.h>

namespace {

using lvtest::FileBytes;
using lvtest::GetRegString;

const lv::WindowsVersionFlags kWin98 = lv::DecideVersionFlags({VER_PLATFORM_WIN32_WINDOWS, 4, 10});
const lv::WindowsVersionFlags kWin2000 = lv::DecideVersionFlags({VER_PLATFORM_WIN32_NT, 5, 0});
const lv::WindowsVersionFlags kWinXP = lv::DecideVersionFlags({VER_PLATFORM_WIN32_NT, 5, 1});
// The trailing backslash lets the tests append defaulticon or defaultlabel directly.
const std::wstring kDriveKeys = L"software\\microsoft\\windows\\currentversion\\Explorer\\DriveIcons\\c\\";

// The index is deliberately not 0: a result of 5 shows that the marked picture was used, a result
// of 0 that it was ignored.
const lv::PictureChoice kLibraryIcon5{L"C:\\Icons\\lib.dll", 5};

TEST(DirectoriesPageIcon, ADriveOnTheNTFamilyTakesTheKeysWithTheMarkedIndex) {
    // Both versions get the icon key, but the label key is expected on XP alone.
    for (const auto& [name, version, label] :
         {std::tuple{"Windows 2000", kWin2000, L"<absent>"}, std::tuple{"Windows XP", kWinXP, L"Drive"}}) {
        SCOPED_TRACE(name);
        lvtest::ScratchRegistry registry;
        // Has to come before the change, or the drive keys would go to the machine's own registry.
        registry.Redirect(HKEY_LOCAL_MACHINE);
        lvtest::ScratchFolder current;
        // The selected drive and the folder shown differ here, which lets the test tell them
        // apart: the keys for c are written and the shown folder gets no Desktop.Ini.
        lv::ChangeDirectoryIcon(L"c:", current.Path(), kLibraryIcon5, version, {}, {});
        EXPECT_EQ(GetRegString(HKEY_LOCAL_MACHINE, kDriveKeys + L"defaulticon", L""),
                  L"C:\\Icons\\lib.dll,5");
        EXPECT_EQ(GetRegString(HKEY_LOCAL_MACHINE, kDriveKeys + L"defaultlabel", L""), label);
        EXPECT_EQ(FileBytes(current / L"Desktop.Ini"), "<missing>") << "only the keys";

        lv::RestoreDirectoryIcon(L"c:", current.Path(), version);
        EXPECT_EQ(GetRegString(HKEY_LOCAL_MACHINE, kDriveKeys + L"defaulticon", L""), L"<absent>");
    }
}

TEST(DirectoriesPageIcon, AFolderTakesIndexZeroWhateverWasMarked) {
    for (const lv::WindowsVersionFlags& version : {kWin98, kWin2000, kWinXP}) {
        lvtest::ScratchRegistry registry;
        registry.Redirect(HKEY_LOCAL_MACHINE);
        lvtest::ScratchFolder folder;
        // The folder shown is the one last opened; a selected drive matters on NT only.
        lv::ChangeDirectoryIcon(folder.Path() + L"\\", folder.Path(), kLibraryIcon5, version, {}, {});
        lv::ProfileFile ini(folder / L"Desktop.Ini");
        EXPECT_EQ(ini.ReadString(L".ShellClassInfo", L"IconFile", L""), L"C:\\Icons\\lib.dll");
        // The default of -1 keeps a missing entry from passing for index 0.
        EXPECT_EQ(ini.ReadInteger(L".ShellClassInfo", L"IconIndex", -1), 0);
        lv::RestoreDirectoryIcon(folder.Path() + L"\\", folder.Path(), version);
        EXPECT_EQ(ini.ReadString(L".ShellClassInfo", L"IconFile", L"<none>"), L"");
        EXPECT_EQ(GetRegString(HKEY_LOCAL_MACHINE, kDriveKeys + L"defaulticon", L""), L"<absent>");
    }
}

// A drive root on Windows 98 is the prefix's own C:\ here: what the test writes there it
// takes away again, and it leaves the test when the root already has such files.
class DriveRoot98 : public ::testing::Test {
protected:
    void SetUp() override {
        if (lv::PathExists(inf) || lv::PathExists(ini))
            GTEST_SKIP() << "C:\\ holds an autorun.Inf or Desktop.Ini of its own";
    }
    void TearDown() override {
        for (const std::wstring& file : {inf, ini}) {
            SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_NORMAL);
            DeleteFileW(file.c_str());
        }
        SetFileAttributesW(L"C:\\", GetFileAttributesW(L"C:\\") & ~FILE_ATTRIBUTE_SYSTEM);
    }
    const std::wstring inf = L"C:\\autorun.Inf";
    const std::wstring ini = L"C:\\Desktop.Ini";
};

TEST_F(DriveRoot98, ChangeWritesTheAutorunFileAndRefreshesAndRestoreLeavesIt) {
    std::vector<std::string> steps;
    // Must exist before the change starts, or the first notices would not be recorded.
    lvtest::RecordedNotices notices;
    lv::ChangeDirectoryIcon(
        L"c:", L"C:\\", kLibraryIcon5, kWin98,
        [&] {
            // The file is read back at the moment of the refresh, so this step shows that the icon
            // was already written by then. A call to redraw would add a second step and fail the
            // comparison below.
            steps.push_back("refresh with icon " + std::string(lv::ProfileFile(inf).ReadString(
                                                                   L"autorun", L"icon", L"") == L"lib.dll"
                                                                   ? "set"
                                                                   : "missing"));
        },
        [&] { steps.push_back("redraw"); });
    EXPECT_EQ(steps, std::vector<std::string>{"refresh with icon set"});
    // The choice was C:\Icons\lib.dll with index 5; the file gets the bare name and no index.
    EXPECT_EQ(FileBytes(inf), "[autorun]\r\nicon=lib.dll\r\n[lumivista]\r\nsave=1\r\n");
    EXPECT_TRUE(lvtest::Attributes(inf) & FILE_ATTRIBUTE_SYSTEM) << "marked as a system file";
    EXPECT_EQ(notices.AttributePaths(), (std::vector<std::wstring>{inf, inf, inf}))
        << "removed (off), set (on), and once more after the refresh";

    // Planted by the test so that the restore has a known icon to take out of the root's
    // Desktop.Ini.
    lv::ProfileFile(ini).WriteString(L".ShellClassInfo", L"IconFile", L"root.ico");
    lv::RestoreDirectoryIcon(L"c:", L"C:\\", kWin98);
    EXPECT_EQ(FileBytes(inf), "[autorun]\r\nicon=lib.dll\r\n[lumivista]\r\nsave=1\r\n")
        << "autorun.Inf stays";
    EXPECT_EQ(lv::ProfileFile(ini).ReadString(L".ShellClassInfo", L"IconFile", L"<none>"), L"")
        << "the root's Desktop.Ini is restored";
}

struct FavoritesFolder {
    // Must stay the first member: the two paths below are built from it, and members are
    // initialized in the order of declaration.
    lvtest::ScratchFolder scratch;
    std::wstring url = scratch / L"Site.url";
    std::wstring channel = scratch / L"Channel";
    FavoritesFolder() {
        scratch.WriteFile(L"Site.url", "[InternetShortcut]\r\nURL=http://example.com/\r\n");
        CreateDirectoryW(channel.c_str(), nullptr);
    }
};

TEST(FavoritesPageIcon, AShortcutAFolderAndAnEmptyFavorite) {
    FavoritesFolder f;
    int redraws = 0;
    auto redraw = [&] { ++redraws; };
    // The returned path is the favorite that was changed, which matters when none was given, as
    // further down.
    EXPECT_EQ(lv::ChangeFavoriteIcon(f.url, f.scratch.Path(), kLibraryIcon5, redraw), f.url);
    lv::ChannelIcon icon;
    lv::ReadShortcutIcon(f.url, icon);
    EXPECT_EQ(icon.file, L"C:\\Icons\\lib.dll");
    // The marked index 5 is not taken over: a shortcut gets 0, as a folder does.
    EXPECT_EQ(icon.index, 0);
    EXPECT_GE(redraws, 1);

    EXPECT_EQ(lv::ChangeFavoriteIcon(f.channel, f.scratch.Path(), kLibraryIcon5, redraw), f.channel);
    lv::ReadChannelIcon(f.channel + L"\\Desktop.Ini", icon);
    EXPECT_EQ(icon.file, L"C:\\Icons\\lib.dll");
    EXPECT_EQ(lv::ProfileFile(f.channel + L"\\Desktop.Ini").ReadString(L"Lumivista", L"DeleteIcon", L""),
              L"1");

    // An empty favorites folder: the list's folder becomes the channel.
    lvtest::ScratchFolder empty;
    EXPECT_EQ(lv::ChangeFavoriteIcon(L"", empty.Path(), {L"C:\\Icons\\one.ico", 3}, redraw), empty.Path());
    EXPECT_EQ(lv::ProfileFile(empty / L"Desktop.Ini").ReadString(L"channel", L"Icon", L""),
              L"file://C:\\Icons\\one.ico");
    // Index 3 was marked and 0 is written here as well.
    EXPECT_EQ(lv::ProfileFile(empty / L"Desktop.Ini").ReadString(L".ShellClassInfo", L"IconIndex", L""),
              L"0");

    // A favorite that is no Internet shortcut is given the shortcut's section all the same.
    f.scratch.WriteFile(L"notes.txt", "plain text\r\n");
    lv::ChangeFavoriteIcon(f.scratch / L"notes.txt", f.scratch.Path(), kLibraryIcon5, redraw);
    // The old icon is saved ahead of the new one. This file had none, so the undo entries are an
    // empty name and index 0, and the text before them stays untouched.
    EXPECT_EQ(FileBytes(f.scratch / L"notes.txt"),
              "plain text\r\n[Lumivista]\r\nUndoIconfile=\r\nUndoIconIndex=0\r\n"
              "[InternetShortcut]\r\nIconfile=C:\\Icons\\lib.dll\r\nIconIndex=0\r\n");

    // The shortcut had no icon before the change, so going back to the saved state gives an empty
    // name.
    lv::RestoreFavoriteIcon(f.url, f.scratch.Path(), redraw);
    lv::ReadShortcutIcon(f.url, icon);
    EXPECT_EQ(icon.file, L"");
    lv::RestoreFavoriteIcon(f.channel, f.scratch.Path(), redraw);
    EXPECT_EQ(lv::ProfileFile(f.channel + L"\\Desktop.Ini").ReadString(L"channel", L"Icon", L"<none>"), L"");
    // With no favorite given, the restore finds the list's folder just as the change did, and
    // takes the whole Lumivista section out of its Desktop.Ini.
    lv::RestoreFavoriteIcon(L"", empty.Path(), redraw);
    EXPECT_FALSE(lv::ProfileFile(empty / L"Desktop.Ini").SectionExists(L"Lumivista"));
}

} // namespace
