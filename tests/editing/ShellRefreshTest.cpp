#include "EditingFixture.h"

#include "editing/ShellRefresh.h"

namespace {

using namespace lv;
using lvtest::EditingTest;
using lvtest::GetRegString;
using lvtest::SetRegDWord;
using lvtest::SetRegString;

constexpr wchar_t kMetrics[] = L"Control Panel\\Desktop\\WindowMetrics";

const std::vector<std::wstring> kHookSequence = {L"SaveIconPos 11", L"RemoveHookProc", L"SetHookProc",
                                                 L"RestoreIconPos 11"};

TEST_F(EditingTest, RefreshTogglesTheIconSizeAndPutsItBack) {
    struct Case {
        const char* name;
        const wchar_t* stored; // null: no value
        const wchar_t* after;
    };
    const Case cases[] = {
        {"user's size", L"48", L"48"}, {"no value", nullptr, L"32"}, {"already 31", L"31", L"31"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RegDeleteTreeW(HKEY_CURRENT_USER, L"Control Panel");
        if (c.stored)
            SetRegString(HKEY_CURRENT_USER, kMetrics, L"Shell Icon Size", c.stored);
        companion_.calls.clear();
        RefreshOutcome outcome = RefreshShellIcons(companion_);
        EXPECT_TRUE(outcome.toggled);
        EXPECT_EQ(GetRegString(HKEY_CURRENT_USER, kMetrics, L"Shell Icon Size"), c.after);
        EXPECT_EQ(companion_.calls, kHookSequence);
    }
}

TEST_F(EditingTest, RefreshPutsTheHookBackWhenTheToggleFails) {
    // A size stored as a number cannot be read as text: the toggle stops at once.
    SetRegDWord(HKEY_CURRENT_USER, kMetrics, L"Shell Icon Size", 48);
    RefreshOutcome outcome = RefreshShellIcons(companion_);
    EXPECT_FALSE(outcome.toggled);
    EXPECT_EQ(companion_.calls, kHookSequence);
    EXPECT_EQ(GetRegString(HKEY_CURRENT_USER, kMetrics, L"Shell Icon Size"), L"<type 4>");
}

} // namespace
