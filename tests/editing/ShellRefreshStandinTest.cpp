// The refresh with the real companion library against the stand-in shell in another
// process: whatever the shell does with its icons while the size toggles, they end where
// they were.
#include "StandinShell.h"

#include "companion/CompanionLibrary.h"
#include "editing/EditingCompanion.h"
#include "editing/ShellRefresh.h"
#include "support/ScratchRegistry.h"

#include "base/ProgramDirectories.h"

#include <gtest/gtest.h>

namespace {

using lvtest::DesktopItem;
using lvtest::StandinShell;

// Passes every call to the library; while the hook is off the shell's icons are thrown
// about, as a shell rebuilding its icon view may do.
class ShufflingCompanion : public lv::LibraryEditingCompanion {
public:
    ShufflingCompanion(const lv::CompanionLibrary& library, const StandinShell& shell)
        : LibraryEditingCompanion(library), shell_(shell) {}
    void RemoveHookProc() override {
        LibraryEditingCompanion::RemoveHookProc();
        for (int i = 0; i < 3; ++i)
            shell_.MoveItem(i, 300 + 70 * i, 350);
    }

private:
    const StandinShell& shell_;
};

TEST(ShellRefreshStandinTest, IconsEndWhereTheyWere) {
    lvtest::ScratchRegistry registry;
    registry.Redirect(HKEY_CURRENT_USER);
    lvtest::SetRegString(HKEY_CURRENT_USER, L"Control Panel\\Desktop\\WindowMetrics", L"Shell Icon Size",
                         L"40");
    lv::CompanionLibrary library;
    library.Load(lv::ProgramFolder());
    ASSERT_TRUE(library.IsLoaded()) << "LVStartBtn.dll beside the test";

    StandinShell shell({{L"My Computer", 20, 20, L"#ff0000"},
                        {L"Recycle Bin", 20, 120, L"#00ff00"},
                        {L"Notes", 120, 20, L"#0000ff"}});
    ASSERT_TRUE(shell.Ready());
    const std::vector<DesktopItem> before = shell.Items();
    ASSERT_EQ(before.size(), 3u);

    ShufflingCompanion companion(library, shell);
    lv::RefreshOutcome outcome = lv::RefreshShellIcons(companion);
    EXPECT_TRUE(outcome.toggled);
    EXPECT_EQ(outcome.remembered, L"40");
    EXPECT_EQ(
        lvtest::GetRegString(HKEY_CURRENT_USER, L"Control Panel\\Desktop\\WindowMetrics", L"Shell Icon Size"),
        L"40");

    const std::vector<DesktopItem> after = shell.Items();
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < before.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(after[i].label, before[i].label);
        EXPECT_EQ(after[i].x, before[i].x);
        EXPECT_EQ(after[i].y, before[i].y);
    }
    library.RemoveHookProc();
    shell.Close();
}

} // namespace
