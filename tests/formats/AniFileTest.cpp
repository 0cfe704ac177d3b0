/*
 * Checks the reader of animated cursors on files built in memory from small cursor frames. A test
 * chooses which optional parts go in, reads the bytes back and looks at the header, rates,
 * sequence, title and frames. The last test spoils the bytes or leaves out the frames and expects
 * a refusal.
 */
#include "FormatBuilders.h"
#include "formats/AniFile.h"
#include "formats/IconFile.h"

#include <gtest/gtest.h>

using namespace lv::formats;
using namespace lvtest;

namespace {

std::vector<ByteVector> Frames(int count) {
    std::vector<ByteVector> frames;
    for (int i = 0; i < count; ++i)
        frames.push_back(MakeIconFile(kCursorFileType, {MakeIconImage(32, 32, 4, i)}, 2, 3));
    return frames;
}

} // namespace

TEST(AniFile, ReadsFramesRatesSequenceAndTitle) {
    auto frames = Frames(3);
    // Three frames are shown in four steps because frame 2 comes twice, so there are four rates,
    // one for each step.
    ByteVector bytes = MakeAniFile(frames, {6, 7, 8, 9}, {0, 2, 1, 2}, "Walker");
    auto ani = ReadAniFile(bytes);
    ASSERT_TRUE(ani);
    EXPECT_EQ(3u, ani->header.frames);
    EXPECT_EQ(4u, ani->header.steps);
    EXPECT_TRUE(ani->header.FramesAreIcons());
    EXPECT_TRUE(ani->header.HasSequence());
    EXPECT_EQ((std::vector<std::uint32_t>{6, 7, 8, 9}), ani->rates);
    EXPECT_EQ((std::vector<std::uint32_t>{0, 2, 1, 2}), ani->sequence);
    EXPECT_EQ("Walker", ani->title);
    ASSERT_EQ(3u, ani->frames.size());
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // With both ends given, the lengths are compared too, so a stray extra byte in a frame
        // would fail.
        EXPECT_TRUE(
            std::equal(frames[i].begin(), frames[i].end(), ani->frames[i].begin(), ani->frames[i].end()));
        // A frame is a complete cursor file of its own and goes through the ordinary icon reader.
        auto cursor = ReadIconFile(ani->frames[i]);
        ASSERT_TRUE(cursor);
        EXPECT_EQ(ImageError::None, DecodeIconFileImage(*cursor, 0).error);
    }
}

TEST(AniFile, OptionalChunksMayBeAbsent) {
    ByteVector bytes = MakeAniFile(Frames(2));
    auto ani = ReadAniFile(bytes);
    ASSERT_TRUE(ani);
    EXPECT_EQ(2u, ani->frames.size());
    EXPECT_TRUE(ani->rates.empty());
    EXPECT_TRUE(ani->sequence.empty());
}

TEST(AniFile, OddChunkSizesArePadded) {
    // A title of odd length makes its chunk odd; the chunks after it must still be found.
    ByteVector bytes = MakeAniFile(Frames(1), {}, {}, "Odd");
    auto ani = ReadAniFile(bytes);
    ASSERT_TRUE(ani);
    EXPECT_EQ("Odd", ani->title);
    EXPECT_EQ(1u, ani->frames.size());
}

TEST(AniFile, SequenceNamingMissingFramesIsDropped) {
    // With two frames the valid numbers are 0 and 1. The 5 makes the reader drop the whole
    // sequence, while the frames are kept.
    ByteVector bytes = MakeAniFile(Frames(2), {}, {0, 1, 5});
    auto ani = ReadAniFile(bytes);
    ASSERT_TRUE(ani);
    EXPECT_TRUE(ani->sequence.empty());
    EXPECT_EQ(2u, ani->frames.size());
}

TEST(AniFile, RejectsFilesWithoutHeaderOrFrames) {
    ByteVector noFrames = MakeAniFile({});
    EXPECT_FALSE(ReadAniFile(noFrames));
    ByteVector wrongForm = MakeAniFile(Frames(1));
    // The form type follows the four letters of RIFF and the four bytes of size, so byte 8 is its
    // first letter.
    wrongForm[8] = 'W'; // "WCON"
    EXPECT_FALSE(ReadAniFile(wrongForm));
    ByteVector cut = MakeAniFile(Frames(1));
    // The RIFF head takes 12 bytes and the chunk head 8, so the 36 bytes of the animation header
    // would run to byte 56.
    cut.resize(40); // ends inside the header chunk
    EXPECT_FALSE(ReadAniFile(cut));
}
