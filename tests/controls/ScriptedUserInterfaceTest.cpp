// The scripted stand-in other handlers' tests rely on: answers in order, requests recorded.
#include "support/ScriptedUserInterface.h"

#include <gtest/gtest.h>

namespace {

using lvtest::ScriptedUserInterface;

// Answers, colours and fonts are queued up front and used up by the calls that follow.
TEST(ScriptedUserInterface, AnswersInOrderAndRecordsEveryRequest) {
    ScriptedUserInterface ui;
    ui.QueueAnswer(6);
    ui.QueueAnswer(2);
    ui.QueueColour(RGB(1, 2, 3));
    ui.QueueCancel(ScriptedUserInterface::Kind::Colour);
    LOGFONTW chosen{};
    chosen.lfHeight = -21;
    ui.QueueFont(chosen, RGB(9, 9, 9));

    EXPECT_EQ(6, ui.AskUser(L"c", L"first?", L"Yes", L"No", L""));
    EXPECT_EQ(2, ui.AskUser(L"c", L"second?", L"Yes", L"No", L"Cancel"));
    // The two queued answers are gone by now, so the script gives 7, the same value as a No.
    EXPECT_EQ(7, ui.AskUser(L"c", L"nothing queued?", L"Yes", L"No", L"")) << "as when the dialog fails";
    ui.ShowAlert(L"title", L"message");

    // Starts with a colour other than the queued one, so the check shows that the script wrote it.
    COLORREF colour = RGB(50, 50, 50);
    EXPECT_TRUE(ui.ChooseColour(nullptr, colour));
    EXPECT_EQ(RGB(1, 2, 3), colour);
    // Takes the queued cancel. The next call finds the queue empty and gives the same result, so a
    // test that forgets to queue a colour sees a cancelled dialog.
    EXPECT_FALSE(ui.ChooseColour(nullptr, colour));
    EXPECT_EQ(RGB(1, 2, 3), colour) << "a cancelled dialog leaves the colour alone";
    EXPECT_FALSE(ui.ChooseColour(nullptr, colour)) << "nothing queued: cancelled";

    LOGFONTW font{};
    COLORREF fontColour = 0;
    EXPECT_TRUE(ui.ChooseFont(nullptr, font, fontColour));
    EXPECT_EQ(-21, font.lfHeight);
    EXPECT_EQ(RGB(9, 9, 9), fontColour);

    EXPECT_EQ(0u, ui.UnusedAnswers());
    // Three questions, one alert, three colour requests and one font request; cancelled and
    // unanswered calls are recorded too.
    ASSERT_EQ(8u, ui.Requests().size());
    const auto questions = ui.RequestsOf(ScriptedUserInterface::Kind::Question);
    ASSERT_EQ(3u, questions.size());
    EXPECT_EQ(L"second?", questions[1].message);
    EXPECT_EQ(L"Cancel", questions[1].third);
    const auto alerts = ui.RequestsOf(ScriptedUserInterface::Kind::Alert);
    ASSERT_EQ(1u, alerts.size());
    EXPECT_EQ(L"title", alerts[0].caption);
    EXPECT_EQ(L"message", alerts[0].message);
}

} // namespace
