#include "TestImages.h"

#include "companion/AniFile.h"
#include "companion/IcoFile.h"
#include "companion/IconHandles.h"
#include "companion/PositionSlots.h"

#include <gtest/gtest.h>

using namespace lvcompanion;

namespace {

const auto kRed = lvtest::SolidIcoFile(RGB(255, 0, 0));
const auto kBlue = lvtest::SolidIcoFile(RGB(0, 0, 255));

TEST(AniFile, ReadsFramesSequenceAndRates) {
    lvtest::AniSpec spec;
    spec.frames = {kRed, kBlue};
    spec.rate = 7;
    spec.sequence = {1, 0, 1};
    spec.rates = {3, 0, 9};
    auto bytes = lvtest::BuildAniFile(spec);
    auto ani = ParseAniFile(bytes.data(), bytes.size());
    ASSERT_TRUE(ani);
    ASSERT_EQ(ani->frames.size(), 2u);
    EXPECT_EQ(ani->frames[1], kBlue);
    EXPECT_EQ(ani->sequence, (std::vector<std::uint32_t>{1, 0, 1}));
    // A zero rate falls back to the header's.
    EXPECT_EQ(ani->jiffies, (std::vector<std::uint32_t>{3, 7, 9}));
}

TEST(AniFile, WithoutSequenceShowsFramesInOrderAtHeaderRate) {
    lvtest::AniSpec spec;
    spec.frames = {kRed, kBlue, kRed};
    spec.rate = 0;
    auto bytes = lvtest::BuildAniFile(spec);
    auto ani = ParseAniFile(bytes.data(), bytes.size());
    ASSERT_TRUE(ani);
    EXPECT_EQ(ani->sequence, (std::vector<std::uint32_t>{0, 1, 2}));
    EXPECT_EQ(ani->jiffies, (std::vector<std::uint32_t>(3, kDefaultAniJiffies)));
}

TEST(AniFile, RejectsDamagedFiles) {
    lvtest::AniSpec good;
    good.frames = {kRed, kBlue};
    auto valid = lvtest::BuildAniFile(good);

    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
    };
    std::vector<Case> cases;
    cases.push_back({"empty", {}});
    cases.push_back({"cut in the frame list", {valid.begin(), valid.end() - 40}});
    auto notAcon = valid;
    notAcon[8] = 'X';
    cases.push_back({"not ACON", notAcon});
    lvtest::AniSpec rawFrames = good;
    rawFrames.flags = 0;
    cases.push_back({"raw bitmap frames", lvtest::BuildAniFile(rawFrames)});
    lvtest::AniSpec badSequence = good;
    badSequence.sequence = {0, 2};
    cases.push_back({"sequence names a missing frame", lvtest::BuildAniFile(badSequence)});
    lvtest::AniSpec noFrames = good;
    noFrames.frames.clear();
    cases.push_back({"no frames", lvtest::BuildAniFile(noFrames)});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(ParseAniFile(c.bytes.data(), c.bytes.size()));
    }
    // Every shorter prefix of a valid file is read safely (and refused).
    for (std::size_t n = 0; n + 1 < valid.size(); n += 7)
        EXPECT_FALSE(ParseAniFile(valid.data(), n)) << n;
}

TEST(AniFile, StepTimeFollowsSpeed) {
    struct Case {
        std::uint32_t jiffies;
        int speed;
        unsigned ms;
    } cases[] = {
        {10, 50, 167}, {10, 100, 42}, {10, 0, 667},  {10, 75, 83},
        {1, 100, 10},  {10, -5, 667}, {10, 500, 42}, {0, 50, 167},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.jiffies) + " jiffies, speed " + std::to_string(c.speed));
        EXPECT_EQ(AniStepMilliseconds(c.jiffies, c.speed), c.ms);
    }
}

TEST(IcoFile, BuiltFileLoadsAsTheSameIcon) {
    std::vector<std::uint32_t> pixels(16 * 16, 0xFF00FF00u);
    std::vector<bool> transparent(16 * 16, false);
    pixels[0] = 0;
    transparent[0] = true;
    auto file = BuildIcoFile(16, 16, pixels, transparent);
    auto images = ReadIcoDirectory(file.data(), file.size());
    ASSERT_TRUE(images);
    ASSERT_EQ(images->size(), 1u);
    EXPECT_EQ((*images)[0].width, 16);
    EXPECT_EQ((*images)[0].offset + (*images)[0].size, file.size());

    lv::UniqueIcon icon = IconFromIcoBytes(file, 16, 16);
    ASSERT_TRUE(icon);
    EXPECT_EQ(lvtest::IconCenterColor(icon.get()), RGB(0, 255, 0));
    // And back to a file: the same layout and pixels.
    auto again = IcoBytesFromIcon(icon.get());
    EXPECT_EQ(again, file);
}

TEST(IcoFile, RefusesBadDirectoriesAndSizes) {
    std::vector<std::uint8_t> cursorHeader{0, 0, 2, 0, 0, 0};
    EXPECT_TRUE(ReadIcoDirectory(cursorHeader.data(), cursorHeader.size()));
    std::vector<std::uint8_t> wrongType{0, 0, 3, 0, 0, 0};
    EXPECT_FALSE(ReadIcoDirectory(wrongType.data(), wrongType.size()));
    auto file = lvtest::SolidIcoFile(RGB(1, 2, 3));
    EXPECT_FALSE(ReadIcoDirectory(file.data(), 20)); // entry cut off
    auto images = ReadIcoDirectory(file.data(), file.size() - 1);
    ASSERT_TRUE(images);
    EXPECT_TRUE(images->empty()); // image runs past the end: left out
    EXPECT_TRUE(BuildIcoFile(0, 16, {}, {}).empty());
    EXPECT_TRUE(BuildIcoFile(2, 2, {1, 2, 3}, {false, false, false, false}).empty());
}

TEST(PositionSlots, MatchesByLabelAndOccurrence) {
    std::vector<PlacedItem> saved = {{L"A", 1, 1}, {L"B", 2, 2}, {L"C", 3, 3}, {L"C", 4, 4}};
    struct Case {
        const char* name;
        std::vector<std::wstring> current;
        std::vector<ItemMove> moves;
    } cases[] = {
        {"same desktop", {L"A", L"B", L"C", L"C"}, {{0, 1, 1}, {1, 2, 2}, {2, 3, 3}, {3, 4, 4}}},
        {"one removed, one added, reordered", {L"New", L"C", L"A"}, {{1, 3, 3}, {2, 1, 1}}},
        {"a third C has no place", {L"C", L"C", L"C"}, {{0, 3, 3}, {1, 4, 4}}},
        {"labels are compared exactly", {L"a", L"B "}, {}},
        {"empty desktop", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(MatchSavedPositions(saved, c.current), c.moves);
    }
}

TEST(PositionSlots, PositionText) {
    EXPECT_EQ(FormatPosition(-12, 340), L"-12,340");
    auto p = ParsePosition(L"-12,340");
    ASSERT_TRUE(p);
    EXPECT_EQ(p->x, -12);
    EXPECT_EQ(p->y, 340);
    for (const wchar_t* bad : {L"", L"1", L"1,", L",2", L"1;2", L"x,2", L"1,2a", L"99999999999,1", L"-,1"}) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(bad)));
        EXPECT_FALSE(ParsePosition(bad));
    }
}

} // namespace
