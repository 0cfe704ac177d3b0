#include "TestImages.h"

#include "companion/AgentParcels.h"
#include "companion/Animation.h"
#include "companion/IconHandles.h"
#include "companion/PositionSlots.h"
#include "companion/ProcessBitness.h"
#include "formats/IconFile.h"
#include "formats/ImageHandles.h"

#include <gtest/gtest.h>

using namespace lvcompanion;

namespace {

const auto kRed = lvtest::SolidIcoFile(RGB(255, 0, 0));
const auto kBlue = lvtest::SolidIcoFile(RGB(0, 0, 255));

std::shared_ptr<const AnimationFrames> Read(const std::vector<std::uint8_t>& bytes, int side = 32) {
    return ReadAnimation(bytes, side, side);
}

// The colour of a frame's centre pixel, as RGB.
COLORREF CentreOf(const lv::formats::Image& frame) {
    // A pixel is 0xAARRGGBB while a COLORREF keeps red in its lowest byte, so the channels are
    // picked out one by one: 0xFF0000FF becomes RGB(0, 0, 255).
    std::uint32_t p = frame.At(frame.width / 2, frame.height / 2);
    return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
}

TEST(Animation, ReadsFramesSequenceAndRates) {
    lvtest::AniSpec spec;
    spec.frames = {kRed, kBlue};
    spec.rate = 7;
    // Three steps over two frames: sequence and rates are counted in steps, so both results have
    // three entries although only two frames are stored.
    spec.sequence = {1, 0, 1};
    spec.rates = {3, 0, 9};
    auto ani = Read(lvtest::BuildAniFile(spec));
    ASSERT_TRUE(ani);
    ASSERT_EQ(ani->frames.size(), 2u);
    EXPECT_EQ(CentreOf(ani->frames[1]), RGB(0, 0, 255));
    EXPECT_EQ(ani->sequence, (std::vector<std::uint32_t>{1, 0, 1}));
    // A zero rate falls back to the header's.
    EXPECT_EQ(ani->jiffies, (std::vector<std::uint32_t>{3, 7, 9}));
}

TEST(Animation, WithoutSequenceShowsFramesInOrderAtHeaderRate) {
    lvtest::AniSpec spec;
    spec.frames = {kRed, kBlue, kRed};
    // With neither a header rate nor rates of its own, each step has to fall back to
    // kDefaultAniJiffies.
    spec.rate = 0;
    auto ani = Read(lvtest::BuildAniFile(spec));
    ASSERT_TRUE(ani);
    EXPECT_EQ(ani->sequence, (std::vector<std::uint32_t>{0, 1, 2}));
    EXPECT_EQ(ani->jiffies, (std::vector<std::uint32_t>(3, kDefaultAniJiffies)));
}

TEST(Animation, FramesAreKeptAtTheIconSize) {
    lvtest::AniSpec spec;
    // One frame is larger and one smaller than either side asked for, so both shrinking and
    // enlarging are covered.
    spec.frames = {lvtest::SolidIcoFile(RGB(255, 0, 0), 64), lvtest::SolidIcoFile(RGB(0, 0, 255), 16)};
    for (int side : {32, 48}) {
        SCOPED_TRACE(side);
        auto ani = Read(lvtest::BuildAniFile(spec), side);
        ASSERT_TRUE(ani);
        for (const auto& frame : ani->frames) {
            EXPECT_EQ(frame.width, side);
            EXPECT_EQ(frame.height, side);
            EXPECT_EQ(frame.mask.size(), frame.pixels.size());
        }
        EXPECT_EQ(CentreOf(ani->frames[0]), RGB(255, 0, 0));
        // Five bytes a pixel: four of colour and one of mask. Two frames at side 32 make 2 * 32 *
        // 32 * 5 = 10240 bytes.
        EXPECT_EQ(ani->Bytes(), 2u * side * side * 5);
    }
}

TEST(Animation, RefusesDamagedFilesAndFilesBeyondTheLimits) {
    lvtest::AniSpec good;
    good.frames = {kRed, kBlue};
    auto valid = lvtest::BuildAniFile(good);

    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
    };
    std::vector<Case> cases;
    cases.push_back({"empty", {}});
    // A 32x32 mask takes 128 bytes, so cutting 3000 reaches well into the colours, which a frame
    // cannot do without.
    cases.push_back({"cut in the second frame's colours", {valid.begin(), valid.end() - 3000}});
    auto notAcon = valid;
    // Bytes 8 to 11 of a RIFF file hold its form type, after the four-letter tag and the four-byte
    // size.
    notAcon[8] = 'X';
    cases.push_back({"not ACON", notAcon});
    lvtest::AniSpec rawFrames = good;
    rawFrames.flags = 0;
    cases.push_back({"raw bitmap frames", lvtest::BuildAniFile(rawFrames)});
    lvtest::AniSpec noFrames = good;
    noFrames.frames.clear();
    cases.push_back({"no frames", lvtest::BuildAniFile(noFrames)});
    lvtest::AniSpec damagedFrame = good;
    // An icon file's header and single directory entry take 22 bytes, so only 8 bytes of the
    // picture itself remain.
    damagedFrame.frames[1].resize(30);
    cases.push_back({"a frame that does not decode", lvtest::BuildAniFile(damagedFrame)});
    lvtest::AniSpec manyFrames;
    manyFrames.frames.assign(4096, lvtest::SolidIcoFile(RGB(1, 2, 3), 16));
    cases.push_back({"4,096 frames", lvtest::BuildAniFile(manyFrames)});
    lvtest::AniSpec oneOverTheLimit;
    // Together with the file of exactly kMaxFramesPerFile below, this pins the limit down to a
    // single frame.
    oneOverTheLimit.frames.assign(kMaxFramesPerFile + 1, lvtest::SolidIcoFile(RGB(1, 2, 3), 16));
    cases.push_back({"one frame over the limit", lvtest::BuildAniFile(oneOverTheLimit)});
    lvtest::AniSpec manySteps = good;
    // Every step names frame 0, which exists, so the number of steps is the only ground for
    // refusal.
    manySteps.sequence.assign(kMaxStepsPerFile + 1, 0);
    cases.push_back({"more steps than the limit", lvtest::BuildAniFile(manySteps)});
    lvtest::AniSpec hugePng = good;
    // Decoded at four bytes a pixel this frame would need 1.6 GB, so it has to be refused by its
    // size, whatever side was asked for.
    hugePng.frames[0] = lvtest::PngIcoFile(20000, 20000);
    cases.push_back({"a 20000 x 20000 PNG frame", lvtest::BuildAniFile(hugePng)});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(Read(c.bytes));
    }
    // At the limits the file still plays.
    lvtest::AniSpec atTheLimit;
    atTheLimit.frames.assign(kMaxFramesPerFile, lvtest::SolidIcoFile(RGB(1, 2, 3), 16));
    EXPECT_TRUE(Read(lvtest::BuildAniFile(atTheLimit)));
    // Every shorter prefix of a valid file is read safely. (One cut only in the last
    // frame's mask still plays: a 32-bit image may leave its mask out.)
    for (std::size_t n = 0; n + 1 < valid.size(); n += 7) {
        auto ani = ReadAnimation(lv::formats::Bytes(valid.data(), n), 32, 32);
        if (!ani)
            continue;
        // A prefix that is accepted must still be consistent: its size matches its frames, and no
        // step names a frame that was cut away.
        EXPECT_EQ(ani->Bytes(), ani->frames.size() * 32 * 32 * 5) << n;
        for (std::uint32_t frame : ani->sequence)
            EXPECT_LT(frame, ani->frames.size()) << n;
    }
}

