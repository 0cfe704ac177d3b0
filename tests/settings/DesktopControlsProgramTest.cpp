// The "Desktop Controls" page of the real program: what its boxes do to the stand-in
// shell's desktop at once, the arrangements saved and restored through the companion
// library, the Web-page alert, and the values the commit writes.
#include "SettingsProgram.h"

#include "StandinProtocol.h"
#include "editing/CommitChanges.h"

#include <commctrl.h>

namespace {

using lvtest::DesktopItem;
using lvtest::GetRegString;
using lvtest::ProgramRun;
using lvtest::SettingsProgramTest;
using lvtest::StandinShell;
using namespace lvtest::program;
namespace ctl = lv::ctl;

constexpr int kPage = 12;
// The arrangements are kept under this key of the current user, with the slot number at the end of
// the value name, as in "NumofItems 3".
constexpr wchar_t kPositions[] = L"Software\\Oakhollow\\Lumivista\\Desktop Position";

// Four items, which is the count the save test waits for in the registry. The uneven coordinates
// make it unlikely that icons land on them other than by a restore.
std::vector<DesktopItem> ScatteredItems() {
    return {{L"My Computer", 37, 41}, {L"Recycle Bin", 413, 97}, {L"Notes", 211, 263}, {L"Games", 95, 333}};
}

// Reads the items anew on each call, in the shell's order, so it can be polled while another
// process moves them, and two results can be compared item by item.
std::vector<POINT> Positions(const StandinShell& shell) {
    std::vector<POINT> points;
    for (const DesktopItem& item : shell.Items())
        points.push_back({item.x, item.y});
    return points;
}

// POINT has no comparison of its own. The sizes are compared first, so the loop never indexes past
// the shorter list.
bool Same(const std::vector<POINT>& a, const std::vector<POINT>& b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].x != b[i].x || a[i].y != b[i].y)
            return false;
    return true;
}

TEST_F(SettingsProgramTest, SmallIconsAndSingleClickActOnTheDesktopAtOnce) {
    StandinShell shell(ScatteredItems());
    ASSERT_TRUE(shell.Ready());
    // Extended styles of the shell's own, which the single-click option leaves alone.
    const DWORD shellsOwn = LVS_EX_INFOTIP | LVS_EX_SNAPTOGRID;
    SendMessageW(shell.ListView(), LVM_SETEXTENDEDLISTVIEWSTYLE, 0, shellsOwn);
    InstallRecording();
    ProgramRun run(Exe(), L"/s");
    HWND main = StartOnPage(run, kPage);
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(ListViewExtendedStyle(shell), shellsOwn) << "the start leaves the style alone";

    Click(main, ctl::CheckBox13);
    EXPECT_EQ(ListViewStyle(shell) & LVS_TYPEMASK, LVS_SMALLICON);
    Click(main, ctl::CheckBox14);
    EXPECT_EQ(ListViewExtendedStyle(shell), DWORD(shellsOwn | LVS_EX_ONECLICKACTIVATE));
    Click(main, ctl::CheckBox13);
    EXPECT_EQ(ListViewStyle(shell) & LVS_TYPEMASK, LVS_ICON);
    Click(main, ctl::CheckBox14);
    EXPECT_EQ(ListViewExtendedStyle(shell), shellsOwn) << "only its own bit goes";

    // Both are stored at close and put back at the next start, before anything is shown,
    // each changing only its own bits.
    Click(main, ctl::CheckBox13);
    Click(main, ctl::CheckBox14);
    CloseAndWait(run, main);
    EXPECT_EQ(Stored(L"SmallIcons"), L"1");
    EXPECT_EQ(Stored(L"OneClick"), L"1");
    SetWindowLongPtrW(shell.ListView(), GWL_STYLE,
                      (ListViewStyle(shell) & ~LONG_PTR(LVS_TYPEMASK)) | LVS_ICON);
    SendMessageW(shell.ListView(), LVM_SETEXTENDEDLISTVIEWSTYLE, 0, shellsOwn);
    RunToEnd(L"/x /s");
    EXPECT_EQ(ListViewStyle(shell) & LVS_TYPEMASK, LVS_SMALLICON);
    EXPECT_EQ(ListViewExtendedStyle(shell), DWORD(shellsOwn | LVS_EX_ONECLICKACTIVATE));

    // Left unchecked, neither is forced at a start: a desktop made small (or single-click)
    // by someone else stays so.
    lvtest::SetRegString(HKEY_CURRENT_USER, kSection, L"SmallIcons", L"0");
    lvtest::SetRegString(HKEY_CURRENT_USER, kSection, L"OneClick", L"0");
    RunToEnd(L"/x /s");
    EXPECT_EQ(ListViewStyle(shell) & LVS_TYPEMASK, LVS_SMALLICON);
    EXPECT_EQ(ListViewExtendedStyle(shell), DWORD(shellsOwn | LVS_EX_ONECLICKACTIVATE));
}

