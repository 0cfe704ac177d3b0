// "Repair Icon Cache" and "Rebuild Icon Cache" with a recording companion, scripted
// dialogs and a recorder in place of the Windows restart (which a test must never make).
#include "EditingFixture.h"

#include "base/FileSystem.h"
#include "base/Handles.h"
#include "editing/IconCacheRepair.h"
#include "support/ScriptedSystemRequests.h"
#include "support/ScriptedUserInterface.h"

#include <stdexcept>

namespace {

using namespace lv;
using lvtest::EditingTest;
using lvtest::GetRegString;
using lvtest::ScriptedUserInterface;
using lvtest::SetRegString;

constexpr wchar_t kShellIcons[] = L"software\\microsoft\\windows\\currentversion\\Explorer\\Shell Icons";
constexpr wchar_t kShellFolders[] = L"software\\microsoft\\windows\\currentversion\\Explorer\\Shell Folders";

// The whole vector is compared, so a missing, extra or reordered call fails the test. Positions
// are saved before the hook goes and restored only after it is set again; the reload and the Start
// button come last.
const std::vector<std::wstring> kRefreshAndReload = {L"SaveIconPos 11",    L"RemoveHookProc", L"SetHookProc",
                                                     L"RestoreIconPos 11", L"ReloadAniIcons", L"SetStartBtn"};

// The three flags are positional and 98 leaves them all false. The second is the one the 2000 and
// XP sets share, and the third sets XP apart. The newer versions below go through
// DecideVersionFlags, so those tests also cover how version numbers become flags.
constexpr WindowsVersionFlags kWin98{};
constexpr WindowsVersionFlags kWin2000{false, true, false};
constexpr WindowsVersionFlags kWinXP{false, true, true};
const WindowsVersionFlags kWin7 = DecideVersionFlags({VER_PLATFORM_WIN32_NT, 6, 1, 7601});
const WindowsVersionFlags kWin10 = DecideVersionFlags({VER_PLATFORM_WIN32_NT, 10, 0, 19045});

// GoogleTest builds a new fixture for each test, so pending changes, queued answers and recorded
// calls don't carry over from one test to the next. Within a test they do add up, which matters
// where a loop runs the command several times.
class IconCacheTest : public EditingTest {
protected:
    // The base constructor has already redirected the registry roots when this body runs, so the
    // marker lands in the scratch copy of the local machine root. Without the marker the key would
    // be missing and the commit would have nowhere to write.
    IconCacheTest() {
        // The Explorer key exists on every Windows; the commit never creates it.
        SetRegString(HKEY_LOCAL_MACHINE, kShellIcons, L"marker", L"1");
    }
    // A changed Start Bar entry, held until the commit (its "Shell Icons" number is 19).
    void ChangeStartBarEntry() {
        // File and index come back joined by a comma: C:\new.ico with index 2 is expected in the
        // registry as "C:\new.ico,2".
        IconRec& entry = Add(StartBarPage, L"C:\\new.ico", 2);
        // The change is marked twice, on the entry and on its page. Tests read the page flag
        // afterwards to tell a finished commit (cleared) from a skipped one (still set).
        entry.Modified = true;
        flags_.SetPageChanged(StartBarPage, true);
    }
    // Gives "<absent>" when the value does not exist, which is how the tests tell that no commit
    // took place.
    std::wstring Written() const { return GetRegString(HKEY_LOCAL_MACHINE, kShellIcons, L"19"); }
    IconCacheCommand Command(bool webPage = false) { return {*session_, ui_, webPage, {}}; }

