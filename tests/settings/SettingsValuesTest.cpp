// The texts and numbers the settings pages write, checked directly: the Recycle Bin's
// "LocalizedString" and the Start button's font as the store keeps it.
#include "settings/ShellValues.h"
#include "settings/StartButtonFont.h"

#include <gtest/gtest.h>

namespace {

// The text up to and including the last comma is kept and the name follows it; without a comma the
// name stands alone. "@a.dll,1,-2" keeps "@a.dll,1,", and the comma inside "Trash, full" plays no
// part.
TEST(RecycleBinCaption, LocalizedStringKeepsItsResourceReferenceUpToTheLastComma) {
    struct Case {
        const wchar_t* localized;
        const wchar_t* name;
        const wchar_t* expected;
    };
    const Case cases[] = {
        {L"%SystemRoot%\\system32\\shell32.dll,-8964", L"Bin", L"%SystemRoot%\\system32\\shell32.dll,Bin"},
        {L"", L"Bin", L"Bin"},
        {L"Recycle Bin", L"Bin", L"Bin"},
        {L"@a.dll,1,-2", L"Trash, full", L"@a.dll,1,Trash, full"},
        {L"x.dll,", L"", L"x.dll,"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.localized)));
        EXPECT_EQ(lv::LocalizedStringWith(c.localized, c.name), c.expected);
    }
}

LOGFONTW Font(LONG weight, bool italic, bool underline, bool strikeOut) {
    LOGFONTW font{};
    font.lfWeight = weight;
    font.lfItalic = italic;
    font.lfUnderline = underline;
    font.lfStrikeOut = strikeOut;
    return font;
}

// Bold counts 1, italic 2, and underline with strike-out 12, so the last case is 1 + 12 = 13.
// Semibold (600) does not count as bold, while 700 and 900 do.
TEST(StartButtonFont, StyleIsTheSumOfItsFlags) {
    EXPECT_EQ(lv::FontStyleFlags(Font(FW_NORMAL, false, false, false)), 0);
    EXPECT_EQ(lv::FontStyleFlags(Font(FW_BOLD, true, false, false)), 3);
    EXPECT_EQ(lv::FontStyleFlags(Font(FW_SEMIBOLD, true, false, false)), 2);
    EXPECT_EQ(lv::FontStyleFlags(Font(FW_HEAVY, false, true, true)), 13);
}

TEST(StartButtonFont, PointSizesSurviveTheHeightInPixels) {
    for (int dpi : {96, 120, 72, 144}) {
        // From 72 dpi up a pixel is no larger than a point, so rounding to whole pixels cannot
        // merge two neighbouring sizes.
        for (int points = 1; points <= 72; ++points) {
            SCOPED_TRACE(std::to_string(dpi) + " dpi, " + std::to_string(points) + " points");
            EXPECT_EQ(lv::FontPointSize(lv::FontHeightForPoints(points, dpi), dpi), points);
        }
    }
    EXPECT_EQ(lv::FontPointSize(-13, 96), 10); // 9.75 points
    // 16 * 72 / 96 = 12; the sign of the height makes no difference.
    EXPECT_EQ(lv::FontPointSize(16, 96), 12);  // a cell height counts the same
    // A resolution of 0 must yield 0 instead of a division by it.
    EXPECT_EQ(lv::FontPointSize(-13, 0), 0);
}

} // namespace
