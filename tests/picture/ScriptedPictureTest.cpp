// The scripted stand-in for the picture dialog answers as the real one does: the result
// list is reset before each use, a queued choice fills it, a cancel leaves the file name.
#include "support/ScriptedUserInterface.h"

#include <gtest/gtest.h>

namespace {

using lvtest::ScriptedUserInterface;

TEST(ScriptedPicture, QueuedChoicesCancelsAndRecordedRequests) {
    ScriptedUserInterface ui;
    ui.QueuePicture(L"C:\\icons\\lib.dll", {4});
    ui.QueuePicture(L"C:\\icons\\one.ico");
    ui.QueueCancel(ScriptedUserInterface::Kind::Picture);

    lv::PictureRequest request;
    request.title = L"Select an Icon";
    request.singleChoice = true;
    ASSERT_TRUE(ui.ChoosePicture(nullptr, request));
    EXPECT_EQ(L"C:\\icons\\lib.dll", request.fileName);
    EXPECT_EQ(4, request.MarkedTile());
    EXPECT_EQ(-1, request.resultList[1]);

    ASSERT_TRUE(ui.ChoosePicture(nullptr, request));
    EXPECT_EQ(L"C:\\icons\\one.ico", request.fileName);
    EXPECT_EQ(0, request.MarkedTile()) << "nothing marked reads 0";

    request.resultList = {7};
    EXPECT_FALSE(ui.ChoosePicture(nullptr, request));
    EXPECT_EQ(L"C:\\icons\\one.ico", request.fileName) << "cancel leaves the file name";
    EXPECT_EQ(0, request.MarkedTile()) << "the result list is reset all the same";
    EXPECT_FALSE(ui.ChoosePicture(nullptr, request)) << "nothing queued: cancelled";

    const auto asked = ui.RequestsOf(ScriptedUserInterface::Kind::Picture);
    ASSERT_EQ(4u, asked.size());
    EXPECT_EQ(L"Select an Icon", asked[0].picture.title);
    EXPECT_TRUE(asked[0].picture.singleChoice);
    EXPECT_EQ(0u, ui.UnusedAnswers());
}

} // namespace
