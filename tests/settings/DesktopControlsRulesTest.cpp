// The Desktop Controls page's decisions about what Windows stores, checked directly.
#include "settings/DesktopControlsRules.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Table checks of two conversions: a stored icon cache size into a list item, and registry text
// into a whole number with a fallback.
TEST(DesktopControlsRules, IconCacheBoxShowsOnlyItsOwnSizes) {
    struct Case {
        std::optional<int> read;
        int item;
    };
    // A number that is none of the four sizes gives item 0, but a value that could not be read
    // gives item 1, as 2048 does.
    const Case cases[] = {{1024, 0}, {2048, 1}, {4096, 2}, {8192, 3},
                          {3000, 0}, {0, 0},    {-1, 0},   {std::nullopt, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.read ? std::to_string(*c.read) : "unreadable");
        EXPECT_EQ(lv::CacheSizeItem(c.read), c.item);
    }
}

TEST(DesktopControlsRules, WholeNumbersOfTheShellIconValues) {
    EXPECT_EQ(lv::WholeNumberOr(L"48", 32), 48);
    EXPECT_EQ(lv::WholeNumberOr(L"-3", 32), -3);
    EXPECT_EQ(lv::WholeNumberOr(L"", 32), 32);
    EXPECT_EQ(lv::WholeNumberOr(L"4 ", 32), 32);
    EXPECT_EQ(lv::WholeNumberOr(L"0x30", 32), 32);
    EXPECT_EQ(lv::WholeNumberOr(L"99999999999", 32), 32);
}

} // namespace
