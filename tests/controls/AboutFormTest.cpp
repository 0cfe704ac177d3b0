// The about box, shown for real and driven from a second thread: its size and frame, the
// texts set when it opens, "&Help" asking for the about topic, and "Ok" closing it.
#include "DialogDriver.h"

#include "controls/AboutForm.h"
#include "support/ScriptedSystemRequests.h"

#include <gtest/gtest.h>

namespace {

using namespace lvtest;
using lv::TAboutform;

// The help requests land in the scripted object instead of opening anything, and are checked only
// after the box has gone.
TEST(AboutBox, ShowsItsTextsAndAsksForTheAboutTopic) {
    ScriptedSystemRequests system;
    lv::AboutTexts texts;
    texts.contact = L"https://www.oakhollow.example/";
    // Execute does not return until the box closes, so it gets its own thread. The lambda refers
    // to the locals above, which must therefore outlive that thread's work.
    UiThread ui([&] {
        TAboutform::Execute(nullptr, system, texts);
        return 0;
    });
    HWND box = WaitForWindow(TAboutform::kClassName);
    ASSERT_NE(box, nullptr);

    RECT client;
    GetClientRect(box, &client);
    // A client rectangle starts at 0,0, so right and bottom are its width and height.
    EXPECT_EQ(client.right, 458);
    EXPECT_EQ(client.bottom, 338);
    const LONG style = GetWindowLongW(box, GWL_STYLE);
    EXPECT_FALSE(style & WS_CAPTION) << "borderless, no caption buttons";
    EXPECT_FALSE(style & WS_SYSMENU);
    RECT frame;
    GetWindowRect(box, &frame);
    // The 2 pixels of tolerance absorb the rounding when the screen or box width is odd.
    EXPECT_NEAR((frame.left + frame.right) / 2, GetSystemMetrics(SM_CXSCREEN) / 2, 2);

    // The two lines are separated by a lone carriage return, without a line feed.
    EXPECT_EQ(Text(GetDlgItem(box, TAboutform::kVersionId)), L"Version: 3.37\rAugust 27, 2006");
    EXPECT_EQ(Text(GetDlgItem(box, TAboutform::kTitleId)), L"Lumivista");
    // Only the contact was changed above, so this is the default notice.
    EXPECT_EQ(Text(GetDlgItem(box, TAboutform::kNoticeId)), texts.notice);
    EXPECT_EQ(Text(GetDlgItem(box, TAboutform::kContactId)), L"https://www.oakhollow.example/");
    EXPECT_EQ(ChildBox(box, TAboutform::kOkId).left, 252);
    EXPECT_EQ(ChildBox(box, TAboutform::kOkId).top, 284);
    EXPECT_EQ(ChildBox(box, TAboutform::kHelpId).left, 341);
    EXPECT_EQ(ChildBox(box, TAboutform::kVersionId).left, 164);
    EXPECT_EQ(ChildBox(box, TAboutform::kFrameId).right - ChildBox(box, TAboutform::kFrameId).left, 118);
    EXPECT_EQ(Text(GetDlgItem(box, TAboutform::kOkId)), L"Ok");
    EXPECT_EQ(Text(GetDlgItem(box, TAboutform::kHelpId)), L"&Help");
    SaveScreenshot(box, L"about-box");

    Click(box, TAboutform::kHelpId);
    // Staying open cannot be waited for, so a fixed pause gives a box that wrongly closes the time
    // to do so.
    Sleep(300);
    EXPECT_TRUE(IsWindowVisible(box)) << "help leaves the box open";
    Click(box, TAboutform::kOkId);
    ui.Finish();
    EXPECT_FALSE(IsWindow(box)) << "made for one showing";
    // ASSERT, because indexing an empty list would crash the test.
    ASSERT_EQ(system.help.size(), 1u);
    EXPECT_EQ(system.help[0].command, lv::HelpCommand::Context);
    EXPECT_EQ(system.help[0].context, 10u);
}

} // namespace
