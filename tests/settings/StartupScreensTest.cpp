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

// Calls the commit of the start-up screens with hand-filled choices and compares the files,
// backups and registry values with text planted before. Files are read as raw bytes, and one that
// cannot be opened reads as "<absent>", which keeps it apart from an empty one. Tests often commit
// several times on the same files, because the rule that the first backup stays shows only across
// commits. The Windows 9x start-up screen lies in the drive's root, outside the scratch folder, so
// tests that replace it hold a shared lock and tidy up by hand. A last test maps version numbers
// to screen systems.
std::string Contents(const std::wstring& path) {
    std::ifstream in(std::filesystem::path(path), std::ios::binary);
    if (!in)
        return "<absent>";
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class StartupScreens : public testing::Test {
protected:
    // The registry roots are redirected before anything else, because tests write to them and one
    // deletes whole trees. Screens of both the 9x and the NT 4 family are planted side by side, so
    // a test for one system can also see that the files of another were left alone.
    void SetUp() override {
        registry_.Redirect(HKEY_USERS);
        registry_.Redirect(HKEY_LOCAL_MACHINE);
        registry_.Redirect(HKEY_CURRENT_USER);
        // Kept without a backslash at the end; File adds it, and the commit receives the path in
        // this form.
        windows_ = folder_ / L"Windows";
        folder_.WriteFile(L"Windows\\LogoS.Sys", "safe as found");
        folder_.WriteFile(L"Windows\\Logow.Sys", "shut down as found");
        folder_.WriteFile(L"Windows\\WinNT256.Bmp", "nt screen as found");
        folder_.WriteFile(L"first.bmp", "first picture");
        folder_.WriteFile(L"second.bmp", "second picture");
    }
    std::wstring File(const std::wstring& name) const { return windows_ + L"\\" + name; }
    // The start-up screen of Windows 95, 98 and Me lives in the root of the Windows drive,
    // its backup beside it.
    std::wstring RootLogo() const { return windows_.substr(0, 3) + L"Logo.Sys"; }
    // Takes "C:\" from a path such as "C:\x\Windows", so the folder must lie on a drive letter.
    // The result is outside folder_ and is not removed with it.
    std::wstring RootLogoBackup() const { return windows_.substr(0, 3) + L"Logo.Bak"; }

    lvtest::ScratchFolder folder_;
    lvtest::ScratchRegistry registry_;
    std::wstring windows_;
};

TEST_F(StartupScreens, Windows98KeepsTheFirstBackupAndRestoresFromIt) {
    lvtest::MachineLock rootInUse(lvtest::kDriveRootLock);
    const std::wstring rootLogo = RootLogo();
    // This test plants no logo of its own and works with whatever the root holds, so the expected
    // end state may be a text or "<absent>".
    const std::string rootLogoBefore = Contents(rootLogo);
    StartupScreenChoice choice;
    choice.shutDown = folder_ / L"first.bmp";
    choice.safe = folder_ / L"second.bmp";
    choice.startUp = folder_ / L"first.bmp";
    // The choice maps to files as the checks below show: shutDown goes to Logow.Sys, safe to
    // LogoS.Sys and startUp to Logo.Sys in the root.
    CommitStartupScreens(ScreenSystem::Windows9x, windows_, choice);
    EXPECT_EQ(Contents(File(L"Logow.Bak")), "shut down as found");
    EXPECT_EQ(Contents(File(L"Logow.Sys")), "first picture");
    EXPECT_EQ(Contents(File(L"LogoS.Bak")), "safe as found");
    EXPECT_EQ(Contents(File(L"LogoS.Sys")), "second picture");
    EXPECT_EQ(Contents(rootLogo), "first picture");

    // A second commit replaces the screen but never the backup.
    choice.shutDown = folder_ / L"second.bmp";
    // The other two fields still name the pictures of the first commit, so this commit also
    // rewrites screens that are already replaced.
    CommitStartupScreens(ScreenSystem::Windows9x, windows_, choice);
    EXPECT_EQ(Contents(File(L"Logow.Sys")), "second picture");
    EXPECT_EQ(Contents(File(L"Logow.Bak")), "shut down as found");

    // Restoring brings back the screens found the first time, the start-up one as it was
    // found.
    choice.restoreScreens = true;
    // The fields still name pictures while the restore flag is set; the backups are expected to
    // win over them.
    CommitStartupScreens(ScreenSystem::Windows9x, windows_, choice);
    EXPECT_EQ(Contents(File(L"Logow.Sys")), "shut down as found");
    EXPECT_EQ(Contents(File(L"LogoS.Sys")), "safe as found");
    EXPECT_EQ(Contents(rootLogo), rootLogoBefore);
    // The backup in the root would outlive the scratch folder and be taken for the first one by a
    // later test.
    DeleteFileW(RootLogoBackup().c_str());
}

TEST_F(StartupScreens, Windows98KeepsTheStartUpScreenFoundAndPutsItBack) {
    lvtest::MachineLock rootInUse(lvtest::kDriveRootLock);
    const std::wstring rootLogo = RootLogo();
    const std::wstring backup = RootLogoBackup();
    const std::string rootLogoBefore = Contents(rootLogo);
    // Both files in the root are noted, since every case below deletes them and the end of the
    // test has to put both back.
    const std::string backupBefore = Contents(backup);
    // In these texts "<absent>" means that there is no file, while "" means a file that exists and
    // is empty. The second case depends on that difference.
    struct Case {
        const char* name;
        std::string found;  // "<absent>": none
        bool replaced;      // the program changes it before restoring
        std::string backup; // the backup after the first commit
        std::string restored;
    };
    // In the second case nothing is found, so the first commit leaves an empty backup as a sign
    // that there was no screen. The second commit keeps that sign, and restoring then removes
    // "second picture" instead of copying an empty file over it. In the third case no commit comes
    // before the restore, so there is no backup at all.
    const Case cases[] = {
        {"a screen of the user's in place", "the user's own logo", true, "the user's own logo",
         "the user's own logo"},
        {"none in place: the program's goes again", "<absent>", true, "", "<absent>"},
        {"never replaced: restoring leaves it", "the user's own logo", false, "<absent>",
         "the user's own logo"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts with neither file in the root; a backup left by the case before would
        // be kept as the first one and spoil the result.
        DeleteFileW(rootLogo.c_str());
        DeleteFileW(backup.c_str());
        if (c.found != "<absent>")
            std::ofstream(std::filesystem::path(rootLogo), std::ios::binary) << c.found;
        StartupScreenChoice choice;
        if (c.replaced) {
            choice.startUp = folder_ / L"first.bmp";
            CommitStartupScreens(ScreenSystem::Windows9x, windows_, choice);
            EXPECT_EQ(Contents(rootLogo), "first picture");
            // A later commit keeps the screen first found, not the program's own.
            choice.startUp = folder_ / L"second.bmp";
            CommitStartupScreens(ScreenSystem::Windows9x, windows_, choice);
            EXPECT_EQ(Contents(rootLogo), "second picture");
        }
        EXPECT_EQ(Contents(backup), c.backup);
        // With the field empty, restoring cannot take a picture from it, so the result comes from
        // the backup or from the screen in place.
        choice.startUp.clear();
        choice.restoreScreens = true;
        CommitStartupScreens(ScreenSystem::Windows9x, windows_, choice);
        EXPECT_EQ(Contents(rootLogo), c.restored);
    }
    // First the leftovers of the last case go, then whatever was there before the test is written
    // back, if there was anything.
    DeleteFileW(rootLogo.c_str());
    DeleteFileW(backup.c_str());
    if (rootLogoBefore != "<absent>")
        std::ofstream(std::filesystem::path(rootLogo), std::ios::binary) << rootLogoBefore;
    if (backupBefore != "<absent>")
        std::ofstream(std::filesystem::path(backup), std::ios::binary) << backupBefore;
}

TEST_F(StartupScreens, Windows98FieldsNamingNothingLeaveTheScreens) {
    StartupScreenChoice choice;
    choice.shutDown = folder_ / L"missing.bmp";
    choice.safe = L"";
    // One field names a file that does not exist and the other is empty: two different ways of
    // giving nothing to copy, with the same result expected.
    CommitStartupScreens(ScreenSystem::Windows9x, windows_, choice);
    EXPECT_EQ(Contents(File(L"Logow.Sys")), "shut down as found");
    EXPECT_EQ(Contents(File(L"LogoS.Sys")), "safe as found");
    // The backups are made all the same, from the screens in force.
    EXPECT_EQ(Contents(File(L"Logow.Bak")), "shut down as found");

    // Restoring without a backup falls back to the field's file.
    DeleteFileW(File(L"LogoS.Bak").c_str());
    // With both the backup and the screen gone, the field's file is the one source left, so "first
    // picture" can have come from nowhere else.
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
    // Backup and screen are spelled with different case, "WinNt256" and "WinNT256"; Windows treats
    // the two as the same base name.
    EXPECT_EQ(Contents(File(L"WinNt256.Bak")), "nt screen as found");
    EXPECT_EQ(Contents(File(L"WinNT256.Bmp")), "first picture");
    choice.startUp = folder_ / L"second.bmp";
    CommitStartupScreens(ScreenSystem::NT4, windows_, choice);
    EXPECT_EQ(Contents(File(L"WinNT256.Bmp")), "second picture");
    EXPECT_EQ(Contents(File(L"WinNt256.Bak")), "nt screen as found");
    // The field as the load fills it names the screen itself: a commit leaves it whole.
    choice.startUp = windows_ + L"\\winNt256.Bmp";
    // Source and target are the same file here, differing only in case. The content must survive,
    // and it must not be mistaken for a request to restore.
    CommitStartupScreens(ScreenSystem::NT4, windows_, choice);
    EXPECT_EQ(Contents(File(L"WinNT256.Bmp")), "second picture");
    // Emptied, it asks for the screen found the first time.
    choice.startUp.clear();
    // On NT 4 the empty field itself asks for the restore, without the flag the 9x tests set. The
    // backup stays in place afterwards, as the last check shows.
    CommitStartupScreens(ScreenSystem::NT4, windows_, choice);
    EXPECT_EQ(Contents(File(L"WinNT256.Bmp")), "nt screen as found");
    EXPECT_EQ(Contents(File(L"WinNt256.Bak")), "nt screen as found");
}

TEST_F(StartupScreens, UnknownWindowsDirectoryWritesNoScreenFile) {
    StartupScreenChoice choice;
    choice.startUp = folder_ / L"first.bmp";
    choice.shutDown = folder_ / L"first.bmp";
    // The current directory belongs to the whole process, so it is noted here to be set back after
    // the two commits.
    const std::wstring current = [] {
        wchar_t path[MAX_PATH] = {};
        GetCurrentDirectoryW(MAX_PATH, path);
        return std::wstring(path);
    }();
    // If the commit built bare file names from the empty directory, they would land in the current
    // directory. Making that the scratch folder puts such files where the loop below looks for
    // them.
    SetCurrentDirectoryW(folder_.Path().c_str());
    CommitStartupScreens(ScreenSystem::Windows9x, L"", choice);
    CommitStartupScreens(ScreenSystem::NT4, L"", choice);
    // Set back before the folder is removed: Windows does not delete a directory that is a
    // process's current one.
    SetCurrentDirectoryW(current.c_str());
    for (const wchar_t* name : {L"Logow.Sys", L"Logow.Bak", L"WinNT256.Bmp", L"WinNt256.Bak"})
        EXPECT_EQ(Contents(folder_ / name), "<absent>") << testing::PrintToString(std::wstring(name));
}

TEST_F(StartupScreens, Windows2000WritesTheLogonWallpaperOnlyForAFileOrNone) {
    const std::wstring desktop = L".default\\Control Panel\\Desktop";
    // This text is no path the commit could have written, so finding it again proves that the
    // value was left alone.
    lvtest::SetRegString(HKEY_USERS, desktop, L"WallPaper", L"as found");
    struct Case {
        const char* name;
        std::wstring field;
        std::wstring expected;
    };
    // The cases share one value that is not reset between them, so the order matters. The missing
    // file comes first, while "as found" is still there; the emptied field comes last and must
    // turn the path of first.bmp into "".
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

TEST_F(StartupScreens, BrowserLogosAreWrittenOnlyWhereTheBrowserIsInTheUsersOwnKey) {
    // Each case pairs the key the system should write with the one it should leave alone, so a
    // mix-up of the two roots fails on both sides.
    struct Case {
        const char* name;
        ScreenSystem system;
        HKEY root; // the user's key: HKEY_USERS ".default" only on 95, 98 and Me
        const wchar_t* key;
        HKEY other; // the key of the other family, never written
        const wchar_t* otherKey;
    };
    const Case cases[] = {
        {"98", ScreenSystem::Windows9x, HKEY_USERS, lv::kDefaultUserBrowserKey, HKEY_CURRENT_USER,
         lv::kUserBrowserKey},
        {"NT 4", ScreenSystem::NT4, HKEY_CURRENT_USER, lv::kUserBrowserKey, HKEY_USERS,
         lv::kDefaultUserBrowserKey},
        {"XP", ScreenSystem::Win2000XP, HKEY_CURRENT_USER, lv::kUserBrowserKey, HKEY_USERS,
         lv::kDefaultUserBrowserKey},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Deleting these trees relies on the redirection done in SetUp; without it the user's real
        // settings would go. It clears what the previous case left, so that the browser's key is
        // missing at the first commit.
        RegDeleteTreeW(HKEY_USERS, L".default");
        RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\Microsoft");
        const std::wstring toolbar = std::wstring(c.key) + L"\\Toolbar";
        StartupScreenChoice choice;
        choice.explorerLogo = L"C:\\logos\\ie.bmp";
        choice.mailLogo = L"C:\\logos\\oe.bmp";
        CommitStartupScreens(c.system, windows_, choice);
        // The first commit runs with no browser key present, and both logo fields are filled, so a
        // commit that made the key itself would be caught here.
        EXPECT_FALSE(lvtest::RegKeyExists(c.root, c.key)) << "the browser's key is never created";

        // An empty default value is enough to make the key exist. The Toolbar key below it is not
        // made, so the next commit has to create that part itself.
        lvtest::SetRegString(c.root, c.key, L"", L"");
        // Planted with a text of its own, so the check after the commit can tell an untouched
        // value from one overwritten with the same logos.
        lvtest::SetRegString(c.other, std::wstring(c.otherKey) + L"\\Toolbar", L"brandbitmap",
                             L"the other's");
        CommitStartupScreens(c.system, windows_, choice);
        EXPECT_EQ(lvtest::GetRegString(c.root, toolbar, L"brandbitmap"), L"C:\\logos\\ie.bmp");
        EXPECT_EQ(lvtest::GetRegString(c.root, toolbar, L"smbrandbitmap"), L"C:\\logos\\oe.bmp");
        EXPECT_EQ(lvtest::GetRegString(c.other, std::wstring(c.otherKey) + L"\\Toolbar", L"brandbitmap"),
                  L"the other's");

        // Emptied fields are written empty; the pictures named are never tested.
        choice.explorerLogo = L"";
        choice.mailLogo = L"C:\\nowhere.bmp";
        // The two fields differ on purpose: one is empty and the other names a file outside the
        // planted ones, and both texts are expected in the registry just as given.
        CommitStartupScreens(c.system, windows_, choice);
        EXPECT_EQ(lvtest::GetRegString(c.root, toolbar, L"brandbitmap"), L"");
        EXPECT_EQ(lvtest::GetRegString(c.root, toolbar, L"smbrandbitmap"), L"C:\\nowhere.bmp");

        // "Restore the default Internet Explorer Logo" empties both, whatever the fields hold.
        choice.explorerLogo = L"C:\\logos\\ie.bmp";
        // The Explorer field is filled again and the mail field still holds a path, so two empty
        // values can come only from the flag.
        choice.restoreLogos = true;
        CommitStartupScreens(c.system, windows_, choice);
        EXPECT_EQ(lvtest::GetRegString(c.root, toolbar, L"brandbitmap"), L"");
        EXPECT_EQ(lvtest::GetRegString(c.root, toolbar, L"smbrandbitmap"), L"");
    }
}

TEST_F(StartupScreens, TheUsersOwnLogosNeedNoAdministrator) {
    // The rights are a function asked with a root and a key path. This one grants
    // HKEY_CURRENT_USER and refuses the other roots, which imitates a user without administrator
    // rights on any machine.
    const lv::WriteRights machineRefused{
        [](HKEY root, const std::wstring&) { return root == HKEY_CURRENT_USER; }};
    // Both browser keys are made, so the different answers for XP and 9x below come from the
    // rights and not from a missing key.
    lvtest::SetRegString(HKEY_CURRENT_USER, lv::kUserBrowserKey, L"", L"");
    lvtest::SetRegString(HKEY_USERS, lv::kDefaultUserBrowserKey, L"", L"");
    StartupScreenChoice choice;
    choice.explorerLogo = L"C:\\logos\\ie.bmp";
    // Takes the screens out of the question, leaving the logos as the one thing that could need an
    // administrator.
    choice.screensChanged = false;
    EXPECT_EQ(lv::StartupItemsNeedingAdministrator(ScreenSystem::Win2000XP, windows_, choice, machineRefused),
              std::vector<std::wstring>{});
    // The same refusing rights go into the commit, so the logo must be written without help from
    // any other root.
    CommitStartupScreens(ScreenSystem::Win2000XP, windows_, choice, machineRefused);
    EXPECT_EQ(lvtest::GetRegString(HKEY_CURRENT_USER, std::wstring(lv::kUserBrowserKey) + L"\\Toolbar",
                                   L"brandbitmap"),
              L"C:\\logos\\ie.bmp");
    // Where ".default" is the user's key its rights are asked.
    EXPECT_EQ(lv::StartupItemsNeedingAdministrator(ScreenSystem::Windows9x, windows_, choice, machineRefused),
              std::vector<std::wstring>{L"Explorer logos"});
}

// The policy value of Windows 7's logon background; -1 when absent.
long LogonBackgroundPolicy() {
    DWORD value = 0;
    DWORD size = sizeof value;
    // The type flag makes the call fail for a value that is not a DWORD, so such a value also
    // reads as -1. The values used in these tests, 0 and 1, stay distinct from it.
    if (RegGetValueW(HKEY_LOCAL_MACHINE, lv::kLogonBackgroundKey, lv::kLogonBackgroundValue, RRF_RT_REG_DWORD,
                     nullptr, &value, &size) != ERROR_SUCCESS)
        return -1;
    return static_cast<long>(value);
}

TEST_F(StartupScreens, Windows7SetsTheLogonBackgroundToAJpegItShows) {
    // The space after \xE0 is needed: a hex escape takes in every hex digit that follows, and the
    // "a" would become part of it.
    const std::string jpeg = "\xFF\xD8\xFF\xE0 a small picture";
    folder_.WriteFile(L"small.jpg", jpeg);
    // Four leading bytes plus as many letters as the limit allows make the file exactly four bytes
    // too large, so its size and not its format is what rules it out.
    folder_.WriteFile(L"large.jpg", "\xFF\xD8\xFF\xE0" + std::string(lv::kLogonBackgroundMaxBytes, 'x'));
    const std::wstring background = windows_ + L"\\System32\\oobe\\info\\backgrounds\\backgroundDefault.jpg";
    struct Case {
        const char* name;
        std::wstring field;
        std::string picture; // of the background afterwards
        long policy;
    };
    // The cases build on each other and nothing is reset between them. The first three must leave
    // no picture and no policy, the fourth puts the small JPEG in force, and the fifth names that
    // very file as its own source. The last then starts with a picture in place and must remove
    // it. Its policy is 0 and not -1, because the value is written rather than deleted.
    const Case cases[] = {
        {"a bitmap the logon screen would not show", folder_ / L"first.bmp", "<absent>", -1},
        {"a JPEG over 256 KB, which it ignores", folder_ / L"large.jpg", "<absent>", -1},
        {"a missing file", folder_ / L"missing.jpg", "<absent>", -1},
        {"a small JPEG", folder_ / L"small.jpg", jpeg, 1},
        {"the picture in force, as the load shows it", background, jpeg, 1},
        {"emptied: the system's own background, none of the program's left", L"", "<absent>", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartupScreenChoice choice;
        choice.startUp = c.field;
        CommitStartupScreens(ScreenSystem::Windows7, windows_, choice);
        EXPECT_EQ(Contents(background), c.picture);
        EXPECT_EQ(LogonBackgroundPolicy(), c.policy);
        // The lookup gives the path only while the policy is 1; with 0 or no value it gives an
        // empty text.
        EXPECT_EQ(lv::LogonBackgroundInForce(windows_), c.policy == 1 ? background : L"");
    }
}

TEST_F(StartupScreens, Windows7KeepsTheBackgroundFoundAndPutsItBackWhenTheFieldIsEmptied) {
    const std::string jpeg = "\xFF\xD8\xFF\xE0 a small picture";
    const std::string oem = "\xFF\xD8\xFF\xE0 the maker's picture";
    folder_.WriteFile(L"small.jpg", jpeg);
    // The content has " too" added, so the second replacement can be told from the first.
    folder_.WriteFile(L"other.jpg", jpeg + " too");
    folder_.WriteFile(L"Windows\\System32\\oobe\\info\\backgrounds\\backgroundDefault.jpg", oem);
    // Picture and policy together make the maker's background one that is in force before the
    // first commit.
    lvtest::SetRegDWord(HKEY_LOCAL_MACHINE, lv::kLogonBackgroundKey, lv::kLogonBackgroundValue, 1);
    const std::wstring folder = windows_ + L"\\System32\\oobe\\info\\backgrounds\\";
    struct Step {
        const char* name;
        std::wstring field;
        std::string picture;
        std::string backup;
    };
    // The steps run on the same files. The background goes from the maker's picture to small.jpg,
    // then to other.jpg, and back to the maker's. The backup is the maker's picture throughout:
    // taken at the first step, not replaced at the second and not used up at the third.
    const Step steps[] = {
        {"the maker's picture replaced: a copy kept beside it", folder_ / L"small.jpg", jpeg, oem},
        {"replaced again: the first found stays kept", folder_ / L"other.jpg", jpeg + " too", oem},
        {"emptied: the maker's picture back", L"", oem, oem},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        StartupScreenChoice choice;
        choice.startUp = step.field;
        CommitStartupScreens(ScreenSystem::Windows7, windows_, choice);
        EXPECT_EQ(Contents(folder + L"backgroundDefault.jpg"), step.picture);
        EXPECT_EQ(Contents(folder + L"backgroundDefault.Bak"), step.backup);
    }
    EXPECT_EQ(LogonBackgroundPolicy(), 0) << "an emptied field turns the policy off";
}

TEST_F(StartupScreens, AfterXpNothingIsWrittenWhereTheVersionDoesNotRead) {
    // Both browser keys are made so that a missing logo value means the system was passed over.
    // Without the keys the commit would write no logos on any version, and the check would prove
    // nothing.
    lvtest::SetRegString(HKEY_USERS, lv::kDefaultUserBrowserKey, L"", L"");
    lvtest::SetRegString(HKEY_CURRENT_USER, lv::kUserBrowserKey, L"", L"");
    const std::wstring desktop = lv::kLogonDesktopKey;
    // On Windows 7 the start-up picture given below is no JPEG, and None has no start-up screen at
    // all, so neither may leave a trace of it.
    for (ScreenSystem system : {ScreenSystem::Windows7, ScreenSystem::None}) {
        SCOPED_TRACE(static_cast<int>(system));
        StartupScreenChoice choice;
        choice.startUp = folder_ / L"first.bmp";
        choice.shutDown = folder_ / L"first.bmp";
        choice.explorerLogo = L"C:\\logos\\ie.bmp";
        CommitStartupScreens(system, windows_, choice);
        EXPECT_EQ(lvtest::GetRegString(HKEY_USERS, desktop, L"WallPaper"), L"<absent>");
        for (const auto& [root, key] : {std::pair{HKEY_USERS, lv::kDefaultUserBrowserKey},
                                        std::pair{HKEY_CURRENT_USER, lv::kUserBrowserKey}})
            EXPECT_EQ(lvtest::GetRegString(root, std::wstring(key) + L"\\Toolbar", L"brandbitmap"),
                      L"<absent>");
        EXPECT_EQ(Contents(File(L"Logow.Sys")), "shut down as found");
        EXPECT_EQ(Contents(File(L"WinNT256.Bmp")), "nt screen as found");
    }
    // An empty start-up field makes Windows 7 write its policy as 0, as the tests above show. The
    // same empty choice for None must leave the value absent.
    StartupScreenChoice emptied;
    CommitStartupScreens(ScreenSystem::None, windows_, emptied);
    EXPECT_EQ(LogonBackgroundPolicy(), -1) << "Windows 7's policy is for Windows 7 only";
}

TEST(StartupScreenSystem, EachVersionHasItsOwnScreens) {
    struct Case {
        const char* name;
        // The numbers are platform, major, minor and build. The platform is needed because 98 and
        // NT 4 are both major version 4: 1 stands for the 9x family and 2 for NT.
        lv::WindowsVersionReport report;
        // The same Windows 7 numbers appear twice and differ only in this flag. By default Windows
        // sends a 32-bit program's System32 paths on 64-bit Windows to another folder, and the
        // logon background lies below System32.
        bool underWow64;
        ScreenSystem expected;
    };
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
        // Two functions are tested as a chain: the report becomes version flags, and the flags
        // with the WOW64 answer choose the system. Vista, 7 and 8.1 share major version 6, so the
        // minor number has to decide among them.
        EXPECT_EQ(lv::ScreenSystemOf(lv::DecideVersionFlags(c.report), c.underWow64), c.expected);
    }
}

} // namespace
