#include "controls/DialogSizing.h"

#include <gtest/gtest.h>

namespace {

using lv::Box;
using lv::Extent;

constexpr Extent kMascot{65, 82};

struct QuestionCase {
    const char* name;
    Extent text;
    bool third;
    Extent client;
    Box prompt;
    Box image;
    Box yes, no, cancel;
};

TEST(QuestionSizing, FollowsTheMessage) {
    const QuestionCase cases[] = {
        // A few characters: minimum width 300, balloon as high as the picture, "Yes" and
        // "No" 8 pixels apart around the centre.
        {"short one line",
         {40, 16},
         false,
         {300, 158},
         {80, 16, 68, 82},
         {12, 12, 65, 82},
         {59, 114, 87, 28},
         {154, 114, 87, 28},
         {192, 114, 87, 28}},
        // Many lines: the balloon grows down, the picture is centred on it 16 lower, the
        // buttons follow the client height.
        {"many lines",
         {200, 160},
         false,
         {348, 252},
         {80, 16, 228, 176},
         {12, 63, 65, 82},
         {83, 208, 87, 28},
         {178, 208, 87, 28},
         {192, 208, 87, 28}},
        // Balloon exactly as high as the picture: the picture moves (to 16).
        {"balloon as high as picture",
         {100, 66},
         false,
         {300, 158},
         {80, 16, 128, 82},
         {12, 16, 65, 82},
         {59, 114, 87, 28},
         {154, 114, 87, 28},
         {192, 114, 87, 28}},
        // Wide text: the width follows the balloon, no longer 300.
        {"wide text",
         {400, 16},
         false,
         {548, 158},
         {80, 16, 428, 82},
         {12, 12, 65, 82},
         {183, 114, 87, 28},
         {278, 114, 87, 28},
         {192, 114, 87, 28}},
        // Three buttons: the middle one centred, the others 4 pixels from it.
        {"three buttons",
         {40, 16},
         true,
         {300, 158},
         {80, 16, 68, 82},
         {12, 12, 65, 82},
         {16, 114, 87, 28},
         {107, 114, 87, 28},
         {198, 114, 87, 28}},
        {"three buttons, odd width",
         {401, 16},
         true,
         {549, 158},
         {80, 16, 429, 82},
         {12, 12, 65, 82},
         {140, 114, 87, 28},
         {231, 114, 87, 28},
         {322, 114, 87, 28}},
    };
    for (const QuestionCase& c : cases) {
        SCOPED_TRACE(c.name);
        const lv::QuestionLayout layout = lv::LayOutQuestion(c.text, kMascot, c.third);
        EXPECT_EQ(c.client, layout.client);
        EXPECT_EQ(c.prompt, layout.prompt);
        EXPECT_EQ(c.image, layout.image);
        EXPECT_EQ(c.yes, layout.yes);
        EXPECT_EQ(c.no, layout.no);
        EXPECT_EQ(c.cancel, layout.cancel);
        EXPECT_EQ(c.third, layout.cancelShown);
    }
}

TEST(QuestionSizing, TwoButtonsKeepEightPixelsAroundTheCentre) {
    for (int width : {0, 37, 150, 233, 600}) {
        SCOPED_TRACE(width);
        const lv::QuestionLayout layout = lv::LayOutQuestion({width, 20}, kMascot, false);
        EXPECT_EQ(8, layout.no.left - layout.yes.Right());
        EXPECT_EQ(layout.client.width / 2 - 4, layout.yes.Right());
        EXPECT_EQ(layout.client.height - 16, layout.yes.Bottom());
        EXPECT_GE(layout.client.width, 300);
    }
}

TEST(QuestionSizing, PictureOfAnotherSizeIsCentredOnATallBalloon) {
    const lv::QuestionLayout layout = lv::LayOutQuestion({100, 100}, {40, 30}, false);
    EXPECT_EQ(116, layout.prompt.height);
    EXPECT_EQ((Box{12, 58 - 15 + 16, 40, 30}), layout.image);
}

struct AlertCase {
    const char* name;
    Extent text;
    Extent client;
    Box prompt;
    Box image;
    Box ok;
    int centreWidth;
};

TEST(AlertSizing, FollowsTheMessage) {
    const AlertCase cases[] = {
        // A short text still gets a balloon 190 wide; OK centred on the centre width
        // (295), not on the client width (310).
        {"short alert", {50, 13}, {310, 155}, {80, 16, 190, 82}, {12, 12, 65, 82}, {104, 114, 87, 25}, 295},
        // Right at the minimum and one over it.
        {"text 162 wide",
         {162, 13},
         {310, 155},
         {80, 16, 190, 82},
         {12, 12, 65, 82},
         {104, 114, 87, 25},
         295},
        {"text 163 wide",
         {163, 13},
         {311, 155},
         {80, 16, 191, 82},
         {12, 12, 65, 82},
         {105, 114, 87, 25},
         296},
        {"long text", {300, 65}, {448, 155}, {80, 16, 328, 82}, {12, 12, 65, 82}, {173, 114, 87, 25}, 433},
        {"many lines", {200, 130}, {348, 219}, {80, 16, 228, 146}, {12, 48, 65, 82}, {123, 178, 87, 25}, 333},
    };
    for (const AlertCase& c : cases) {
        SCOPED_TRACE(c.name);
        const lv::AlertLayout layout = lv::LayOutAlert(c.text, kMascot);
        EXPECT_EQ(c.client, layout.client);
        EXPECT_EQ(c.prompt, layout.prompt);
        EXPECT_EQ(c.image, layout.image);
        EXPECT_EQ(c.ok, layout.ok);
        EXPECT_EQ(c.centreWidth, layout.centreWidth);
    }
}

} // namespace