    ScriptedUserInterface ui_;
    lvtest::ScriptedSystemRequests system_;
};

TEST_F(IconCacheTest, RepairWithNothingPendingStillRefreshesAndReloads) {
    IconCacheCommand command = Command();
    RepairIconCache(command, 0);
    // The catalogue is empty here, so the calls come from the repair itself and not from a commit.
    EXPECT_EQ(companion_.calls, kRefreshAndReload);
    EXPECT_TRUE(ui_.Requests().empty());
}

TEST_F(IconCacheTest, RepairCommitsWithoutARefreshOfItsOwn) {
    ChangeStartBarEntry();
    IconCacheCommand command = Command();
    RepairIconCache(command, 0);
    EXPECT_EQ(Written(), L"C:\\new.ico,2");
    EXPECT_FALSE(flags_.PageChanged(StartBarPage));
    // One refresh only: the commit's own would remove the hook a second time.
    EXPECT_EQ(companion_.calls, kRefreshAndReload);
}

TEST_F(IconCacheTest, RepairWithTheDesktopAsAWebPageWritesNothingButStillRefreshes) {
    ChangeStartBarEntry();
    IconCacheCommand command = Command(true);
    RepairIconCache(command, 0);
    EXPECT_EQ(Written(), L"<absent>");
    // The page flag stays set, so the change is still pending and not lost: the single alert
    // stands in for the commit, not for the refresh.
    EXPECT_TRUE(flags_.PageChanged(StartBarPage));
    EXPECT_EQ(ui_.RequestsOf(ScriptedUserInterface::Kind::Alert).size(), 1u);
    EXPECT_EQ(companion_.calls, kRefreshAndReload);
}

TEST_F(IconCacheTest, RepairSetsTheStartButtonEvenWhenAStepFails) {
    // The override throws before recording anything, so a reload never shows up in the calls. A
    // SetStartBtn at the end of the list must therefore have been made after the exception was
    // thrown.
    struct FailingReload : lvtest::RecordingCompanion {
        void ReloadAniIcons() override { throw std::runtime_error("the library failed"); }
    } companion;
    // The fixture's own session is tied to companion_, so a second one is built around the failing
    // companion. It shares the fixture's catalogue and page flags.
    EditingSession session{*catalogue_, flags_,         companion, lvtest::kSettingsKey,
                           iconDir_,    folder_.Path(), {},        WriteRights{}};
    IconCacheCommand command{session, ui_, false, {}};
    EXPECT_THROW(RepairIconCache(command, 0), std::runtime_error);
    // Calling back() on an empty vector is undefined, so the test has to stop here if nothing was
    // recorded.
    ASSERT_FALSE(companion.calls.empty());
    EXPECT_EQ(companion.calls.back(), L"SetStartBtn");
}

TEST_F(IconCacheTest, RebuildAnsweredNoCommitsNothing) {
    ChangeStartBarEntry();
    folder_.WriteFile(L"ShellIconCache", "cache");
    IconCacheCommand command = Command();
    // The second answer is the refusal and the first is the consent. The answer is queued
    // beforehand because the command asks its question during the call.
    ui_.QueueAnswer(kAnswerSecond);
    EXPECT_FALSE(RebuildIconCache(command, system_, kWin98, {folder_.Path(), L""}));

    auto questions = ui_.RequestsOf(ScriptedUserInterface::Kind::Question);
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_EQ(questions[0].caption, L"");
    EXPECT_EQ(
        questions[0].message,
        L"If your system is displaying corrupted, damaged,\ror missing icons then you may wish Lumivista "
        L"to\rremove your system Icon cache file. Windows will\rneed to be restarted, Do you wish to "
        L"Continue?");
    // Counts requests of every kind, so an alert shown after the refusal would fail here even
    // though the question count above is right.
    EXPECT_EQ(ui_.Requests().size(), 1u);
    EXPECT_EQ(Written(), L"<absent>");
    EXPECT_TRUE(flags_.PageChanged(StartBarPage));
    EXPECT_TRUE(companion_.calls.empty());
    EXPECT_TRUE(system_.restarts.empty());
    // GetFileAttributesW returns INVALID_FILE_ATTRIBUTES for a path that doesn't exist, so "not
    // equal" means the cache file is still there.
    EXPECT_NE(GetFileAttributesW((folder_ / L"ShellIconCache").c_str()), INVALID_FILE_ATTRIBUTES);
}

TEST_F(IconCacheTest, RebuildOnXpCommitsDeletesTheProfilesCacheAndRestarts) {
    ChangeStartBarEntry();
    // The documents folder's parent is the profile.
    SetRegString(HKEY_CURRENT_USER, kShellFolders, L"Personal", folder_ / L"profile\\My Documents");
    // With Personal at profile\My Documents, the parent is profile, and the cache is looked for
    // below it in local settings\application data. The ShellIconCache in the folder passed as the
    // Windows directory is a decoy that must survive.
    folder_.WriteFile(L"profile\\local settings\\application data\\IconCache.db", "cache");
    folder_.WriteFile(L"ShellIconCache", "not this one");
    IconCacheCommand command = Command();
    ui_.QueueAnswer(kAnswerFirst);
    EXPECT_TRUE(RebuildIconCache(command, system_, kWinXP, {folder_.Path(), L""}));

    EXPECT_EQ(Written(), L"C:\\new.ico,2");
    auto alerts = ui_.RequestsOf(ScriptedUserInterface::Kind::Alert);
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].caption, L"");
    EXPECT_EQ(alerts[0].message, L"Please save and close all applications. Windows will now be rebooted.");
    EXPECT_EQ(
        GetFileAttributesW((folder_ / L"profile\\local settings\\application data\\IconCache.db").c_str()),
        INVALID_FILE_ATTRIBUTES);
    EXPECT_NE(GetFileAttributesW((folder_ / L"ShellIconCache").c_str()), INVALID_FILE_ATTRIBUTES);
    // No refresh of the commit's own; the hook goes before Windows is asked to restart.
    EXPECT_EQ(companion_.calls, std::vector<std::wstring>{L"RemoveHookProc"});
    ASSERT_EQ(system_.restarts.size(), 1u);
    EXPECT_EQ(system_.restarts[0].flags, 7u);
    EXPECT_EQ(system_.restarts[0].reason, 0u);
}

