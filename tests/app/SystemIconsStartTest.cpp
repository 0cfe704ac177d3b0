// The "Default System Icons" page of the real program, filled in the background: on a
// machine with some thousands of registered types the window is usable while the rows
// arrive, a close during the walk ends the program and leaves no "Defaults.txt", a walk
// that completes records it, and a run-then-exit start walks nothing.
#include "ProgramFixture.h"
#include "base/FileSystem.h"
#include "catalogue/IconPage.h"

#include <algorithm>

namespace {

using lvtest::ProgramRun;
using lvtest::ProgramTest;
using namespace lvtest::program;

// The walk has to last long enough for the first test to see rows while it is still going, so this
// count must stay large.
constexpr int kSeededTypes = 2000;
constexpr wchar_t kProgressUnderWay[] = L"Looking for system icons";

// Starting at 10000 keeps the number five digits wide: index 0 gives .lvwalk10000 and 1999 gives
// .lvwalk11999. The last check of the second test relies on this form.
std::wstring SeededType(int i) {
    return L".lvwalk" + std::to_wstring(10000 + i);
}

class SystemIconsStartTest : public ProgramTest {
protected:
    static void SetUpTestSuite() {
        for (int i = 0; i < kSeededTypes; ++i) {
            HKEY key = nullptr;
            // One call makes both the type's key and the DefaultIcon key below it.
            if (RegCreateKeyExW(HKEY_CLASSES_ROOT, (SeededType(i) + L"\\DefaultIcon").c_str(), 0, nullptr, 0,
                                KEY_SET_VALUE, nullptr, &key, nullptr) != ERROR_SUCCESS)
                continue;
            const std::wstring location = L"c:\\lvwalk\\" + std::to_wstring(i) + L".ico";
            // The null name writes the key's default value. The size is in bytes and includes the
            // closing zero: the location for index 0 has 15 characters, so (15 + 1) * 2 = 32
            // bytes.
            RegSetValueExW(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(location.c_str()),
                           static_cast<DWORD>((location.size() + 1) * sizeof(wchar_t)));
            RegCloseKey(key);
        }
    }
    static void TearDownTestSuite() {
        // The whole tree goes, because RegDeleteKeyW refuses a key that still has a subkey such as
        // DefaultIcon.
        for (int i = 0; i < kSeededTypes; ++i)
            RegDeleteTreeW(HKEY_CLASSES_ROOT, SeededType(i).c_str());
    }

    // The home directory the first run makes in the application data.
    static std::wstring Home() { return lvtest::program::AppDataFolder() + L"\\Oakhollow\\lumivista"; }
    static std::wstring Defaults() { return Home() + L"\\Defaults.txt"; }
    static bool RecordsLeft() {
        std::vector<std::wstring> names = lvtest::NamesIn(Home());
        return std::any_of(names.begin(), names.end(),
                           [](const std::wstring& name) { return name.find(L".tmp") != std::wstring::npos; });
    }
    static int Rows(HWND main) {
        return static_cast<int>(
            SendMessageW(lvtest::ControlById(main, lv::ctl::spSkinListBox9), LB_GETCOUNT, 0, 0));
    }
    static std::wstring Progress(HWND main) {
        return lvtest::WindowText(lvtest::ControlById(main, lv::ctl::SystemIconsProgress));
    }
    static bool UnderWay(const std::wstring& progress) { return progress.rfind(kProgressUnderWay, 0) == 0; }
};

TEST_F(SystemIconsStartTest, RowsArriveDuringTheWalkAndACloseStopsIt) {
    Install();
    ProgramRun run(Exe(), L"/s");
    HWND main = StartShown(run);
    ASSERT_NE(main, nullptr);
    SelectPage(main, lv::SystemIconsPage);
    // The window answers while the walk runs, and the list grows before it ends.
    bool rowsDuringWalk = false;
    // Up to 6000 rounds of 5 ms, about 30 seconds at least. Empty text means no progress is shown
    // yet, so the wait goes on; any other text that is not the under-way one ends it.
    for (int i = 0; i < 6000 && !rowsDuringWalk; ++i) {
        std::wstring progress = Progress(main);
        if (!UnderWay(progress) && !progress.empty())
            break;
        rowsDuringWalk = UnderWay(progress) && Rows(main) > 0;
        if (!rowsDuringWalk)
            lvtest::Pump(5);
    }
    ASSERT_TRUE(rowsDuringWalk) << "rows only at the end: " << testing::PrintToString(Progress(main));
    CloseAndWait(run, main);
    EXPECT_FALSE(lv::IsFile(Defaults())) << "the walk was stopped: nothing recorded";
    EXPECT_FALSE(RecordsLeft()) << "nothing half-written remains";
}

TEST_F(SystemIconsStartTest, RunThenExitWalksNothingAndTheFirstShownRunRecords) {
    Install();
    RunToEnd(L"/x /s");
    EXPECT_FALSE(lv::IsFile(Defaults())) << "a run-then-exit start does not walk the registry";

    ProgramRun run(Exe(), L"/s");
    HWND main = StartShown(run);
    ASSERT_NE(main, nullptr);
    SelectPage(main, lv::SystemIconsPage);
    std::wstring progress;
    for (int i = 0; i < 12000 && (progress.empty() || UnderWay(progress)); ++i) {
        lvtest::Pump(5);
        progress = Progress(main);
    }
    const int rows = Rows(main);
    EXPECT_GE(rows, kSeededTypes);
    EXPECT_EQ(progress, std::to_wstring(rows) + L" system icons");
    CloseAndWait(run, main);
    // One line per icon after the format's line.
    std::string recorded = lvtest::ReadTextFile(Defaults());
    EXPECT_EQ(recorded.rfind("\xEF\xBB\xBF", 0), 0u);
    EXPECT_EQ(std::count(recorded.begin(), recorded.end(), '\n'), rows + 1);
    EXPECT_NE(recorded.find(".lvwalk10000\tc:\\lvwalk\\0.ico\t.lvwalk10000\r\n"), std::string::npos);
    EXPECT_FALSE(RecordsLeft());
}

} // namespace
