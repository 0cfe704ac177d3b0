// The colour count of the display, and the two integer helpers.
#include "base/ColorDepth.h"
#include "base/Numbers.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace {

TEST(ColorDepth, ColorCount) {
    // Up to 8 bits the count is two to the power of the depth, so 4 gives 16. Above that, each
    // listed depth gives 16777216, even 9 and 16.
    struct Case {
        int bits;
        long expected;
    } cases[] = {{0, 1},        {1, 2},         {2, 4},         {4, 16},       {8, 256},
                 {9, 16777216}, {16, 16777216}, {24, 16777216}, {32, 16777216}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bits);
        EXPECT_EQ(lv::ColorCountForBits(c.bits), c.expected);
    }
    // The depth depends on the display running the test, so one of four counts is accepted.
    long screen = lv::ScreenColorCount();
    EXPECT_TRUE(screen == 2 || screen == 16 || screen == 256 || screen == 16777216) << screen;
}

TEST(Numbers, LargerAndSmaller) {
    // INT_MIN with INT_MAX catches a comparison made by subtracting, which would overflow.
    struct Case {
        int a, b, larger, smaller;
    } cases[] = {
        {1, 2, 2, 1}, {2, 1, 2, 1}, {-5, 3, 3, -5}, {7, 7, 7, 7}, {INT_MIN, INT_MAX, INT_MAX, INT_MIN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.a) + "," + std::to_string(c.b));
        EXPECT_EQ(lv::Larger(c.a, c.b), c.larger);
        EXPECT_EQ(lv::Smaller(c.a, c.b), c.smaller);
    }
}

} // namespace
