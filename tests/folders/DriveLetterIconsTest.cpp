/*
 * Sets and resets the icon of drive C in a scratch registry and checks what is left under the
 * drive's two keys. The Windows version decides the outcome: nothing is written for 98, an icon
 * for 2000, and an icon with a label for XP. The registry must be redirected before each call,
 * since the code writes under HKEY_LOCAL_MACHINE.
 */
#include "base/WindowsVersion.h"
#include "folders/DriveLetterIcons.h"
#include "support/ScratchRegistry.h"

#include <gtest/gtest.h>

namespace {

using lvtest::GetRegString;

lv::WindowsVersionFlags Version(DWORD platform, DWORD major, DWORD minor) {
    return lv::DecideVersionFlags({platform, major, minor});
}

const lv::WindowsVersionFlags kWin98 = Version(VER_PLATFORM_WIN32_WINDOWS, 4, 10);
const lv::WindowsVersionFlags kWin2000 = Version(VER_PLATFORM_WIN32_NT, 5, 0);
const lv::WindowsVersionFlags kWinXP = Version(VER_PLATFORM_WIN32_NT, 5, 1);

const std::wstring kIconKey =
    L"software\\microsoft\\windows\\currentversion\\Explorer\\DriveIcons\\c\\defaulticon";
const std::wstring kLabelKey =
    L"software\\microsoft\\windows\\currentversion\\Explorer\\DriveIcons\\c\\defaultlabel";

// GetRegString answers "<absent>" even when the key exists without a value, so the key itself
// needs a check of its own.
bool KeyExists(const std::wstring& key) {
    HKEY h = nullptr;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, key.c_str(), 0, KEY_READ, &h) != ERROR_SUCCESS)
        return false;
    RegCloseKey(h);
    return true;
}

TEST(DriveLetterIcon, VersionsDecideWhatIsWritten) {
    struct Case {
        const char* name;
        lv::WindowsVersionFlags version;
        std::wstring icon, label;
    } cases[] = {
        {"Windows 98", kWin98, L"<absent>", L"<absent>"},
        {"Windows 2000", kWin2000, L"C:\\Icons\\lib.dll,5", L"<absent>"},
        {"Windows XP", kWinXP, L"C:\\Icons\\lib.dll,5", L"Drive"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new registry for each case, so that a value written for one version cannot pass for
        // the next one's.
        lvtest::ScratchRegistry registry;
        registry.Redirect(HKEY_LOCAL_MACHINE);
        lv::SetDriveLetterIcon(L'c', L"C:\\Icons\\lib.dll", 5, c.version);
        // An empty name reads the key's default value. File and index are joined by a comma:
        // "C:\\Icons\\lib.dll" and 5 give "C:\\Icons\\lib.dll,5".
        EXPECT_EQ(GetRegString(HKEY_LOCAL_MACHINE, kIconKey, L""), c.icon);
        EXPECT_EQ(GetRegString(HKEY_LOCAL_MACHINE, kLabelKey, L""), c.label);
    }
}

TEST(DriveLetterIcon, ResetEmptiesTheLabelOnXPAndDeletesTheIconValue) {
    for (const auto& [name, version, label] :
         {std::tuple{"Windows 2000", kWin2000, L"<absent>"}, std::tuple{"Windows XP", kWinXP, L""}}) {
        SCOPED_TRACE(name);
        lvtest::ScratchRegistry registry;
        registry.Redirect(HKEY_LOCAL_MACHINE);
        // An icon is set first, so that the reset has something to remove. On XP this also writes
        // the label "Drive", which the reset turns into an empty text instead of deleting it.
        lv::SetDriveLetterIcon(L'c', L"C:\\x.ico", 0, version);
        lv::ResetDriveLetterIcon(L'c', version);
        EXPECT_EQ(GetRegString(HKEY_LOCAL_MACHINE, kIconKey, L""), L"<absent>");
        EXPECT_TRUE(KeyExists(kIconKey)) << "the key stays";
        EXPECT_EQ(GetRegString(HKEY_LOCAL_MACHINE, kLabelKey, L""), std::wstring(label));
    }
    // A letter never changed: the key is made, with no value.
    lvtest::ScratchRegistry registry;
    registry.Redirect(HKEY_LOCAL_MACHINE);
    lv::ResetDriveLetterIcon(L'c', kWin2000);
    EXPECT_TRUE(KeyExists(kIconKey));
    EXPECT_EQ(GetRegString(HKEY_LOCAL_MACHINE, kIconKey, L""), L"<absent>");
}

} // namespace
