// Desktop layouts that follow the display, on the real program with the real companion
// library: the display's resolution changed in Wine's virtual desktop (as a docking station,
// a remote session or a graphics driver changes it), the stand-in shell re-packing its
// icons as the shell does, and what the program puts back read from outside. Each test runs
// in a Wine prefix and an X server of its own: a display change reaches every window of the
// desktop, and no other test may see one.
#include "SettingsProgram.h"

#include "StandinProtocol.h"
#include "companion/LayoutText.h"
#include "support/RegistrySnapshot.h"

#include <algorithm>
#include <map>

namespace {

using lvtest::DesktopItem;
using lvtest::ProgramRun;
using lvtest::SettingsProgramTest;
using lvtest::StandinShell;
using namespace lvtest::program;
namespace ctl = lv::ctl;

constexpr int kPage = 12;
constexpr wchar_t kLayouts[] = L"Software\\Oakhollow\\Lumivista\\Desktop Layouts";
constexpr wchar_t kVirtualDesktop[] = L"Lumivista Layouts";
// The two set-ups, as the program names them.
constexpr wchar_t kLarge[] = L"1024x768 at 0,0, 96 dpi";
constexpr wchar_t kSmall[] = L"800x600 at 0,0, 96 dpi";
// What a change of set-up, the shell's re-packing and the program's wait for it may take.
constexpr DWORD kSettleWait = 20000;

template <typename Pred> bool EventuallyWithin(DWORD ms, Pred pred) {
    for (DWORD waited = 0; waited < ms; waited += 100) {
        if (pred())
            return true;
        lvtest::Pump(100);
    }
    return pred();
}

// Icons placed by hand on the large screen, some where the small one does not reach.
std::vector<DesktopItem> PlacedByHand() {
    return {{L"My Computer", 620, 40},
            {L"Recycle Bin", 900, 600},
            {L"Notes", 300, 350},
            {L"Games", 700, 500},
            {L"Photos", 150, 620}};
}

std::vector<POINT> Positions(const StandinShell& shell) {
    std::vector<POINT> points;
    for (const DesktopItem& item : shell.Items())
        points.push_back({item.x, item.y});
    return points;
}

bool Same(const std::vector<POINT>& a, const std::vector<POINT>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](POINT p, POINT q) { return p.x == q.x && p.y == q.y; });
}

std::string Text(const std::vector<POINT>& points) {
    std::string text;
    for (POINT p : points)
        text += "(" + std::to_string(p.x) + "," + std::to_string(p.y) + ") ";
    return text;
}

// The stand-in's columns from the top-left, as it re-packs n icons on a desktop of the
// height given.
std::vector<POINT> Packed(const StandinShell& shell, int n, int desktopHeight) {
    const SIZE cell = shell.Spacing();
    const int rows = std::max(1, desktopHeight / int(cell.cy));
    std::vector<POINT> points;
    for (int k = 0; k < n; ++k)
        points.push_back({(k / rows) * cell.cx, (k % rows) * cell.cy});
    return points;
}

// The layouts the program keeps: set-up text to layout.
std::map<std::wstring, lvcompanion::DesktopLayout> StoredLayouts() {
    std::map<std::wstring, lvcompanion::DesktopLayout> layouts;
    for (int k = 1; k <= 32; ++k) {
        const std::wstring setup =
            lvtest::GetRegString(HKEY_CURRENT_USER, kLayouts, L"Setup " + std::to_wstring(k));
        if (setup != L"<absent>")
            layouts[setup] = lvcompanion::ParseLayout(
                lvtest::GetRegString(HKEY_CURRENT_USER, kLayouts, L"Layout " + std::to_wstring(k)));
    }
    return layouts;
}

// The place the program stored for an icon of a set-up's layout.
std::optional<POINT> StoredPlace(const std::wstring& setup, const std::wstring& label) {
    auto layouts = StoredLayouts();
    auto found = layouts.find(setup);
    if (found == layouts.end())
        return std::nullopt;
    for (const lvcompanion::LayoutPlace& place : found->second)
        if (place.label == label)
            return POINT{place.x, place.y};
    return std::nullopt;
}

class DesktopLayoutsProgramTest : public SettingsProgramTest {
protected:
    void SetUp() override {
        SettingsProgramTest::SetUp();
        JoinVirtualDesktop();
        InstallWithShellLibrary();
    }
    void TearDown() override {
        // The next test's prefix is a new one, but a run of every case in one process shares
        // this desktop: it goes back to its first size.
        ChangeDisplay(1024, 768);
        SettingsProgramTest::TearDown();
    }