TEST_F(IconCacheTest, RebuildElsewhereDeletesTheWindowsDirectorysCache) {
    for (const WindowsVersionFlags& version : {kWin98, kWin2000}) {
        SCOPED_TRACE(version.isWin2000XP ? "2000" : "98");
        // Written again on each pass, because the pass before deleted it.
        folder_.WriteFile(L"ShellIconCache", "cache");
        IconCacheCommand command = Command();
        ui_.QueueAnswer(kAnswerFirst);
        system_.acceptRestart = false; // Windows refuses: the program keeps running
        // The refused restart makes the result false, yet the cache file is already gone by then:
        // the deletion is not undone.
        EXPECT_FALSE(RebuildIconCache(command, system_, version, {folder_.Path(), L""}));
        EXPECT_EQ(GetFileAttributesW((folder_ / L"ShellIconCache").c_str()), INVALID_FILE_ATTRIBUTES);
    }
    // A cache file already gone is passed over.
    IconCacheCommand command = Command();
    ui_.QueueAnswer(kAnswerFirst);
    RebuildIconCache(command, system_, kWin98, {folder_.Path(), L""});
    // Refused requests are recorded too: two from the loop and one from the run without a cache
    // file make three. The last one shows that a missing file doesn't stop the command before the
    // restart.
    EXPECT_EQ(system_.restarts.size(), 3u);
}

TEST_F(IconCacheTest, RebuildOnTenDeletesTheCacheFilesWhileTheShellIsStoppedAndKeepsRunning) {
    ChangeStartBarEntry();
    const std::wstring local = folder_ / L"local";
    // Three icon caches and one thumbnail cache. The thumbnail file sits in the same folder with a
    // similar name, so it shows that the deletion picks by name and doesn't empty the folder.
    for (const wchar_t* file : {L"IconCache.db", L"Microsoft\\Windows\\Explorer\\iconcache_32.db",
                                L"Microsoft\\Windows\\Explorer\\iconcache_idx.db",
                                L"Microsoft\\Windows\\Explorer\\thumbcache_32.db"})
        folder_.WriteFile(std::wstring(L"local\\") + file, "cache");
    folder_.WriteFile(L"ShellIconCache", "not this one");
    IconCacheCommand command = Command();
    ui_.QueueAnswer(kAnswerFirst);
    EXPECT_TRUE(RebuildIconCache(command, system_, kWin10, {folder_.Path(), local}));

    auto questions = ui_.RequestsOf(ScriptedUserInterface::Kind::Question);
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_EQ(
        questions[0].message,
        L"If your system is displaying corrupted, damaged,\ror missing icons then you may wish Lumivista "
        L"to\rremove your system Icon cache files. The Windows\rdesktop and taskbar will be restarted, Do "
        L"you wish to Continue?");
    EXPECT_TRUE(ui_.RequestsOf(ScriptedUserInterface::Kind::Alert).empty()) << "no reboot notice";
    EXPECT_EQ(Written(), L"C:\\new.ico,2");
    for (const wchar_t* gone : {L"IconCache.db", L"Microsoft\\Windows\\Explorer\\iconcache_32.db",
                                L"Microsoft\\Windows\\Explorer\\iconcache_idx.db"}) {
        SCOPED_TRACE(gone);
        EXPECT_FALSE(lv::PathExists(local + L"\\" + gone));
    }
    EXPECT_TRUE(lv::PathExists(local + L"\\Microsoft\\Windows\\Explorer\\thumbcache_32.db"));
    EXPECT_TRUE(lv::PathExists(folder_ / L"ShellIconCache"));
    EXPECT_TRUE(system_.restarts.empty()) << "Windows goes on";
    EXPECT_EQ(system_.shellRestarts, 1);
    // The system's own refresh first, then the shell's restart.
    EXPECT_EQ(system_.programs, std::vector<std::wstring>{L"ie4uinit.exe -show"});
    // The extra parentheses keep the preprocessor from splitting the macro's arguments at the
    // comma inside the braces.
    EXPECT_EQ(system_.order, (std::vector<std::wstring>{L"program", L"shell restart"}));
    // The hook leaves the old shell and is set in the new one.
    const std::vector<std::wstring> calls = {L"RemoveHookProc", L"SetHookProc", L"SetStartBtn"};
    EXPECT_EQ(companion_.calls, calls);
}

