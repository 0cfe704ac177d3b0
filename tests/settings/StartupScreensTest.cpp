// The commit of the start-up screens and browser logos, run directly on a Windows directory
// of the test's own and a redirected HKEY_USERS: the files, their backups and the values.
#include "settings/StartupScreens.h"

#include "base/WindowsVersion.h"

#include "support/MachineLock.h"
#include "support/ScratchFolder.h"
#include "support/ScratchRegistry.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

using lv::CommitStartupScreens;
using lv::ScreenSystem;
using lv::StartupScreenChoice;

// Reads in binary mode, so bytes are compared unchanged. A file that cannot be opened gives
// "<absent>", an empty one an empty string.
std::string Contents(const std::wstring& path) {
    std::ifstream in(std::filesystem::path(path), std::ios::binary);
    if (!in)
        return "<absent>";
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Every test gets a fresh Windows folder with the screens of both families in it, so a commit for
// one system that touches the other's files is noticed.
class StartupScreens : public testing::Test {
protected:
    void SetUp() override {
        // Both hives are redirected before any commit, because the commit writes logos and
        // wallpaper under one and the logon policy under the other.
        registry_.Redirect(HKEY_USERS);
        registry_.Redirect(HKEY_LOCAL_MACHINE);
        windows_ = folder_ / L"Windows";
        folder_.WriteFile(L"Windows\\LogoS.Sys", "safe as found");
        folder_.WriteFile(L"Windows\\Logow.Sys", "shut down as found");
        folder_.WriteFile(L"Windows\\WinNT256.Bmp", "nt screen as found");
        folder_.WriteFile(L"first.bmp", "first picture");
        folder_.WriteFile(L"second.bmp", "second picture");
    }
    std::wstring File(const std::wstring& name) const { return windows_ + L"\\" + name; }
    // The start-up screen of Windows 95, 98 and Me lives in the root of the Windows drive.
    std::wstring RootLogo() const { return windows_.substr(0, 3) + L"Logo.Sys"; }

    lvtest::ScratchFolder folder_;
    lvtest::ScratchRegistry registry_;
    std::wstring windows_;
};

TEST_F(StartupScreens, Windows98KeepsTheFirstBackupAndRestoresFromIt) {
    // Held to the end of the test, because the start-up logo lies in the root of the real drive,
    // outside the scratch folder.
    lvtest::MachineLock rootInUse(lvtest::kDriveRootLock);
    const std::wstring rootLogo = RootLogo();
    // Taken before the first commit replaces the file.
    const std::string rootLogoBefore = Contents(rootLogo);
    StartupScreenChoice choice;
    choice.shutDown = folder_ / L"first.bmp";
    choice.safe = folder_ / L"second.bmp";
    choice.startUp = folder_ / L"first.bmp";
    CommitStartupScreens(ScreenSystem::Windows9x, windows_, choice);
    // The backup holds the original text only if it was copied before the screen was overwritten.
    EXPECT_EQ(Contents(File(L"Logow.Bak")), "shut down as found");
    EXPECT_EQ(Contents(File(L"Logow.Sys")), "first picture");
    EXPECT_EQ(Contents(File(L"LogoS.Bak")), "safe as found");
    EXPECT_EQ(Contents(File(L"LogoS.Sys")), "second picture");
    EXPECT_EQ(Contents(rootLogo), "first picture");

    // A second commit replaces the screen but never the backup.
    choice.shutDown = folder_ / L"second.bmp";
    CommitStartupScreens(ScreenSystem::Windows9x, windows_, choice);
    EXPECT_EQ(Contents(File(L"Logow.Sys")), "second picture");
    // Had the second commit made the backup again, it would now read "first picture".
    EXPECT_EQ(Contents(File(L"Logow.Bak")), "shut down as found");

    // Restoring brings back the screens found the first time and removes the start-up one.
    choice.restoreScreens = true;
    CommitStartupScreens(ScreenSystem::Windows9x, windows_, choice);
    EXPECT_EQ(Contents(File(L"Logow.Sys")), "shut down as found");
    EXPECT_EQ(Contents(File(L"LogoS.Sys")), "safe as found");
    EXPECT_EQ(Contents(rootLogo), "<absent>");
    // The temporary stream is closed at the end of the statement, so the file is complete before
    // the lock is released.
    if (rootLogoBefore != "<absent>")
        std::ofstream(std::filesystem::path(rootLogo), std::ios::binary) << rootLogoBefore;
}

TEST_F(StartupScreens, Windows98FieldsNamingNothingLeaveTheScreens) {
    StartupScreenChoice choice;
    choice.shutDown = folder_ / L"missing.bmp";
    choice.safe = L"";
    // One field names a file that does not exist and another is empty; neither may cost the user
    // the screen in place.
    CommitStartupScreens(ScreenSystem::Windows9x, windows_, choice);
    EXPECT_EQ(Contents(File(L"Logow.Sys")), "shut down as found");
    EXPECT_EQ(Contents(File(L"LogoS.Sys")), "safe as found");
    // The backups are made all the same, from the screens in force.
    EXPECT_EQ(Contents(File(L"Logow.Bak")), "shut down as found");

    // Restoring without a backup falls back to the field's file.
    DeleteFileW(File(L"LogoS.Bak").c_str());
    // With the screen gone too, no new backup can be made from it, and the file named in the field
    // is the one source left.
    DeleteFileW(File(L"LogoS.Sys").c_str());
    choice.safe = folder_ / L"first.bmp";
    choice.restoreScreens = true;
    CommitStartupScreens(ScreenSystem::Windows9x, windows_, choice);
    EXPECT_EQ(Contents(File(L"LogoS.Sys")), "first picture");
}

TEST_F(StartupScreens, WindowsNT4BacksUpItsOneScreen) {
    StartupScreenChoice choice;
    choice.startUp = folder_ / L"first.bmp";
    CommitStartupScreens(ScreenSystem::NT4, windows_, choice);
    // The backup and the screen are spelt with different capitals, which Windows treats as the
    // same name.
    EXPECT_EQ(Contents(File(L"WinNt256.Bak")), "nt screen as found");
    EXPECT_EQ(Contents(File(L"WinNT256.Bmp")), "first picture");
    choice.startUp = folder_ / L"second.bmp";
    CommitStartupScreens(ScreenSystem::NT4, windows_, choice);
    EXPECT_EQ(Contents(File(L"WinNT256.Bmp")), "second picture");
    EXPECT_EQ(Contents(File(L"WinNt256.Bak")), "nt screen as found");
    // The field as the load fills it names the screen itself: a commit leaves it whole.
    choice.startUp = windows_ + L"\\winNt256.Bmp";
    // Source and target are now one file, so copying must not empty it; it still holds the second
    // picture.
    CommitStartupScreens(ScreenSystem::NT4, windows_, choice);
    EXPECT_EQ(Contents(File(L"WinNT256.Bmp")), "second picture");
}

TEST_F(StartupScreens, UnknownWindowsDirectoryWritesNoScreenFile) {
    StartupScreenChoice choice;
    choice.startUp = folder_ / L"first.bmp";
    choice.shutDown = folder_ / L"first.bmp";
    const std::wstring current = [] {
        wchar_t path[MAX_PATH] = {};
        GetCurrentDirectoryW(MAX_PATH, path);
        return std::wstring(path);
    }();
    // A file name joined to an empty directory could end up in the current one, so that is moved
    // to the scratch folder, where stray files can be looked for.
    SetCurrentDirectoryW(folder_.Path().c_str());
    CommitStartupScreens(ScreenSystem::Windows9x, L"", choice);
    CommitStartupScreens(ScreenSystem::NT4, L"", choice);
    // Put back before the checks and before the folder is cleaned up, since Windows does not
    // remove a directory that is some process's current one.
    SetCurrentDirectoryW(current.c_str());
    for (const wchar_t* name : {L"Logow.Sys", L"Logow.Bak", L"WinNT256.Bmp", L"WinNt256.Bak"})
        EXPECT_EQ(Contents(folder_ / name), "<absent>") << testing::PrintToString(std::wstring(name));
}

TEST_F(StartupScreens, Windows2000WritesTheLogonWallpaperOnlyForAFileOrNone) {
    const std::wstring desktop = L".default\\Control Panel\\Desktop";
    lvtest::SetRegString(HKEY_USERS, desktop, L"WallPaper", L"as found");
    struct Case {
        const char* name;
        std::wstring field;
        std::wstring expected;
    };
    // The cases share one registry value and run in order: "as found" survives the missing file,
    // is replaced by the path of first.bmp, and that path is then emptied.
    const Case cases[] = {
        {"missing file: not written", folder_ / L"missing.bmp", L"as found"},
        {"a file", folder_ / L"first.bmp", folder_ / L"first.bmp"},
        {"emptied", L"", L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartupScreenChoice choice;
        choice.startUp = c.field;
        CommitStartupScreens(ScreenSystem::Win2000XP, windows_, choice);
        EXPECT_EQ(lvtest::GetRegString(HKEY_USERS, desktop, L"WallPaper"), c.expected);
    }
    // The screen files of the other systems are left alone.
    EXPECT_EQ(Contents(File(L"Logow.Bak")), "<absent>");
}

TEST_F(StartupScreens, BrowserLogosAreWrittenOnlyWhereTheBrowserIs) {
    const std::wstring toolbar = std::wstring(lv::kBrowserKey) + L"\\Toolbar";
    StartupScreenChoice choice;
    choice.explorerLogo = L"C:\\logos\\ie.bmp";
    choice.mailLogo = L"C:\\logos\\oe.bmp";
    CommitStartupScreens(ScreenSystem::Win2000XP, windows_, choice);
    HKEY key = nullptr;
    // The open is expected to fail, so there is no handle to close afterwards.
    EXPECT_NE(RegOpenKeyExW(HKEY_USERS, lv::kBrowserKey, 0, KEY_READ, &key), ERROR_SUCCESS)
        << "the browser's key is never created";

    // Creates the browser's key by setting its default value, but not the Toolbar key below it;
    // the commit has to create that one.
    lvtest::SetRegString(HKEY_USERS, lv::kBrowserKey, L"", L"");
    // The system changes from call to call, which shows that Windows 9x, NT 4 and 2000/XP treat
    // the logos alike.
    CommitStartupScreens(ScreenSystem::Windows9x, windows_, choice);
    EXPECT_EQ(lvtest::GetRegString(HKEY_USERS, toolbar, L"brandbitmap"), L"C:\\logos\\ie.bmp");
    EXPECT_EQ(lvtest::GetRegString(HKEY_USERS, toolbar, L"smbrandbitmap"), L"C:\\logos\\oe.bmp");

    // Emptied fields are written empty; the pictures named are never tested.
    choice.explorerLogo = L"";
    choice.mailLogo = L"C:\\nowhere.bmp";
    CommitStartupScreens(ScreenSystem::NT4, windows_, choice);
    EXPECT_EQ(lvtest::GetRegString(HKEY_USERS, toolbar, L"brandbitmap"), L"");
    EXPECT_EQ(lvtest::GetRegString(HKEY_USERS, toolbar, L"smbrandbitmap"), L"C:\\nowhere.bmp");

    // "Restore the default Internet Explorer Logo" empties both, whatever the fields hold.
    choice.explorerLogo = L"C:\\logos\\ie.bmp";
    // The field names a picture again, so an empty value afterwards can come only from the
    // restore.
    choice.restoreLogos = true;
    CommitStartupScreens(ScreenSystem::Win2000XP, windows_, choice);
    EXPECT_EQ(lvtest::GetRegString(HKEY_USERS, toolbar, L"brandbitmap"), L"");
    EXPECT_EQ(lvtest::GetRegString(HKEY_USERS, toolbar, L"smbrandbitmap"), L"");
}

// The policy value of Windows 7's logon background; -1 when absent.
long LogonBackgroundPolicy() {
    DWORD value = 0;
    DWORD size = sizeof value;
    // The type filter makes a value of any other type fail the call, so it counts as absent too.
    if (RegGetValueW(HKEY_LOCAL_MACHINE, lv::kLogonBackgroundKey, lv::kLogonBackgroundValue, RRF_RT_REG_DWORD,
                     nullptr, &value, &size) != ERROR_SUCCESS)
        return -1;
    return static_cast<long>(value);
}

TEST_F(StartupScreens, Windows7SetsTheLogonBackgroundToAJpegItShows) {
    // The file starts with the bytes of a JPEG and goes on as plain text. The space after \xE0 is
    // needed: a hex escape takes in every hex digit that follows, and the "a" is one.
    const std::string jpeg = "\xFF\xD8\xFF\xE0 a small picture";
    folder_.WriteFile(L"small.jpg", jpeg);
    // The four leading bytes come on top of the full limit, so the file is exactly four bytes too
    // large and its size is the one reason to refuse it.
    folder_.WriteFile(L"large.jpg", "\xFF\xD8\xFF\xE0" + std::string(lv::kLogonBackgroundMaxBytes, 'x'));
    const std::wstring background = windows_ + L"\\System32\\oobe\\info\\backgrounds\\backgroundDefault.jpg";
    struct Case {
        const char* name;
        std::wstring field;
        std::string picture; // of the background afterwards
        long policy;
    };
    // The order matters, because each case starts from what the one before left. The first three
    // must leave no trace, the fourth copies the picture and sets the policy to 1, the fifth names
    // that copy itself, and the last sets the policy to 0 but leaves the picture where it is.
    const Case cases[] = {
        {"a bitmap the logon screen would not show", folder_ / L"first.bmp", "<absent>", -1},
        {"a JPEG over 256 KB, which it ignores", folder_ / L"large.jpg", "<absent>", -1},
        {"a missing file", folder_ / L"missing.jpg", "<absent>", -1},
        {"a small JPEG", folder_ / L"small.jpg", jpeg, 1},
        {"the picture in force, as the load shows it", background, jpeg, 1},
        {"emptied: the system's own background", L"", jpeg, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartupScreenChoice choice;
        choice.startUp = c.field;
        CommitStartupScreens(ScreenSystem::Windows7, windows_, choice);
        EXPECT_EQ(Contents(background), c.picture);
        EXPECT_EQ(LogonBackgroundPolicy(), c.policy);
        // The background counts as in force only with the policy at 1; both 0 and an absent value
        // give an empty path, even while the picture file exists.
        EXPECT_EQ(lv::LogonBackgroundInForce(windows_), c.policy == 1 ? background : L"");
    }
}

TEST_F(StartupScreens, AfterXpNothingIsWrittenWhereTheVersionDoesNotRead) {
    // The browser's key exists here, so a missing logo value below can be put down to the system
    // alone and not to a missing browser.
    lvtest::SetRegString(HKEY_USERS, lv::kBrowserKey, L"", L"");
    const std::wstring desktop = lv::kLogonDesktopKey;
    for (ScreenSystem system : {ScreenSystem::Windows7, ScreenSystem::None}) {
        SCOPED_TRACE(static_cast<int>(system));
        StartupScreenChoice choice;
        choice.startUp = folder_ / L"first.bmp";
        choice.shutDown = folder_ / L"first.bmp";
        choice.explorerLogo = L"C:\\logos\\ie.bmp";
        CommitStartupScreens(system, windows_, choice);
        EXPECT_EQ(lvtest::GetRegString(HKEY_USERS, desktop, L"WallPaper"), L"<absent>");
        EXPECT_EQ(
            lvtest::GetRegString(HKEY_USERS, std::wstring(lv::kBrowserKey) + L"\\Toolbar", L"brandbitmap"),
            L"<absent>");
        // The choice names an existing picture for the shut-down screen, so an unchanged file
        // shows that the system was what held the commit back.
        EXPECT_EQ(Contents(File(L"Logow.Sys")), "shut down as found");
        EXPECT_EQ(Contents(File(L"WinNT256.Bmp")), "nt screen as found");
    }
    // On Windows 7 an empty start-up field sets the policy to 0. The bitmap used in the loop was
    // refused there, so the policy is still absent, and a commit for no system must keep it so.
    StartupScreenChoice emptied;
    CommitStartupScreens(ScreenSystem::None, windows_, emptied);
    EXPECT_EQ(LogonBackgroundPolicy(), -1) << "Windows 7's policy is for Windows 7 only";
}

TEST(StartupScreenSystem, EachVersionHasItsOwnScreens) {
    struct Case {
        const char* name;
        lv::WindowsVersionReport report;
        bool underWow64;
        ScreenSystem expected;
    };
    // A report reads platform, major, minor and build: {1, 4, 10, 1998} is version 4.10 of the 9x
    // line, and platform 2 is the NT line. Windows 10 and 11 differ in the build alone.
    const Case cases[] = {
        {"98", {1, 4, 10, 1998}, false, ScreenSystem::Windows9x},
        {"NT 4", {2, 4, 0, 1381}, false, ScreenSystem::NT4},
        {"XP", {2, 5, 1, 2600}, false, ScreenSystem::Win2000XP},
        {"Vista", {2, 6, 0, 6002}, false, ScreenSystem::None},
        {"7", {2, 6, 1, 7601}, false, ScreenSystem::Windows7},
        {"7, a 32-bit program on 64-bit Windows", {2, 6, 1, 7601}, true, ScreenSystem::None},
        {"8.1", {2, 6, 3, 9600}, false, ScreenSystem::None},
        {"10", {2, 10, 0, 19045}, false, ScreenSystem::None},
        {"11", {2, 10, 0, 22631}, false, ScreenSystem::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The same Windows 7 report gives a different answer under WOW64, where a 32-bit program's
        // paths into System32, which holds the background picture, are redirected elsewhere.
        EXPECT_EQ(lv::ScreenSystemOf(lv::DecideVersionFlags(c.report), c.underWow64), c.expected);
    }
}

} // namespace
