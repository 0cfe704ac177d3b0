// The settings pages in the commit of a user without administrator rights (Vista and
// later): their values in keys shared by the whole machine are named in the one question
// asked before anything is written, beside the icon pages' entries. (Wine grants every
// key to every user, so the commit is handed a rights check that lets the user write only
// HKEY_CURRENT_USER; the last run of each case uses the registry's own answer.)
#include "EditingFixture.h"

#include "base/FileSystem.h"
#include "base/PathText.h"
#include "controls/UserInterface.h"
#include "editing/CommitChanges.h"
#include "editing/IconEditing.h"
#include "settings/ShellValues.h"
#include "settings/StartupScreens.h"
#include "support/ScriptedUserInterface.h"

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using namespace lv;
using lvtest::GetRegString;
using lvtest::SetRegString;
using Kind = lvtest::ScriptedUserInterface::Kind;

constexpr wchar_t kExplorer[] = L"software\\microsoft\\windows\\currentversion\\Explorer";
constexpr wchar_t kShellIcons[] = L"software\\microsoft\\windows\\currentversion\\Explorer\\Shell Icons";
constexpr wchar_t kArrow[] = L"C:\\windows\\system32\\shell32.dll,29";
constexpr wchar_t kNoArrow[] = L"C:\\Program Files\\Lumivista\\lumivista.exe,58";

bool UserOwnKeysOnly(HKEY root, const std::wstring&) {
    return root == HKEY_CURRENT_USER;
}

// The files a case chooses, in the test's own folder.
struct Scene {
    std::wstring windowsDir;
    std::wstring jpeg;   // a picture the logon screen of Windows 7 shows
    std::wstring bitmap; // any file
};

SettingsPageCommit StartupStep(ScreenSystem system, const std::wstring& windowsDir,
                               const StartupScreenChoice& choice) {
    return {[=](const WriteRights& rights) { CommitStartupScreens(system, windowsDir, choice, rights); },
            [=](const WriteRights& rights) {
                return StartupItemsNeedingAdministrator(system, windowsDir, choice, rights);
            }};
}

SettingsPageCommit OverlayStep(const std::wstring& location, bool systemArrow) {
    return {[=](const WriteRights& rights) { WriteShortcutOverlay(location, rights); },
            [=](const WriteRights& rights) {
                return ShortcutOverlayNeedingAdministrator(location, systemArrow, rights);
            }};
}

StartupScreenChoice XpChoice(const Scene& scene, bool newLogos) {
    StartupScreenChoice choice;
    choice.startUp = scene.bitmap;
    choice.explorerLogo = newLogos ? scene.bitmap : L"old.bmp";
    choice.mailLogo = L"old small.bmp";
    return choice;
}

// The logon desktop's wallpaper is shared by every user; the browser's logos are the
// user's own.
void XpAsFound(const Scene&) {
    SetRegString(HKEY_USERS, kLogonDesktopKey, L"WallPaper", L"old wallpaper.bmp");
    SetRegString(HKEY_CURRENT_USER, std::wstring(kUserBrowserKey) + L"\\Toolbar", L"brandbitmap", L"old.bmp");
    SetRegString(HKEY_CURRENT_USER, std::wstring(kUserBrowserKey) + L"\\Toolbar", L"smbrandbitmap",
                 L"old small.bmp");
}

// How many of the XP choice's new values are in place: the wallpaper, and with new logos
// the browser's logo.
int XpValuesWritten(const Scene& scene) {
    return (GetRegString(HKEY_USERS, kLogonDesktopKey, L"WallPaper") == scene.bitmap) +
           (GetRegString(HKEY_CURRENT_USER, std::wstring(kUserBrowserKey) + L"\\Toolbar", L"brandbitmap") ==
            scene.bitmap);
}

DWORD LogonBackgroundPolicy() {
    DWORD value = 0xdeadbeef;
    DWORD size = sizeof value;
    RegGetValueW(HKEY_LOCAL_MACHINE, kLogonBackgroundKey, kLogonBackgroundValue, RRF_RT_REG_DWORD, nullptr,
                 &value, &size);
    return value;
}

struct Case {
    const char* name;
    int page;
    SettingsPageCommit SettingsCommitHooks::*hook;
    std::function<void(const Scene&)> asFound = [](const Scene&) {};
    std::function<SettingsPageCommit(const Scene&)> step;
    // How many of the step's values (values in all) are in place now.
    std::function<int(const Scene&)> written;
    int values = 1;
    // Named in the question after the icon pages' entry, and left unwritten.
    std::vector<std::wstring> items = {};
    // How many are written all the same: homes of the user's own.
    int writtenWithoutRights = 0;
};

// The case's name where the test names its parameter.
void PrintTo(const Case& test, std::ostream* out) {
    *out << test.name;
}