TEST(Animation, StepTimeFollowsSpeed) {
    // A jiffy is 1/60 s, so 10 of them at speed 50 take 166.7 ms, rounded to 167. Speed 0 takes
    // four times as long, 75 half and 100 a quarter. Speeds outside 0 to 100 are clamped, so -5
    // gives 667 like 0. One jiffy at speed 100 would be about 4 ms but is held at 10, and 0
    // jiffies count as 10.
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

TEST(IconHandles, IconWrittenAsAFileOfTheSamePixels) {
    lv::formats::Image image;
    image.width = image.height = 16;
    image.bitCount = 32;
    image.pixels.assign(16 * 16, 0xFF00FF00u);
    image.mask.assign(16 * 16, 0);
    // One transparent pixel, clear in colour and set in the mask, so the round trip has to carry
    // the mask as well as the colours.
    image.pixels[0] = 0;
    image.mask[0] = 1;
    const auto file = lv::formats::EncodeIconFile(image);
    const auto read = lv::formats::ReadIconFile(file);
    ASSERT_TRUE(read);
    ASSERT_EQ(read->entries.size(), 1u);
    EXPECT_EQ(read->entries[0].width, 16);
    // The only entry's data ends exactly where the file does, with nothing missing and nothing
    // trailing.
    EXPECT_EQ(read->entries[0].offset + read->entries[0].bytes, file.size());

    lv::UniqueIcon icon = lv::formats::ImageToIcon(image);
    ASSERT_TRUE(icon);
    EXPECT_EQ(lvtest::IconCenterColor(icon.get()), RGB(0, 255, 0));
    // And back to a file: the same layout and pixels.
    EXPECT_EQ(IcoBytesFromIcon(icon.get()), file);
    EXPECT_TRUE(IcoBytesFromIcon(nullptr).empty());
    lv::formats::Image tooLarge = image;
    // A directory entry stores the width in one byte, with 0 meaning 256, so 257 has no encoding.
    // The pixel vector still has 16 x 16 entries, so the refusal must come before any rows are
    // read.
    tooLarge.width = 257;
    EXPECT_TRUE(lv::formats::EncodeIconFile(tooLarge).empty());
}

TEST(ProcessBitness, OnlyTheBuildOfTheSystemsOwnWidthActs) {
    // 32-bit code on 64-bit Windows is refused; so is a list-view structure handed
    // between processes of different layouts.
    EXPECT_FALSE(lv::BuildFitsWindows(true));
    EXPECT_TRUE(lv::BuildFitsWindows(false));
    EXPECT_TRUE(lv::SameLayout(false, false));
    EXPECT_TRUE(lv::SameLayout(true, true));
    EXPECT_FALSE(lv::SameLayout(false, true));
    EXPECT_FALSE(lv::SameLayout(true, false));
    // This 64-bit test on 64-bit Wine.
    EXPECT_EQ(lv::ThisBuildFitsWindows(), sizeof(void*) == 8 || !lv::IsWow64(GetCurrentProcess()));
    EXPECT_TRUE(lv::SameLayoutAs(GetCurrentProcess()));
}

TEST(PositionSlots, MatchesByLabelAndOccurrence) {
    std::vector<PlacedItem> saved = {{L"A", 1, 1}, {L"B", 2, 2}, {L"C", 3, 3}, {L"C", 4, 4}};
    struct Case {
        const char* name;
        std::vector<std::wstring> current;
        // Each move is an index into current and the place to go, in the order of current. The nth
        // item of a label takes the nth saved place of that label. In the second case New gets no
        // move, C at index 1 takes the first saved C at (3, 3), and A at index 2 takes (1, 1).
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
    // These cover a missing half, a wrong separator, letters before or after a number, a bare
    // sign, and a number beyond the 32-bit limit of 2147483647.
    for (const wchar_t* bad : {L"", L"1", L"1,", L",2", L"1;2", L"x,2", L"1,2a", L"99999999999,1", L"-,1"}) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(bad)));
        EXPECT_FALSE(ParsePosition(bad));
    }
}

