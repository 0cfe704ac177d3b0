// The desktop layouts the program keeps per display set-up, against a scratch copy of the
// settings store: each set-up its own layout, the set-up seen longest ago giving way when
// every place is taken, damaged values read as absent; and the set-ups' names.
#include "settings/DesktopLayoutStore.h"
#include "settings/DisplaySetup.h"
#include "support/ScratchRegistry.h"

#include <gtest/gtest.h>

namespace {

using lvcompanion::DesktopLayout;

DesktopLayout LayoutWith(const std::wstring& label, int x) {
    return {{label, 0, x, 10}, {L"Recycle Bin", 1, -5, 20}};
}

std::wstring SetupNumber(int n) {
    return std::to_wstring(640 + n) + L"x480 at 0,0, 96 dpi";
}

class DesktopLayoutStoreTest : public testing::Test {
protected:
    std::wstring Value(const std::wstring& name) const {
        return lvtest::GetRegString(HKEY_CURRENT_USER, scratch_.Path() + L"\\Lumivista\\Desktop Layouts",
                                    name);
    }

    lvtest::ScratchRegistry scratch_;
    lv::DesktopLayoutStore store_{scratch_.Path()};
};

TEST_F(DesktopLayoutStoreTest, EachSetUpKeepsItsOwnLayout) {
    EXPECT_FALSE(store_.Find(L"1024x768 at 0,0, 96 dpi"));
    store_.Save(L"1024x768 at 0,0, 96 dpi", LayoutWith(L"Notes", 300));
    store_.Save(L"800x600 at 0,0, 96 dpi", LayoutWith(L"Notes", 10));
    EXPECT_EQ(store_.Find(L"1024x768 at 0,0, 96 dpi"), LayoutWith(L"Notes", 300));
    EXPECT_EQ(store_.Find(L"800x600 at 0,0, 96 dpi"), LayoutWith(L"Notes", 10));
    store_.Save(L"1024x768 at 0,0, 96 dpi", LayoutWith(L"Games", 400));
    EXPECT_EQ(store_.Find(L"1024x768 at 0,0, 96 dpi"), LayoutWith(L"Games", 400));
    EXPECT_EQ(Value(L"Setup 1"), L"1024x768 at 0,0, 96 dpi");
    EXPECT_EQ(Value(L"Layout 1"), L"0,400,10,Games\n1,-5,20,Recycle Bin\n");
    EXPECT_EQ(Value(L"Setup 3"), L"<absent>");
    EXPECT_FALSE(store_.Find(L""));
}

TEST_F(DesktopLayoutStoreTest, TheSetUpSeenLastIsMarkedOnceAndTheOldestGivesWay) {
    store_.Save(SetupNumber(1), LayoutWith(L"One", 1));
    store_.Save(SetupNumber(2), LayoutWith(L"Two", 2));
    EXPECT_EQ(Value(L"Seen 1"), L"1");
    EXPECT_EQ(Value(L"Seen 2"), L"2");
    // Saved again while it is the set-up seen last: its mark stays.
    store_.Save(SetupNumber(2), LayoutWith(L"Two", 3));
    EXPECT_EQ(Value(L"Seen 2"), L"2");
    store_.Save(SetupNumber(1), LayoutWith(L"One", 1));
    EXPECT_EQ(Value(L"Seen 1"), L"3");

    for (int n = 3; n <= lv::kMostSetups; ++n)
        store_.Save(SetupNumber(n), LayoutWith(L"Many", n));
    // Every place is taken; set-up 2 was seen longest ago.
    store_.Save(L"3840x2160 at 0,0, 192 dpi", LayoutWith(L"New", 9));
    EXPECT_FALSE(store_.Find(SetupNumber(2)));
    EXPECT_EQ(store_.Find(SetupNumber(1)), LayoutWith(L"One", 1));
    EXPECT_EQ(store_.Find(L"3840x2160 at 0,0, 192 dpi"), LayoutWith(L"New", 9));
    EXPECT_EQ(Value(L"Setup 2"), L"3840x2160 at 0,0, 192 dpi");
    EXPECT_EQ(Value(L"Setup " + std::to_wstring(lv::kMostSetups + 1)), L"<absent>");
}

TEST_F(DesktopLayoutStoreTest, DamagedValuesCountAsAbsent) {
    const std::wstring key = scratch_.Path() + L"\\Lumivista\\Desktop Layouts";
    lvtest::SetRegDWord(HKEY_CURRENT_USER, key, L"Setup 1", 7);
    lvtest::SetRegString(HKEY_CURRENT_USER, key, L"Setup 2", L"1024x768 at 0,0, 96 dpi");
    lvtest::SetRegDWord(HKEY_CURRENT_USER, key, L"Layout 2", 7);
    lvtest::SetRegDWord(HKEY_CURRENT_USER, key, L"Seen 2", 7);
    EXPECT_EQ(store_.Find(L"1024x768 at 0,0, 96 dpi"), DesktopLayout{});
    // The damaged place 1 counts as free.
    store_.Save(L"800x600 at 0,0, 96 dpi", LayoutWith(L"Notes", 10));
    EXPECT_EQ(store_.Find(L"800x600 at 0,0, 96 dpi"), LayoutWith(L"Notes", 10));
    EXPECT_EQ(Value(L"Setup 1"), L"800x600 at 0,0, 96 dpi");
}

TEST(DisplaySetup, TextNamesEachMonitorInOrder) {
    lv::DisplaySetup setup;
    setup.monitors.push_back({{-1920, -200, 0, 880}, {-1920, -200, 0, 840}, 144, false});
    setup.monitors.push_back({{0, 0, 1366, 768}, {0, 0, 1366, 738}, 96, true});
    EXPECT_EQ(setup.Text(), L"1920x1080 at -1920,-200, 144 dpi; 1366x768 at 0,0, 96 dpi");
    EXPECT_EQ(lv::DisplaySetup{}.Text(), L"");
    // What the system reports: the primary monitor at the origin, its work area inside it.
    lv::DesktopPixels pixels;
    const lv::DisplaySetup now = lv::ReadDisplaySetup();
    ASSERT_FALSE(now.monitors.empty());
    const auto primary = std::find_if(now.monitors.begin(), now.monitors.end(),
                                      [](const lv::DisplayMonitor& m) { return m.primary; });
    ASSERT_NE(primary, now.monitors.end());
    EXPECT_EQ(primary->area.left, 0);
    EXPECT_EQ(primary->area.top, 0);
    EXPECT_EQ(primary->area.right, GetSystemMetrics(SM_CXSCREEN));
    EXPECT_GE(primary->work.top, primary->area.top);
    EXPECT_LE(primary->work.bottom, primary->area.bottom);
    EXPECT_GT(primary->dpi, 0);
}

} // namespace