const Case kCases[] = {
    {.name = "ShortcutOverlayTakenAway",
     .page = kInterfacePage,
     .hook = &SettingsCommitHooks::interfacePage,
     .asFound = [](const Scene&) { SetRegString(HKEY_LOCAL_MACHINE, kShellIcons, L"29", kArrow); },
     .step = [](const Scene&) { return OverlayStep(kNoArrow, false); },
     .written =
         [](const Scene&) { return int{GetRegString(HKEY_LOCAL_MACHINE, kShellIcons, L"29") == kNoArrow}; },
     .items = {L"Shortcut overlay"}},
    // Without the value the shell shows its own arrow already: nothing to ask about.
    {.name = "SystemArrowWhereNoValueIs",
     .page = kInterfacePage,
     .hook = &SettingsCommitHooks::interfacePage,
     .step = [](const Scene&) { return OverlayStep(kArrow, true); },
     .written =
         [](const Scene&) { return int{GetRegString(HKEY_LOCAL_MACHINE, kShellIcons, L"29") == kArrow}; }},
    {.name = "Windows7LogonBackground",
     .page = kStartupOptionsPage,
     .hook = &SettingsCommitHooks::startupOptions,
     .step =
         [](const Scene& scene) {
             StartupScreenChoice choice;
             choice.startUp = scene.jpeg;
             return StartupStep(ScreenSystem::Windows7, scene.windowsDir, choice);
         },
     .written =
         [](const Scene& scene) {
             return int{IsFile(
                        JoinPath(JoinPath(scene.windowsDir, kLogonBackgroundFolder), kLogonBackgroundFile))} +
                    int{LogonBackgroundPolicy() == 1};
         },
     .values = 2,
     .items = {L"Logon background"}},
    {.name = "XpLogonWallpaperAndLogos",
     .page = kStartupOptionsPage,
     .hook = &SettingsCommitHooks::startupOptions,
     .asFound = XpAsFound,
     .step =
         [](const Scene& scene) {
             return StartupStep(ScreenSystem::Win2000XP, scene.windowsDir, XpChoice(scene, true));
         },
     .written = XpValuesWritten,
     .values = 2,
     .items = {L"Start-up screen"},
     .writtenWithoutRights = 1},
    // Logos left as found are written again, but need no question.
    {.name = "XpLogosAsFound",
     .page = kStartupOptionsPage,
     .hook = &SettingsCommitHooks::startupOptions,
     .asFound = XpAsFound,
     .step =
         [](const Scene& scene) {
             return StartupStep(ScreenSystem::Win2000XP, scene.windowsDir, XpChoice(scene, false));
         },
     .written = XpValuesWritten,
     .items = {L"Start-up screen"}},
    {.name = "DesktopControlsUsersOwnValues",
     .page = kDesktopControlsPage,
     .hook = &SettingsCommitHooks::desktopControls,
     .step =
         [](const Scene&) {
             return SettingsPageCommit{[](const WriteRights&) {
                                           WriteShellIconColourDepth(true);
                                           WriteShellIconSize(true);
                                       },
                                       {}};
         },
     .written =
         [](const Scene&) {
             return int{GetRegString(HKEY_CURRENT_USER, L"Control Panel\\Desktop\\WindowMetrics",
                                     L"Shell Icon BPP") == L"24"};
         },
     .writtenWithoutRights = 1},
};

class SettingsCommitRights : public lvtest::EditingTest, public testing::WithParamInterface<Case> {
protected:
    SettingsCommitRights() {
        registry_.Redirect(HKEY_USERS);
        session_->rights.canWrite = UserOwnKeysOnly;
        SetRegString(HKEY_LOCAL_MACHINE, kExplorer, L"marker", L"1");
        folder_.WriteFile(L"logon.jpg", std::string("\xFF\xD8\xFF\xE0", 4) + "picture");
        folder_.WriteFile(L"screen.bmp", "BM");
        scene_ = {folder_ / L"Windows", folder_ / L"logon.jpg", folder_ / L"screen.bmp"};
        GetParam().asFound(scene_);
        // Drives with its first drive changed: a "Shell Icons" entry of the icon pages.
        AddMany(DrivesPage, 8);
        catalogue_->IconEntryAt(DrivesPage, 0)->Name = L"Floppy";
        ApplyIconChoice(*session_, DrivesPage, 0, {Library(), 2});
        flags_.SetPageChanged(GetParam().page, true);
    }
    CommitOutcome Commit() {
        SettingsCommitHooks hooks;
        hooks.*GetParam().hook = GetParam().step(scene_);
        return CommitChanges(*session_, ui_, false, false, hooks);
    }
    int Written() const { return GetParam().written(scene_); }

    Scene scene_;
    lvtest::ScriptedUserInterface ui_;
};

TEST_P(SettingsCommitRights, MachineValuesAreNamedInTheOneQuestionBeforeAnythingIsWritten) {
    const Case& test = GetParam();
    SCOPED_TRACE(test.name);
    std::vector<std::wstring> named{L"Floppy"};
    named.insert(named.end(), test.items.begin(), test.items.end());

    ui_.QueueAnswer(kAnswerSecond);
    EXPECT_TRUE(Commit().blocked);
    ASSERT_EQ(ui_.RequestsOf(Kind::Question).size(), 1u);
    EXPECT_EQ(ui_.RequestsOf(Kind::Question)[0].message, AdministratorRightsQuestion(named));
    EXPECT_EQ(Written(), 0) << "\"No\" writes nothing";
    EXPECT_TRUE(flags_.PageChanged(test.page));

    ui_.QueueAnswer(kAnswerFirst);
    const CommitOutcome went = Commit();
    EXPECT_FALSE(went.blocked);
    EXPECT_EQ(went.needAdministrator, named);
    EXPECT_TRUE(went.failed.empty());
    EXPECT_EQ(Written(), test.writtenWithoutRights);
    EXPECT_EQ(flags_.PageChanged(test.page), !test.items.empty()) << "kept for a run with the rights";

    // The registry's own answer: Wine lets every user write every key.
    session_->rights.canWrite = WriteRights::KeyCanBeWritten;
    flags_.SetPageChanged(test.page, true);
    const std::size_t asked = ui_.Requests().size();
    Commit();
    EXPECT_EQ(ui_.Requests().size(), asked) << "nothing asked where every home is writable";
    EXPECT_EQ(Written(), test.values);
    EXPECT_FALSE(flags_.PageChanged(test.page));
}

INSTANTIATE_TEST_SUITE_P(Pages, SettingsCommitRights, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