// What the agent is handed comes back as it was sent.
TEST(AgentParcels, RoundTrips) {
    StartButtonParcel look;
    look.settings.use = true;
    look.settings.textTransparent = true;
    look.settings.caption = L"Caf\u00e9";
    look.settings.fontName = L"Tahoma";
    look.settings.color = int(0x8000000F);
    look.settings.fontStyle = 3;
    look.picture.width = 3;
    look.picture.height = 2;
    look.picture.pixels = {1, 2, 3, 4, 5, 0xFF00FF00u};
    const auto decodedLook = DecodeStartButton(EncodeStartButton(look));
    ASSERT_TRUE(decodedLook);
    EXPECT_TRUE(decodedLook->settings.use);
    EXPECT_FALSE(decodedLook->settings.hide);
    EXPECT_TRUE(decodedLook->settings.textTransparent);
    EXPECT_EQ(decodedLook->settings.caption, L"Caf\u00e9");
    EXPECT_EQ(decodedLook->settings.fontName, L"Tahoma");
    EXPECT_EQ(decodedLook->settings.color, int(0x8000000F));
    EXPECT_EQ(decodedLook->settings.fontStyle, 3);
    EXPECT_EQ(decodedLook->picture.pixels, look.picture.pixels);

    lvtest::AniSpec spec;
    spec.frames = {kRed, kBlue};
    spec.sequence = {1, 0, 1};
    auto spin = Read(lvtest::BuildAniFile(spec));
    ASSERT_TRUE(spin);
    const auto bytes = EncodeAnimations({{4, spin}, {7, spin}});
    ASSERT_TRUE(bytes);
    EXPECT_EQ(bytes->size(), 8 + AnimationParcelBytes(*spin) + 4 + 2 * 8) << "the frames are sent once";
    const auto items = DecodeAnimations(*bytes);
    ASSERT_TRUE(items);
    ASSERT_EQ(items->size(), 2u);
    EXPECT_EQ((*items)[0].desktopIndex, 4);
    EXPECT_EQ((*items)[1].desktopIndex, 7);
    EXPECT_EQ((*items)[0].animation, (*items)[1].animation) << "shared after decoding too";
    EXPECT_EQ((*items)[0].animation->sequence, spin->sequence);
    EXPECT_EQ(CentreOf((*items)[0].animation->frames[1]), RGB(0, 0, 255));
    EXPECT_EQ((*items)[0].animation->frames[0].mask, spin->frames[0].mask);

    const auto item = DecodeItem(EncodeItem({L"My Computer", {1, 2, 3}}));
    ASSERT_TRUE(item);
    EXPECT_EQ(item->label, L"My Computer");
    EXPECT_EQ(item->ico, (std::vector<std::uint8_t>{1, 2, 3}));
    EXPECT_EQ(DecodeItemRequest(EncodeItemRequest(12)), std::optional<int>(12));
}