TEST_F(SettingsProgramTest, EveryCloseUpOfTheMethodListArrangesTheIcons) {
    StandinShell shell(ScatteredItems());
    ASSERT_TRUE(shell.Ready());
    InstallRecording();
    auto arrangements = [&] { return shell.Probe(standin::kArrangements, 0); };
    // Taken before the start: a start arranges nothing (icons placed by hand stay put).
    const DWORD before = arrangements();
    ProgramRun run(Exe(), L"/s");
    HWND main = StartOnPage(run, kPage);
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(LOWORD(arrangements()), LOWORD(before)) << "the start arranged the icons";
    struct Step {
        const char* name;
        int item;
        WORD code;
    };
    const Step steps[] = {
        {"Auto Arrange, the item already shown", 0, LVA_DEFAULT},
        {"closed again without a new choice", 0, LVA_DEFAULT},
        {"Snap to Grid", 1, LVA_SNAPTOGRID},
    };
    WORD count = LOWORD(before);
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        ChooseAndCloseUp(main, ctl::ComboBox6, step.item);
        ++count;
        EXPECT_EQ(arrangements(), DWORD(MAKELONG(count, step.code)));
    }
    CloseAndWait(run, main);
    EXPECT_EQ(LOWORD(arrangements()), count) << "the method is not stored or applied at start";
}

TEST_F(SettingsProgramTest, SaveRestoreAndUndoTheArrangementOfASlot) {
    StandinShell shell(ScatteredItems());
    ASSERT_TRUE(shell.Ready());
    InstallWithShellLibrary();
    ProgramRun run(Exe(), L"/s");
    HWND main = StartOnPage(run, kPage);
    ASSERT_NE(main, nullptr);
    // The slider chooses the slot for saving and restoring, and the label shows its number. The
    // same 3 appears in the registry value and in ArrangePos further down.
    MoveSlider(main, ctl::spSkinSlider2, 3);
    EXPECT_EQ(lvtest::WindowText(Control(main, ctl::Label11)), L"3");
    // Taken before anything moves; this is what slot 3 must give back later.
    const std::vector<POINT> saved = Positions(shell);

    // A slot never saved is saved without a question.
    Press(main, ctl::BitBtn1);
    ASSERT_TRUE(lvtest::Eventually(
        [] { return GetRegString(HKEY_CURRENT_USER, kPositions, L"NumofItems 3") == L"4"; }));
    // Waits up to 1500 milliseconds for a question and expects none, because the slot was empty.
    EXPECT_FALSE(AnswerQuestion(run, true, nullptr, 1500));

    // "Restore" brings the slot back; "&Undo" the icons as they stood before the restore.
    const std::vector<POINT> moved = {{500, 40}, {500, 140}, {600, 40}, {600, 140}};
    for (int i = 0; i < 4; ++i)
        shell.MoveItem(i, moved[static_cast<std::size_t>(i)].x, moved[static_cast<std::size_t>(i)].y);
    Click(main, ctl::BitBtn2);
    // The icons belong to another process and move some time after the click, so the positions are
    // polled instead of read once.
    EXPECT_TRUE(lvtest::Eventually([&] { return Same(Positions(shell), saved); }));
    // Undo returns to the positions just before the restore, which are the moved ones and not
    // those in the slot.
    Click(main, ctl::ClearButton);
    EXPECT_TRUE(lvtest::Eventually([&] { return Same(Positions(shell), moved); }));

    // Saving over the slot asks first; "No" keeps what it held, "Yes" replaces it.
    std::wstring question;
    Press(main, ctl::BitBtn1);
    ASSERT_TRUE(AnswerQuestion(run, false, &question));
    EXPECT_EQ(question, L"Desktop arrangement position already exists.\rDo you wish to replace the previous "
                        L"values with the new settings?");
    // Gives a mistaken save time to reach the registry. Without the pause the restore could read
    // the old slot and pass too early.
    lvtest::Pump(300);
    Click(main, ctl::BitBtn2);
    EXPECT_TRUE(lvtest::Eventually([&] { return Same(Positions(shell), saved); })) << "the slot was replaced";
    // Puts the icons back to the moved positions, so that the save after it stores those in the
    // slot.
    Click(main, ctl::ClearButton);
    Press(main, ctl::BitBtn1);
    ASSERT_TRUE(AnswerQuestion(run, true));
    lvtest::Pump(300);
    // The icons already stand where the slot would put them. Moving one away makes sure the check
    // passes only if the restore really happens.
    shell.MoveItem(0, 20, 20);
    Click(main, ctl::BitBtn2);
    EXPECT_TRUE(lvtest::Eventually([&] { return Same(Positions(shell), moved); }))
        << "the slot was not replaced";
    CloseAndWait(run, main);
    EXPECT_EQ(Stored(L"ArrangePos"), L"3");
    // Removes the saved slots, since the test relies on slot 3 being unused when it begins.
    RegDeleteTreeW(HKEY_CURRENT_USER, kPositions);
}

