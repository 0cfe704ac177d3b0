// The controls of a parent made at once or deferred: what the program sets while a deferred
// parent's controls have no windows is what they show once made, with the handlers run as
// the windows would have run them, and the parent's own steps run in their place.
#include "controls/ControlSet.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

using lv::ControlKind;
using lv::ControlSet;
using lv::ControlSpec;

const wchar_t* const kItems[] = {L"first", L"second", nullptr};

const ControlSpec kTable[] = {
    {.id = 11, .kind = ControlKind::CheckBox, .caption = L"Check", .x = 4, .y = 4, .w = 120, .h = 20},
    {.id = 12, .kind = ControlKind::Edit, .caption = L"start", .x = 4, .y = 28, .w = 120, .h = 22},
    {.id = 13, .kind = ControlKind::DropList, .x = 4, .y = 54, .w = 120, .h = 22, .items = kItems},
    {.id = 14,
     .kind = ControlKind::Slider,
     .x = 4,
     .y = 80,
     .w = 120,
     .h = 30,
     .minValue = 1,
     .maxValue = 10},
    {.id = 15,
     .kind = ControlKind::Label,
     .caption = L"note",
     .x = 4,
     .y = 114,
     .w = 120,
     .h = 16,
     .hidden = true},
    {.id = 16, .kind = ControlKind::Button, .caption = L"Press", .x = 4, .y = 134, .w = 120, .h = 24},
};

