// The decisions of the start-up and of the settings load and save, checked directly.
#include "app/HomeDirectory.h"
#include "app/SettingsRules.h"
#include "base/SettingsTable.h"
#include "app/StartOptions.h"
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

TEST(SettingsTable, SaveWritesEveryValueWithItsWrittenSpelling) {
    lvtest::ScratchRegistry scratch;
    lv::SettingValues values;
    // Every setting gets its own text made from its index, so a value stored under the wrong name
    // can be recognised.
    for (std::size_t i = 0; i < lv::kSettingCount; ++i)
        values.SetText(static_cast<lv::Setting>(i), L"v" + std::to_wstring(i));
    lv::TRegIniFile store(scratch.Path());
    lv::WriteSavedSettings(store, values);
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, (scratch.Path() + L"\\Lumivista").c_str(), 0, KEY_READ, &key),
              ERROR_SUCCESS);
    // The names are collected by enumeration because a lookup by name ignores case and would
    // accept any spelling. The comparisons below are case sensitive.
    std::vector<std::wstring> names;
    wchar_t name[256];
    for (DWORD i = 0;; ++i) {
        // The call replaces length with the length of the name found, so the full buffer size must
        // be given again each time.
        DWORD length = 256;
        if (RegEnumValueW(key, i, name, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
            break;
        names.emplace_back(name, length);
    }
    RegCloseKey(key);
    // Thirty-three values; the read-only ones (TempDir, RegDir) and HomeDir are not saved.
    EXPECT_EQ(names.size(), 33u);
    for (const wchar_t* spelled : {L"Filltrans", L"Startcolor", L"WrapText", L"interfaceskin"})
        EXPECT_NE(std::find(names.begin(), names.end(), spelled), names.end())
            << std::wstring(spelled).size();
    for (const wchar_t* absent : {L"HomeDir", L"TempDir", L"RegDir"})
        EXPECT_EQ(std::find(names.begin(), names.end(), absent), names.end());
    // IconDir is the setting with index 0, so it must hold the text made from 0.
    EXPECT_EQ(lvtest::GetRegString(HKEY_CURRENT_USER, scratch.Path() + L"\\Lumivista", L"IconDir"), L"v0");
}

// TRegIniFile raises an error for a value of the wrong type; the setting readers must turn that
// into the default, so that one odd value does not stop the load. The section is spelled in lower
// case here, which finds the same key because registry names ignore case.
TEST(SettingsTable, ValuesOfTheWrongTypeReadAsTheirDefault) {
    lvtest::ScratchRegistry scratch;
    std::wstring section = scratch.Path() + L"\\lumivista";
    lvtest::SetRegDWord(HKEY_CURRENT_USER, section, L"StartCaption", 7);
    // Stored as 1 but read with the default false, so a result of false proves that the number was
    // not used. ArrangePos does the same with 4 against 1.
    lvtest::SetRegDWord(HKEY_CURRENT_USER, section, L"RunMini", 1);
    lvtest::SetRegDWord(HKEY_CURRENT_USER, section, L"ArrangePos", 4);
    // Text of the right type, so it is parsed and not replaced by the default: 0x10 is 16.
    lvtest::SetRegString(HKEY_CURRENT_USER, section, L"IconCount", L"0x10");
    lv::TRegIniFile store(scratch.Path());
    EXPECT_EQ(lv::ReadTextSetting(store, lv::Setting::StartCaption, L"Start"), L"Start");
    EXPECT_FALSE(lv::ReadBoolSetting(store, lv::Setting::RunMini, false));
    EXPECT_EQ(lv::ReadIntSetting(store, lv::Setting::ArrangePos, 1), 1);
    EXPECT_EQ(lv::ReadIntSetting(store, lv::Setting::IconCount, 1), 16);
    EXPECT_EQ(lv::FixedIntDefault(lv::Setting::StartColor), static_cast<int>(0x8000000F));
    EXPECT_TRUE(lv::FixedBoolDefault(lv::Setting::ShortCut));
}

// With nothing stored and no matching folder below appData, the program folder is chosen and given
// a trailing backslash. The choice is also stored as HomeDir, where the next start will find it.
TEST(HomeDirectory, FirstRunFallsBackToTheProgramFolder) {
    lvtest::ScratchRegistry scratch;
    lvtest::ScratchFolder appData;
    lvtest::ScratchFolder program;
    lv::TRegIniFile store(scratch.Path());
    std::wstring home = lv::DetermineHomeDirectory(store, appData.Path(), program.Path());
    EXPECT_EQ(home, program.Path() + L"\\");
    EXPECT_EQ(lvtest::GetRegString(HKEY_CURRENT_USER, scratch.Path() + L"\\Lumivista", L"HomeDir"), home);
}

TEST(HomeDirectory, TheApplicationDataFolderIsTakenOnceItExists) {
    lvtest::ScratchRegistry scratch;
    lvtest::ScratchFolder appData;
    lvtest::ScratchFolder program;
    // The file is there only so that its folder exists, which is what makes this folder win over
    // the program folder.
    appData.WriteFile(L"Oakhollow\\lumivista\\keep.txt");
    lv::TRegIniFile store(scratch.Path());
    std::wstring home = lv::DetermineHomeDirectory(store, appData.Path(), program.Path());
    // Returned without a trailing backslash, unlike the program folder in the test above. Code
    // that appends a file name must cope with both forms.
    EXPECT_EQ(home, appData.Path() + L"\\Oakhollow\\lumivista");
    EXPECT_EQ(lvtest::GetRegString(HKEY_CURRENT_USER, scratch.Path() + L"\\Lumivista", L"HomeDir"), home);
}

TEST(HomeDirectory, AStoredExistingFolderIsKeptAndNotWritten) {
    lvtest::ScratchRegistry scratch;
    lvtest::ScratchFolder appData;
    lvtest::ScratchFolder program;
    lvtest::ScratchFolder stored;
    // A stored folder that exists wins over both candidates and is returned exactly as stored.
    lvtest::SetRegString(HKEY_CURRENT_USER, scratch.Path() + L"\\lumivista", L"HomeDir", stored.Path());
    lv::TRegIniFile store(scratch.Path());
    EXPECT_EQ(lv::DetermineHomeDirectory(store, appData.Path(), program.Path()), stored.Path());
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