TEST_F(SettingsProgramTest, WebPageDesktopShowsTheAlertAndIsLeftAlone) {
    lvtest::SavedRegValue shellState{HKEY_CURRENT_USER, kExplorerKey, L"shellstate"};
    const BYTE state[8] = {0x24, 0, 0, 0, 0x63, 0, 0, 0};
    HKEY explorer = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, kExplorerKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr,
                              &explorer, nullptr),
              ERROR_SUCCESS);
    // Written before the program starts, so the state is in place when the boxes are pressed.
    RegSetValueExW(explorer, L"shellstate", 0, REG_BINARY, state, sizeof state);
    RegCloseKey(explorer);
    StandinShell shell(ScatteredItems());
    ASSERT_TRUE(shell.Ready());
    InstallRecording();
    ProgramRun run(Exe(), L"/s");
    HWND main = StartOnPage(run, kPage);
    ASSERT_NE(main, nullptr);
    for (int box : {ctl::CheckBox13, ctl::CheckBox14}) {
        SCOPED_TRACE(box);
        Press(main, box);
        std::wstring message;
        // The alert has to be acknowledged before the next box can be pressed, so failing to find
        // it ends the test.
        ASSERT_TRUE(lvtest::AcknowledgeAlert(run, &message));
        EXPECT_EQ(message, lv::kWebPageMessage);
        EXPECT_TRUE(Checked(main, box)) << "the box keeps its new check mark";
    }
    // Both boxes are checked by now, yet the list still has large icons and no extended styles.
    // The choices are stored at close all the same, as the last two checks show.
    EXPECT_EQ(ListViewStyle(shell) & LVS_TYPEMASK, LVS_ICON);
    EXPECT_EQ(ListViewExtendedStyle(shell), 0u);
    CloseAndWait(run, main);
    EXPECT_EQ(Stored(L"SmallIcons"), L"1");
    EXPECT_EQ(Stored(L"OneClick"), L"1");
}

TEST_F(SettingsProgramTest, ColourDepthAndIconSizeWaitForTheCommit) {
    lvtest::SavedRegValue depth{HKEY_CURRENT_USER, kMetricsKey, L"Shell Icon BPP"};
    InstallRecording();
    // Runs the same clicks twice, first declining the save at close and then accepting it.
    for (bool save : {false, true}) {
        SCOPED_TRACE(save ? "saved" : "not saved");
        // Both values are set again for each pass, so the results cannot come from the pass before
        // or from the user's own settings.
        lvtest::SetRegString(HKEY_CURRENT_USER, kMetricsKey, L"Shell Icon BPP", L"4");
        lvtest::SetRegString(HKEY_CURRENT_USER, kMetricsKey, L"Shell Icon Size", L"32");
        // The log of companion calls is removed before each run, so that CompanionCalls reports
        // this pass only.
        DeleteFileW((folder_ / L"companion-calls.log").c_str());
        ProgramRun run(Exe(), L"/s");
        HWND main = StartOnPage(run, kPage);
        ASSERT_NE(main, nullptr);
        Click(main, ctl::CheckBox16);
        Click(main, ctl::CheckBox17);
        // The boxes have been clicked but nothing is committed yet, so the old size must still be
        // there.
        EXPECT_EQ(GetRegString(HKEY_CURRENT_USER, kMetricsKey, L"Shell Icon Size"), L"32")
            << "written at once";
        CloseAnswering(run, main, save);
        EXPECT_EQ(GetRegString(HKEY_CURRENT_USER, kMetricsKey, L"Shell Icon BPP"), save ? L"24" : L"4");
        EXPECT_EQ(GetRegString(HKEY_CURRENT_USER, kMetricsKey, L"Shell Icon Size"), save ? L"48" : L"32");
        // The shell reloads its icons after the commit, with the positions kept in slot 11.
        const std::string calls = CompanionCalls();
        // Comparing with save tests both directions: the call must be in the log after a commit
        // and must be absent without one.
        EXPECT_EQ(calls.find("SaveIconPos 11") != std::string::npos, save) << calls;
    }
}

} // namespace

// A shell that has stopped answering holds no start up: the options the program keeps in
// force on the desktop's list view give up at the time limit of each message.
TEST_F(SettingsProgramTest, AHungShellDoesNotHoldTheStart) {
    StandinShell shell(ScatteredItems());
    ASSERT_TRUE(shell.Ready());
    InstallRecording();
    // Chosen, and not in force: each asks the list view to change.
    lvtest::SetRegString(HKEY_CURRENT_USER, kSection, L"SmallIcons", L"1");
    lvtest::SetRegString(HKEY_CURRENT_USER, kSection, L"OneClick", L"1");
    lvtest::SetRegString(HKEY_CURRENT_USER, kSection, L"WrapText", L"0");
    constexpr DWORD kHung = 30000;
    shell.Probe(standin::kFreeze, kHung); // answered first, then the shell stops
    const DWORD start = GetTickCount();
    RunToEnd(L"/x /s");
    const DWORD took = GetTickCount() - start;
    EXPECT_LT(took, kHung / 2) << "the start waited for the hung shell (" << took << " ms)";
}