    // This thread, and the programs it starts after, on a virtual desktop of 1024 x 768:
    // only there does Wine let the resolution change. Once per process, before this thread
    // has a window.
    static void JoinVirtualDesktop() {
        static bool joined = false;
        if (joined)
            return;
        lvtest::SetRegString(HKEY_CURRENT_USER, L"Software\\Wine\\Explorer\\Desktops", kVirtualDesktop,
                             L"1024x768");
        HDESK desktop = CreateDesktopW(kVirtualDesktop, nullptr, nullptr, 0, GENERIC_ALL, nullptr);
        ASSERT_NE(desktop, nullptr) << GetLastError();
        ASSERT_TRUE(SetThreadDesktop(desktop)) << GetLastError();
        joined = true;
    }

    // A resolution changed as the user or a driver changes it: every window hears of it.
    static bool ChangeDisplay(int width, int height) {
        ProgramRun change(lvtest::TestBinaryFolder() + L"\\change_display.exe",
                          std::to_wstring(width) + L" " + std::to_wstring(height));
        DWORD code = 1;
        return change.Started() && change.WaitExit(20000, &code) && code == DISP_CHANGE_SUCCESSFUL &&
               GetSystemMetrics(SM_CXSCREEN) == width;
    }

    // The program on the Desktop Controls page with the first check box ticked, once the
    // layout of the set-up in force is stored.
    HWND StartKeeping(ProgramRun& run, const wchar_t* setup = kLarge) {
        HWND main = StartOnPage(run, kPage);
        if (!main)
            return nullptr;
        Click(main, ctl::CheckBox20);
        EXPECT_TRUE(Checked(main, ctl::CheckBox20));
        EXPECT_TRUE(EventuallyWithin(kSettleWait, [&] { return StoredLayouts().count(setup) == 1; }))
            << "the layout of the set-up in force is not stored";
        return main;
    }

    // The display changed to the small screen, the stand-in's re-packing waited for, and
    // the program's record of the new set-up.
    void ChangeToSmallScreen(const StandinShell& shell, int icons) {
        ASSERT_TRUE(ChangeDisplay(800, 600));
        const std::vector<POINT> packed = Packed(shell, icons, 570);
        ASSERT_TRUE(EventuallyWithin(kSettleWait, [&] { return Same(Positions(shell), packed); }))
            << "the stand-in did not re-pack: " << Text(Positions(shell));
        ASSERT_TRUE(EventuallyWithin(kSettleWait, [&] { return StoredLayouts().count(kSmall) == 1; }))
            << "the new set-up is not recorded";
    }
};

TEST_F(DesktopLayoutsProgramTest, TheShellRepacksAtAChangeAndTheLayoutComesBackWithItsSetUp) {
    StandinShell shell(PlacedByHand());
    ASSERT_TRUE(shell.Ready());
    const std::vector<POINT> placed = Positions(shell);
    ProgramRun run(Exe(), L"/s");
    HWND main = StartKeeping(run);
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(StoredPlace(kLarge, L"Recycle Bin")->x, 900);

    // A set-up seen for the first time is left as the shell made it.
    ChangeToSmallScreen(shell, 5);
    lvtest::Pump(4000);
    EXPECT_TRUE(Same(Positions(shell), Packed(shell, 5, 570))) << Text(Positions(shell));

    // Back on the large screen the shell re-packs again (in two rounds), and the program
    // waits for it before it puts the large screen's layout back.
    ASSERT_TRUE(ChangeDisplay(1024, 768));
    EXPECT_TRUE(EventuallyWithin(kSettleWait, [&] { return Same(Positions(shell), placed); }))
        << Text(Positions(shell));
    lvtest::Pump(2000);
    EXPECT_TRUE(Same(Positions(shell), placed)) << "undone again: " << Text(Positions(shell));
    CloseAndWait(run, main);
    EXPECT_EQ(Stored(L"KeepLayouts"), L"1");
    EXPECT_EQ(Stored(L"LockLayout"), L"0");
}