void PutU32(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        bytes[at + std::size_t(i)] = std::uint8_t(v >> (8 * i));
}

// A parcel is refused whole when a count or size in it does not hold against its bytes or
// the limits; cut short anywhere, none decodes.
TEST(AgentParcels, RefusedWhenASizeDoesNotHold) {
    StartButtonParcel look;
    look.settings.caption = L"Go";
    look.picture.width = 2;
    look.picture.height = 2;
    look.picture.pixels = {1, 2, 3, 4};
    const std::vector<std::uint8_t> good = EncodeStartButton(look);
    // Tag, flags, four numbers, caption (4 + 4 bytes), font name (4), then the picture.
    const std::size_t caption = 24, width = 36, height = 40;
    struct Case {
        const char* name;
        std::size_t at;
        std::uint32_t value;
    };
    const Case cases[] = {
        {"another kind of parcel", 0, 0x53494E41},
        {"caption longer than its bytes", caption, 3},
        {"caption past its limit", caption, std::uint32_t(kMaxCaptionChars + 1)},
        {"picture wider than the limit", width, 65},
        {"picture higher than its bytes", height, 3},
        {"picture of no height", height, 0},
    };
    ASSERT_TRUE(DecodeStartButton(good));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::uint8_t> bad = good;
        PutU32(bad, c.at, c.value);
        EXPECT_FALSE(DecodeStartButton(bad));
    }
    std::vector<std::uint8_t> longer = good;
    longer.push_back(0);
    EXPECT_FALSE(DecodeStartButton(longer)) << "bytes left over";
    for (std::size_t size = 0; size < good.size(); ++size)
        EXPECT_FALSE(DecodeStartButton(lv::formats::Bytes(good.data(), size))) << size;

    lvtest::AniSpec spec;
    spec.frames = {kRed, kBlue};
    auto spin = Read(lvtest::BuildAniFile(spec));
    ASSERT_TRUE(spin);
    const std::vector<std::uint8_t> frames = *EncodeAnimations({{1, spin}});
    const std::size_t frameBytes = 2 * 32 * 32 * 5;
    const std::size_t steps = 24 + frameBytes; // tag, count, width, height, frames, steps
    const Case animationCases[] = {
        {"frame count past the limit", 16, std::uint32_t(kMaxFramesPerFile + 1)},
        {"more frames than bytes", 16, 3},
        {"frame side past the limit", 8, std::uint32_t(kMaxFrameSide + 1)},
        {"a step showing a frame that is not there", steps, 2},
        {"an item showing an animation that is not there", frames.size() - 4, 1},
        {"a negative desktop index", frames.size() - 8, 0xFFFFFFFFu},
        {"more animations than the parcel holds", 4, 2},
    };
    ASSERT_TRUE(DecodeAnimations(frames));
    for (const Case& c : animationCases) {
        SCOPED_TRACE(c.name);
        std::vector<std::uint8_t> bad = frames;
        PutU32(bad, c.at, c.value);
        EXPECT_FALSE(DecodeAnimations(bad));
    }
    // Frames within every per-file limit that together pass the budget.
    AnimationFrames big;
    big.width = big.height = 256;
    big.frames.assign(kMaxFrameBytes / (256 * 256 * 5) + 1, lv::formats::Image{});
    for (lv::formats::Image& frame : big.frames) {
        frame.width = frame.height = 256;
        frame.pixels.assign(256 * 256, 0);
        frame.mask.assign(256 * 256, 0);
    }
    big.sequence = {0};
    big.jiffies = {1};
    EXPECT_FALSE(EncodeAnimations({{0, std::make_shared<AnimationFrames>(big)}})) << "sent past the budget";

    const std::vector<std::uint8_t> item = EncodeItem({L"A", {1, 2, 3}});
    std::vector<std::uint8_t> badItem = item;
    PutU32(badItem, 10, 4); // the icon's size, one byte more than there is
    EXPECT_FALSE(DecodeItem(badItem));
    EXPECT_FALSE(DecodeItem(EncodeItem({L"A", {}}))) << "an item without a picture";
    EXPECT_FALSE(DecodeItemRequest(EncodeItemRequest(-1)));
}

} // namespace
