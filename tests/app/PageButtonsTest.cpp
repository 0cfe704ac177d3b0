// The four buttons shared by the pages with an item list act on the page shown: pressed on
// an icon page they change that page's entries, pressed on a browsing page they leave the
// icon pages alone.
#include "ProgramFixture.h"

namespace {

using lv::ctl::IconPageControl;
using lv::ctl::IconPageRole;
using lvtest::ProgramRun;
using lvtest::ProgramTest;
using namespace lvtest::program;

TEST_F(ProgramTest, SharedButtonsWorkOnThePageShown) {
    Install();
    struct Case {
        const char* name;
        int page;
        bool iconPageChanged;
    };
    // "Restore Default" needs no dialog: on an icon page it marks the page changed, which
    // the closing question shows.
    for (Case c : {Case{"Desktop Icons", 1, true}, Case{"Cursors", 6, true}, Case{"Directories", 9, false},
                   Case{"Internet Favorites", 10, false}}) {
        SCOPED_TRACE(c.name);
        ProgramRun run(Exe(), L"");
        HWND main = StartShown(run);
        ASSERT_NE(main, nullptr);
        SelectPage(main, c.page);
        HWND restore = lvtest::ControlById(main, IconPageControl(c.page, IconPageRole::Restore));
        ASSERT_NE(restore, nullptr);
        SendMessageW(restore, BM_CLICK, 0, 0);
        PostMessageW(main, WM_CLOSE, 0, 0);
        HWND question = run.WaitWindow(L"TAskUserDialog", c.iconPageChanged ? kStartTimeout : 3000, true);
        EXPECT_EQ(question != nullptr, c.iconPageChanged);
        if (question)
            PostMessageW(question, WM_COMMAND, IDNO, 0);
        DWORD code = 1;
        EXPECT_TRUE(run.WaitExit(kStartTimeout, &code));
        EXPECT_EQ(code, 0u);
    }
}

} // namespace