TEST_F(IconCacheTest, RebuildOnSevenAnsweredNoRestartsNothing) {
    ChangeStartBarEntry();
    folder_.WriteFile(L"local\\IconCache.db", "cache");
    IconCacheCommand command = Command();
    ui_.QueueAnswer(kAnswerSecond);
    EXPECT_FALSE(RebuildIconCache(command, system_, kWin7, {folder_.Path(), folder_ / L"local"}));
    EXPECT_EQ(Written(), L"<absent>");
    EXPECT_TRUE(lv::PathExists(folder_ / L"local\\IconCache.db"));
    // The refusal comes before every side effect: no commit, no deletion, no refresh program, no
    // shell restart and no hook call.
    EXPECT_EQ(system_.shellRestarts, 0);
    EXPECT_TRUE(system_.programs.empty());
    EXPECT_TRUE(companion_.calls.empty());
}

// A cache file still held after the shell's stop (a shell process that refused to close)
// cannot be removed: the user is told which, and the rest go.
TEST_F(IconCacheTest, RebuildNamesTheCacheFilesItCouldNotRemove) {
    const std::wstring local = folder_ / L"local";
    folder_.WriteFile(L"local\\IconCache.db", "cache");
    folder_.WriteFile(L"local\\Microsoft\\Windows\\Explorer\\iconcache_32.db", "cache");
    const std::wstring held = local + L"\\Microsoft\\Windows\\Explorer\\iconcache_32.db";
    // The handle shares reading but not deletion, so Windows refuses to delete the file while it
    // is open. It closes at the end of the test body, before the fixture's scratch folder is
    // destroyed.
    lv::UniqueFile holding(
        CreateFileW(held.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
    ASSERT_TRUE(holding);
    system_.acceptRestart = false;
    IconCacheCommand command = Command();
    ui_.QueueAnswer(kAnswerFirst);
    EXPECT_FALSE(RebuildIconCache(command, system_, kWin10, {folder_.Path(), local}));
    // IconCache.db is removed although the other file is held, so one failure doesn't end the
    // deletion.
    EXPECT_FALSE(lv::PathExists(local + L"\\IconCache.db"));
    auto alerts = ui_.RequestsOf(ScriptedUserInterface::Kind::Alert);
    ASSERT_EQ(alerts.size(), 1u);
    // The notice is followed by a carriage return and the full path of the held file; the file
    // that was deleted is not named.
    EXPECT_EQ(alerts[0].message, std::wstring(kCacheFilesKeptNotice) + L"\r" + held);
}

// Each version's own request to refresh the icons, with the switch it documents, before the
// cache files go; Vista has none. The files are deleted whatever the program answers.
TEST_F(IconCacheTest, RebuildOnNewerVersionsAsksTheSystemsOwnRefreshFirst) {
    struct Case {
        const char* name;
        WindowsVersionFlags version;
        std::vector<std::wstring> programs;
    };
    // Windows 10 and 11 both report version 10.0, so only the build number (19045 against 22631)
    // tells them apart. Both expect the same switch here.
    const Case cases[] = {
        {"Vista", DecideVersionFlags({VER_PLATFORM_WIN32_NT, 6, 0, 6002}), {}},
        {"7", kWin7, {L"ie4uinit.exe -ClearIconCache"}},
        {"8", DecideVersionFlags({VER_PLATFORM_WIN32_NT, 6, 2, 9200}), {L"ie4uinit.exe -ClearIconCache"}},
        {"8.1", DecideVersionFlags({VER_PLATFORM_WIN32_NT, 6, 3, 9600}), {L"ie4uinit.exe -ClearIconCache"}},
        {"10", kWin10, {L"ie4uinit.exe -show"}},
        {"11", DecideVersionFlags({VER_PLATFORM_WIN32_NT, 10, 0, 22631}), {L"ie4uinit.exe -show"}},
    };
    for (const Case& c : cases) {
        for (bool programSucceeds : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (programSucceeds ? "" : ", the program failing"));
            // A new recorder for each run, so programs and order hold that run alone. The
            // fixture's ui_ is shared by all twelve runs, which is why each queues its own answer.
            lvtest::ScriptedSystemRequests system;
            system.programSucceeds = programSucceeds;
            folder_.WriteFile(L"local\\IconCache.db", "cache");
            IconCacheCommand command = Command();
            ui_.QueueAnswer(kAnswerFirst);
            EXPECT_TRUE(RebuildIconCache(command, system, c.version, {folder_.Path(), folder_ / L"local"}));
            EXPECT_EQ(system.programs, c.programs);
            // Vista has no program, so its order is just the shell restart. For the others
            // "program" goes in front, and it is expected even when the program fails, since the
            // request is recorded either way.
            std::vector<std::wstring> order = {L"shell restart"};
            if (!c.programs.empty())
                order.insert(order.begin(), L"program");
            EXPECT_EQ(system.order, order);
            EXPECT_FALSE(lv::PathExists(folder_ / L"local\\IconCache.db"));
        }
    }
}

TEST(IconCacheFile, NewerVersionsFilesInTheLocalApplicationData) {
    lvtest::ScratchFolder folder;
    const std::wstring local = folder.Path();
    folder.WriteFile(L"Microsoft\\Windows\\Explorer\\iconcache_16.db", "x");
    // Differs from a real cache name by one trailing letter, so a match on the beginning of the
    // extension would wrongly list it.
    folder.WriteFile(L"Microsoft\\Windows\\Explorer\\iconcache_16.dbx", "not a cache");
    folder.WriteFile(L"Microsoft\\Windows\\Explorer\\thumbcache_16.db", "thumbnails");
    const std::wstring explorer = local + L"\\Microsoft\\Windows\\Explorer\\";
    // IconCache.db is expected although the test never creates it: that path is listed without
    // looking for the file, so whoever deletes from the list must accept a missing one. The
    // numbered files are listed from what is in the folder, and only from Windows 8 on; the Vista
    // and 7 case leaves iconcache_16.db out although it exists.
    struct Case {
        const char* name;
        NewerWindows newer;
        std::vector<std::wstring> expected;
    } cases[] = {
        {"XP", NewerWindows::None, {}},
        {"Vista, 7", NewerWindows::Vista7, {local + L"\\IconCache.db"}},
        {"8, 8.1", NewerWindows::Win8, {local + L"\\IconCache.db", explorer + L"iconcache_16.db"}},
        {"10", NewerWindows::Win10, {local + L"\\IconCache.db", explorer + L"iconcache_16.db"}},
        {"11", NewerWindows::Win11, {local + L"\\IconCache.db", explorer + L"iconcache_16.db"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(NewerIconCacheFiles(c.newer, local), c.expected);
    }
    // Without this rule an empty folder would give "\IconCache.db", a path at the root of the
    // current drive.
    EXPECT_TRUE(NewerIconCacheFiles(NewerWindows::Win10, L"").empty()) << "no folder, nothing to delete";
}

TEST(IconCacheFile, ChosenByWindowsVersion) {
    // An empty optional stands for a key that did not open and an empty string for a missing
    // documents folder. On XP both give an empty path, meaning there is no file to delete.
    struct Case {
        const char* name;
        WindowsVersionFlags version;
        std::optional<std::wstring> personal;
        const wchar_t* expected;
    };
    // The 2000 case passes a documents folder and still expects the Windows directory, so the
    // folder counts for XP only. A trailing backslash must not change the parent: "...\ann\My
    // Documents\" still leads to "...\ann". A drive root has no parent, so "D:\" is used itself,
    // without doubling the backslash.
    const Case cases[] = {
        {"98", kWin98, std::nullopt, L"C:\\WINDOWS\\ShellIconCache"},
        {"NT 4", {true, false, false}, std::nullopt, L"C:\\WINDOWS\\ShellIconCache"},
        {"2000", kWin2000, L"C:\\Documents and Settings\\ann\\My Documents", L"C:\\WINDOWS\\ShellIconCache"},
        {"XP", kWinXP, L"C:\\Documents and Settings\\ann\\My Documents",
         L"C:\\Documents and Settings\\ann\\local settings\\application data\\IconCache.db"},
        {"XP, documents folder with a backslash", kWinXP, L"C:\\Documents and Settings\\ann\\My Documents\\",
         L"C:\\Documents and Settings\\ann\\local settings\\application data\\IconCache.db"},
        {"XP, documents folder at a drive root", kWinXP, L"D:\\",
         L"D:\\local settings\\application data\\IconCache.db"},
        {"XP, the key does not open", kWinXP, std::nullopt, L""},
        {"XP, no documents folder", kWinXP, L"", L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(IconCacheFile(c.version, L"C:\\WINDOWS", c.personal), c.expected);
    }
}

} // namespace