class ControlSetTest : public testing::Test {
protected:
    void SetUp() override {
        parent_ = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 300, 300, nullptr, nullptr,
                                  GetModuleHandleW(nullptr), nullptr);
        ASSERT_NE(parent_, nullptr);
        font_ = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    }
    void TearDown() override { DestroyWindow(parent_); }

    void Declare(ControlSet& set) {
        set.CreateAll(parent_, kTable, font_);
        for (const ControlSpec& spec : kTable)
            set.OnChange(spec.id, [this, id = spec.id] { ++fired_[id]; });
    }
    std::vector<int> ChildIds() const {
        std::vector<int> ids;
        for (HWND child = GetWindow(parent_, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
            ids.push_back(GetDlgCtrlID(child));
        return ids;
    }

    HWND parent_ = nullptr;
    HFONT font_ = nullptr;
    std::map<int, int> fired_;
};

TEST_F(ControlSetTest, DeferredControlsHoldWhatIsSetAndShowItWhenMade) {
    ControlSet set;
    set.Defer(parent_);
    Declare(set);
    EXPECT_TRUE(set.IsDeferred(parent_));
    EXPECT_TRUE(ChildIds().empty()) << "no window before the parent is needed";
    EXPECT_EQ(set.Get(11), nullptr);

    // Each setter runs the handler as it does on a window, and the getters read it back.
    set.SetChecked(11, true);
    EXPECT_TRUE(set.Checked(11));
    set.SetText(12, L"start");
    EXPECT_EQ(fired_[12], 0) << "an unchanged text runs nothing";
    set.SetText(12, L"typed");
    EXPECT_EQ(set.Text(12), L"typed");
    set.AddComboItem(13, L"third");
    set.SetComboIndex(13, 7);
    EXPECT_EQ(set.ComboIndex(13), -1) << "an index past the items clears the choice";
    set.SetComboIndex(13, 2);
    EXPECT_EQ(set.ComboText(13), L"third");
    EXPECT_EQ(set.SliderPos(14), 1) << "a slider starts at its minimum";
    set.SetSliderPos(14, 25);
    EXPECT_EQ(set.SliderPos(14), 10) << "kept within its range";
    set.SetSliderPos(14, 10);
    set.Show(15, true);
    set.SetTextQuietly(15, L"shown");
    set.SetHeight(15, 30);
    set.Enable(16, false);
    const std::map<int, int> firedBefore = {{11, 1}, {12, 1}, {13, 2}, {14, 1}};
    EXPECT_EQ(fired_, firedBefore);

    set.CreateDeferred(parent_);
    EXPECT_FALSE(set.IsDeferred(parent_));
    EXPECT_EQ(fired_, firedBefore) << "making the windows runs no handler";
    EXPECT_EQ(SendMessageW(set.Get(11), BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_EQ(set.Text(12), L"typed");
    EXPECT_EQ(SendMessageW(set.Get(13), CB_GETCOUNT, 0, 0), 3);
    EXPECT_EQ(SendMessageW(set.Get(13), CB_GETCURSEL, 0, 0), 2);
    EXPECT_EQ(set.ComboText(13), L"third");
    EXPECT_EQ(SendMessageW(set.Get(14), TBM_GETPOS, 0, 0), 10);
    EXPECT_EQ(SendMessageW(set.Get(14), TBM_GETRANGEMAX, 0, 0), 10);
    EXPECT_NE(GetWindowLongPtrW(set.Get(15), GWL_STYLE) & WS_VISIBLE, 0);
    EXPECT_EQ(set.Text(15), L"shown");
    RECT label{};
    GetWindowRect(set.Get(15), &label);
    EXPECT_EQ(label.bottom - label.top, 30);
    EXPECT_FALSE(IsWindowEnabled(set.Get(16)));
    EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageW(set.Get(16), WM_GETFONT, 0, 0)), font_);

    // From now on the windows are the state: the user's own change reaches the handler.
    SendMessageW(set.Get(11), BM_SETCHECK, BST_UNCHECKED, 0);
    set.Route(WM_COMMAND, MAKEWPARAM(11, BN_CLICKED), reinterpret_cast<LPARAM>(set.Get(11)));
    EXPECT_EQ(fired_[11], 2);
    EXPECT_FALSE(set.Checked(11));
}

TEST_F(ControlSetTest, DeferredControlsAreMadeInTheOrderOfAnImmediateCreation) {
    std::vector<int> immediate;
    {
        ControlSet set;
        Declare(set);
        immediate = ChildIds();
        for (HWND child; (child = GetWindow(parent_, GW_CHILD)) != nullptr;)
            DestroyWindow(child);
    }
    ControlSet set;
    set.Defer(parent_);
    Declare(set);
    set.CreateDeferred(parent_);
    EXPECT_EQ(ChildIds(), immediate) << "the tab order stays the table's";
    EXPECT_EQ(immediate.size(), std::size(kTable));
}

TEST_F(ControlSetTest, StepsRunOnceInTheirPlaceAmongTheControls) {
    const ControlSpec before{.id = 21, .kind = ControlKind::Label, .caption = L"before", .w = 50, .h = 16};
    const ControlSpec after{.id = 22, .kind = ControlKind::Label, .caption = L"after", .w = 50, .h = 16};
    ControlSet set;
    set.Defer(parent_);
    set.Create(parent_, before, font_);
    std::vector<std::string> seen;
    set.WhenCreated(parent_, [&] {
        seen.push_back(std::string("before ") + (set.Get(21) ? "made" : "missing") + ", after " +
                       (set.Get(22) ? "made" : "missing"));
    });
    set.Create(parent_, after, font_);
    EXPECT_TRUE(seen.empty()) << "nothing runs before the parent is needed";

    set.CreateDeferred(parent_);
    EXPECT_EQ(seen, std::vector<std::string>{"before made, after missing"});
    set.CreateDeferred(parent_);
    EXPECT_EQ(seen.size(), 1u) << "made once";

    // A parent made already runs a step at once and makes a control at once.
    set.WhenCreated(parent_, [&] { seen.push_back("at once"); });
    EXPECT_EQ(seen.back(), "at once");
    const ControlSpec late{.id = 23, .kind = ControlKind::Button, .caption = L"late", .w = 50, .h = 20};
    EXPECT_NE(set.Create(parent_, late, font_), nullptr);
}

TEST_F(ControlSetTest, AParentNeverDeferredMakesEverythingAtOnce) {
    ControlSet set;
    bool ran = false;
    set.WhenCreated(parent_, [&] { ran = true; });
    EXPECT_TRUE(ran);
    EXPECT_FALSE(set.IsDeferred(parent_));
    Declare(set);
    EXPECT_EQ(ChildIds().size(), std::size(kTable));
    set.SetChecked(11, true);
    EXPECT_EQ(SendMessageW(set.Get(11), BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_EQ(fired_[11], 1);
}

} // namespace