TEST_F(DesktopLayoutsProgramTest, TwoSetUpsKeepTheirOwnLayouts) {
    StandinShell shell(PlacedByHand());
    ASSERT_TRUE(shell.Ready());
    const std::vector<POINT> placed = Positions(shell);
    ProgramRun run(Exe(), L"/s");
    HWND main = StartKeeping(run);
    ASSERT_NE(main, nullptr);
    ChangeToSmallScreen(shell, 5);

    // The user places the icons anew on the small screen; the program keeps that up to date.
    const std::vector<POINT> small = {{500, 20}, {500, 100}, {300, 300}, {100, 400}, {650, 450}};
    for (int i = 0; i < 5; ++i)
        shell.MoveItem(i, small[std::size_t(i)].x, small[std::size_t(i)].y);
    EXPECT_TRUE(EventuallyWithin(kSettleWait, [] {
        auto place = StoredPlace(kSmall, L"Photos");
        return place && place->x == 650 && place->y == 450;
    })) << "the small screen's layout is not kept up to date";

    for (bool large : {true, false, true}) {
        SCOPED_TRACE(large ? "large" : "small");
        ASSERT_TRUE(large ? ChangeDisplay(1024, 768) : ChangeDisplay(800, 600));
        const std::vector<POINT>& expected = large ? placed : small;
        EXPECT_TRUE(EventuallyWithin(kSettleWait, [&] { return Same(Positions(shell), expected); }))
            << Text(Positions(shell));
    }
    CloseAndWait(run, main);
}

TEST_F(DesktopLayoutsProgramTest, ANewIconTakesAFreeCellAndOneGoneIsSkipped) {
    StandinShell shell({{L"Alpha", 0, 0}, {L"Beta", 0, 75}, {L"Gamma", 500, 300}, {L"Delta", 900, 600}});
    ASSERT_TRUE(shell.Ready());
    const SIZE cell = shell.Spacing();
    ProgramRun run(Exe(), L"/s");
    HWND main = StartKeeping(run);
    ASSERT_NE(main, nullptr);
    ChangeToSmallScreen(shell, 4);

    // On the small screen a file comes and one goes.
    EXPECT_GE(shell.AddItem(L"New Folder"), 0);
    EXPECT_TRUE(shell.RemoveItem(2));
    ASSERT_TRUE(EventuallyWithin(kSettleWait, [] { return StoredPlace(kSmall, L"New Folder").has_value(); }));

    // Back on the large screen the others go back; the new icon takes the first cell that
    // none of them stands on, not the one the shell gave it.
    ASSERT_TRUE(ChangeDisplay(1024, 768));
    const std::vector<POINT> expected = {{0, 0}, {0, cell.cy}, {900, 600}, {0, 2 * cell.cy}};
    EXPECT_TRUE(EventuallyWithin(kSettleWait, [&] { return Same(Positions(shell), expected); }))
        << Text(Positions(shell));
    const auto items = shell.Items();
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items[3].label, L"New Folder");
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_FALSE(std::abs(items[i].x - items[3].x) < cell.cx &&
                     std::abs(items[i].y - items[3].y) < cell.cy)
            << "the new icon stands on " << std::string(items[i].label.begin(), items[i].label.end());
    CloseAndWait(run, main);
}

TEST_F(DesktopLayoutsProgramTest, TheLockUndoesARepackingButTakesTheUsersOwnMove) {
    StandinShell shell(PlacedByHand());
    ASSERT_TRUE(shell.Ready());
    std::vector<POINT> placed = Positions(shell);
    // What a re-packing does, seen before anyone could undo it.
    shell.Repack();
    ASSERT_TRUE(Same(Positions(shell), Packed(shell, 5, 738))) << Text(Positions(shell));
    for (int i = 0; i < 5; ++i)
        shell.MoveItem(i, placed[std::size_t(i)].x, placed[std::size_t(i)].y);
    ProgramRun run(Exe(), L"/s");
    HWND main = StartOnPage(run, kPage);
    ASSERT_NE(main, nullptr);
    Click(main, ctl::CheckBox21);
    lvtest::Pump(1500);

    // Someone else arranges the icons: the program puts them back.
    shell.Repack();
    EXPECT_TRUE(EventuallyWithin(10000, [&] { return Same(Positions(shell), placed); }))
        << Text(Positions(shell));

    // The user drags one icon: that is the layout now.
    shell.MoveItem(2, 700, 100);
    placed[2] = {700, 100};
    lvtest::Pump(3000);
    EXPECT_TRUE(Same(Positions(shell), placed)) << "the user's move was undone: " << Text(Positions(shell));
    shell.Repack();
    EXPECT_TRUE(EventuallyWithin(10000, [&] { return Same(Positions(shell), placed); }))
        << Text(Positions(shell));

    // The lock alone stores no layout.
    EXPECT_FALSE(lvtest::RegKeyExists(HKEY_CURRENT_USER, kLayouts));
    CloseAndWait(run, main);
    EXPECT_EQ(Stored(L"LockLayout"), L"1");
}

