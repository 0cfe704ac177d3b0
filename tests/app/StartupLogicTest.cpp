// The decisions of the start-up and of the settings load and save, checked directly.
#include "app/HomeDirectory.h"
#include "app/SettingsRules.h"
#include "base/SettingsTable.h"
#include "app/StartOptions.h"
#include "base/FileSystem.h"
#include "support/ScratchFolder.h"
#include "support/ScratchRegistry.h"

#include <gtest/gtest.h>

namespace {

using lv::ParseStartOptions;

// Switches count wherever they stand, except /p, which is honoured only as the first argument with
// its number right after it. When another instance runs, /s and /x are dropped while /a, /r and
// the page still apply. A page that is missing, out of range or no number is left unset without
// disturbing the other switches.
TEST(StartOptions, SwitchesAreComparedWholeAndCaseSensitively) {
    struct Case {
        const char* name;
        std::vector<std::wstring> args;
        bool another;
        bool silent, exit, skipAni, skipSystem;
        // Optional because 0 is a valid page, as the "/P 0" row shows, and so cannot stand for
        // "none given".
        std::optional<int> page;
    };
    const Case cases[] = {
        {"none", {}, false, false, false, false, false, std::nullopt},
        {"lower case", {L"/s", L"/x", L"/a", L"/r"}, false, true, true, true, true, std::nullopt},
        {"upper case", {L"/S", L"/X", L"/A", L"/R"}, false, true, true, true, true, std::nullopt},
        {"anywhere", {L"foo", L"/x", L"bar", L"/s"}, false, true, true, false, false, std::nullopt},
        {"near misses",
         {L"-s", L"/x ", L"/xs", L"//s", L"/T", L"/t"},
         false,
         false,
         false,
         false,
         false,
         std::nullopt},
        {"another instance ignores /s and /x",
         {L"/s", L"/x", L"/a", L"/R"},
         true,
         false,
         false,
         true,
         true,
         std::nullopt},
        {"page", {L"/p", L"11"}, false, false, false, false, false, 11},
        {"page upper case", {L"/P", L"0"}, false, false, false, false, false, 0},
        {"page with another instance", {L"/p", L"3"}, true, false, false, false, false, 3},
        {"page only as first argument", {L"/s", L"/p", L"3"}, false, true, false, false, false, std::nullopt},
        {"page missing", {L"/p"}, false, false, false, false, false, std::nullopt},
        {"page out of range", {L"/p", L"15"}, false, false, false, false, false, std::nullopt},
        {"page not a number", {L"/p", L"x1"}, false, false, false, false, false, std::nullopt},
        {"page negative", {L"/p", L"-1"}, false, false, false, false, false, std::nullopt},
        {"page switch then /x", {L"/p", L"2", L"/x"}, false, false, true, false, false, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The second argument is passed in by the caller, so the parser does not look for another
        // instance itself and both situations can be tested.
        lv::StartOptions o = ParseStartOptions(c.args, c.another);
        EXPECT_EQ(o.silent, c.silent);
        EXPECT_EQ(o.exitAfterStart, c.exit);
        EXPECT_EQ(o.skipAnimations, c.skipAni);
        EXPECT_EQ(o.skipSystemIcons, c.skipSystem);
        EXPECT_EQ(o.startPagePosition, c.page);
    }
}

// Only the byte at index 4 differs in meaning between the longer arrays: 0x63 and 0x13 give true,
// 0x23 gives false. Five bytes are enough, as web13 shows. With four bytes there is no such byte,
// and the 0x63 at index 3 must not be taken for it; null with size 0 is false too.
TEST(SettingsRules, DesktopIsWebPageFromTheFifthByte) {
    const unsigned char web[] = {0, 0, 0, 0, 0x63, 0};
    const unsigned char web13[] = {0, 0, 0, 0, 0x13};
    const unsigned char plain[] = {0, 0, 0, 0, 0x23, 0};
    const unsigned char shortState[] = {0, 0, 0, 0x63};
    EXPECT_TRUE(lv::DesktopIsWebPageFrom(web, sizeof web));
    EXPECT_TRUE(lv::DesktopIsWebPageFrom(web13, sizeof web13));
    EXPECT_FALSE(lv::DesktopIsWebPageFrom(plain, sizeof plain));
    EXPECT_FALSE(lv::DesktopIsWebPageFrom(shortState, sizeof shortState));
    EXPECT_FALSE(lv::DesktopIsWebPageFrom(nullptr, 0));
}

// The quotes keep a path with blanks together as one argument. The switch has to stay outside them
// to arrive as an argument of its own, the /x that ParseStartOptions turns into exitAfterStart.
TEST(SettingsRules, AutostartCommandQuotesThePath) {
    EXPECT_EQ(lv::AutostartCommand(L"C:\\Program Files\\Lumivista\\lumivista.exe", false),
              L"\"C:\\Program Files\\Lumivista\\lumivista.exe\"");
    EXPECT_EQ(lv::AutostartCommand(L"C:\\Program Files\\Lumivista\\lumivista.exe", true),
              L"\"C:\\Program Files\\Lumivista\\lumivista.exe\" /x");
}

std::wstring StoredHomeDir(const lvtest::ScratchRegistry& scratch) {
    return lvtest::GetRegString(HKEY_CURRENT_USER, scratch.Path() + L"\\Lumivista", L"HomeDir");
}

TEST(HomeDirectory, FirstRunMakesTheApplicationDataFolder) {
    lvtest::ScratchRegistry scratch;
    lvtest::ScratchFolder appData;
    lvtest::ScratchFolder program;
    lv::TRegIniFile store(scratch.Path());
    const lv::HomeDirectoryChoice home = lv::DetermineHomeDirectory(store, appData.Path(), program.Path());
    EXPECT_EQ(home.path, appData.Path() + L"\\Oakhollow\\lumivista");
    EXPECT_TRUE(lv::IsDirectory(home.path));
    EXPECT_TRUE(home.notice.empty()) << "nothing to tell";
    EXPECT_EQ(StoredHomeDir(scratch), home.path);
}

TEST(HomeDirectory, TheApplicationDataFolderIsTakenOnceItExists) {
    lvtest::ScratchRegistry scratch;
    lvtest::ScratchFolder appData;
    lvtest::ScratchFolder program;
    appData.WriteFile(L"Oakhollow\\lumivista\\keep.txt");
    lv::TRegIniFile store(scratch.Path());
    const lv::HomeDirectoryChoice home = lv::DetermineHomeDirectory(store, appData.Path(), program.Path());
    EXPECT_EQ(home.path, appData.Path() + L"\\Oakhollow\\lumivista");
    EXPECT_TRUE(lv::IsFile(appData / L"Oakhollow\\lumivista\\keep.txt"));
    EXPECT_EQ(StoredHomeDir(scratch), home.path);
}

TEST(HomeDirectory, AStoredExistingFolderIsKeptAndNotWritten) {
    lvtest::ScratchRegistry scratch;
    lvtest::ScratchFolder appData;
    lvtest::ScratchFolder program;
    lvtest::ScratchFolder stored;
    lvtest::SetRegString(HKEY_CURRENT_USER, scratch.Path() + L"\\lumivista", L"HomeDir", stored.Path());
    lv::TRegIniFile store(scratch.Path());
    const lv::HomeDirectoryChoice home = lv::DetermineHomeDirectory(store, appData.Path(), program.Path());
    EXPECT_EQ(home.path, stored.Path());
    EXPECT_TRUE(home.notice.empty());
    EXPECT_FALSE(lv::PathExists(appData / L"Oakhollow")) << "nothing made";
}

// The folder cannot be made: a file stands where "Oakhollow" would go. Only then does the
// program's folder (or, unwritable, its drive root) take the work files, and the user is
// told where they went.
TEST(HomeDirectory, WhenTheFolderCannotBeMadeTheProgramFolderIsTakenAndTheUserTold) {
    struct Case {
        const char* name;
        bool programFolderExists;
    } cases[] = {{"a program folder it can write in", true}, {"a program folder it cannot write in", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        lvtest::ScratchRegistry scratch;
        lvtest::ScratchFolder appData;
        lvtest::ScratchFolder program;
        appData.WriteFile(L"Oakhollow", "in the way");
        const std::wstring programFolder = c.programFolderExists ? program.Path() : program / L"gone";
        lv::TRegIniFile store(scratch.Path());
        const lv::HomeDirectoryChoice home = lv::ChooseHomeDirectory(store, appData.Path(), programFolder);
        const std::wstring expected =
            c.programFolderExists ? programFolder + L"\\" : std::wstring(1, programFolder[0]) + L":\\";
        EXPECT_EQ(home.path, expected);
        EXPECT_EQ(StoredHomeDir(scratch), programFolder + L"\\") << "the drive root is for this run only";
        EXPECT_NE(home.notice.find(appData / L"Oakhollow\\lumivista"), std::wstring::npos) << home.notice;
        EXPECT_NE(home.notice.find(L"keeps its work files in " + expected + L" instead."), std::wstring::npos)
            << home.notice;
    }
}

TEST(HomeDirectory, AnUnwritableHomeBecomesItsDriveRoot) {
    lvtest::ScratchFolder writable;
    EXPECT_EQ(lv::UsableHomeDirectory(writable.Path() + L"\\"), writable.Path() + L"\\");
    // Trying whether the folder can be written must leave no test file behind.
    EXPECT_EQ(GetFileAttributesW((writable / L"test.$$$").c_str()), INVALID_FILE_ATTRIBUTES);
    std::wstring missing = writable / L"not\\there\\";
    // The drive letter is taken from the path itself, so the test holds on any drive: a missing
    // folder somewhere on C: gives C:\.
    EXPECT_EQ(lv::UsableHomeDirectory(missing), std::wstring(1, missing[0]) + L":\\");
}

} // namespace