TEST_F(DesktopLayoutsProgramTest, WithBothBoxesOffADisplayChangeWritesNothingAndMovesNothing) {
    StandinShell shell(PlacedByHand());
    ASSERT_TRUE(shell.Ready());
    ProgramRun run(Exe(), L"/s");
    HWND main = StartOnPage(run, kPage);
    ASSERT_NE(main, nullptr);
    EXPECT_FALSE(Checked(main, ctl::CheckBox20));
    EXPECT_FALSE(Checked(main, ctl::CheckBox21));
    auto registry = [] {
        return lvtest::TakeRegistrySnapshot(
            {{HKEY_CURRENT_USER, L""}, {HKEY_LOCAL_MACHINE, L"Software"}},
            {L"HKEY_CURRENT_USER\\Software\\Wine", L"HKEY_LOCAL_MACHINE\\Software\\Wine"});
    };
    const lvtest::RegistrySnapshot before = registry();

    ASSERT_TRUE(ChangeDisplay(800, 600));
    const std::vector<POINT> packed = Packed(shell, 5, 570);
    ASSERT_TRUE(EventuallyWithin(kSettleWait, [&] { return Same(Positions(shell), packed); }));
    // From here on only the program could read the icons' positions.
    const LRESULT reads = shell.PositionReads();
    lvtest::Pump(6000);
    EXPECT_EQ(shell.PositionReads(), reads) << "the program read the icons";
    EXPECT_TRUE(Same(Positions(shell), packed)) << Text(Positions(shell));
    const auto differences = lvtest::RegistryDifferences(before, registry());
    EXPECT_TRUE(differences.empty()) << lvtest::DifferencesText(differences);
    CloseAndWait(run, main);
    EXPECT_FALSE(lvtest::RegKeyExists(HKEY_CURRENT_USER, kLayouts));
}

TEST_F(DesktopLayoutsProgramTest, AShellStartingAnewGetsTheLayoutBack) {
    auto shell = std::make_unique<StandinShell>(PlacedByHand());
    ASSERT_TRUE(shell->Ready());
    const std::vector<POINT> placed = Positions(*shell);
    ProgramRun run(Exe(), L"/s");
    HWND main = StartKeeping(run);
    ASSERT_NE(main, nullptr);

    // The shell ends and starts again, its icons packed into columns ("TaskbarCreated").
    shell->Close();
    shell = std::make_unique<StandinShell>(PlacedByHand(), lvtest::StandinDesktop{.packed = true});
    ASSERT_TRUE(shell->Ready());
    EXPECT_FALSE(Same(Positions(*shell), placed));
    EXPECT_TRUE(EventuallyWithin(kSettleWait, [&] { return Same(Positions(*shell), placed); }))
        << Text(Positions(*shell));
    CloseAndWait(run, main);
}

TEST_F(DesktopLayoutsProgramTest, TheStoredChoiceWorksFromTheStartAndSaveRecordsTheLayout) {
    StandinShell shell(PlacedByHand());
    ASSERT_TRUE(shell.Ready());
    std::vector<POINT> placed = Positions(shell);
    {
        ProgramRun run(Exe(), L"/s");
        HWND main = StartKeeping(run);
        ASSERT_NE(main, nullptr);
        CloseAndWait(run, main);
    }
    // The shell re-packed while the program was not running, as at a logon after the
    // display changed.
    shell.Repack();
    ProgramRun run(Exe(), L"/s");
    HWND main = StartOnPage(run, kPage);
    ASSERT_NE(main, nullptr);
    EXPECT_TRUE(Checked(main, ctl::CheckBox20));
    EXPECT_TRUE(EventuallyWithin(kSettleWait, [&] { return Same(Positions(shell), placed); }))
        << Text(Positions(shell));

    // "Save" records the set-up's layout at once, besides the arrangement of its slot.
    shell.MoveItem(0, 40, 500);
    Click(main, ctl::BitBtn1);
    const auto place = StoredPlace(kLarge, L"My Computer");
    ASSERT_TRUE(place);
    EXPECT_EQ(place->x, 40);
    EXPECT_EQ(place->y, 500);
    EXPECT_EQ(lvtest::GetRegString(HKEY_CURRENT_USER, L"Software\\Oakhollow\\Lumivista\\Desktop Position",
                                   L"NumofItems 1"),
              L"5");
    CloseAndWait(run, main);
}

} // namespace
