/*
 * Loads an animated cursor as images of one requested size, with a step order and a time per step.
 * LoadAnimation checks the file's head before reading it whole and passes the bytes to
 * ReadAnimation, which settles the sequence first and then has ReadFrame decode and scale each
 * frame. A failure on the way gives null, not a partial animation. The result is shared and const,
 * so several desktop items can play it at once.
 */
#include "companion/Animation.h"

#include "formats/AniFile.h"
#include "formats/FileBytes.h"
#include "formats/FileKind.h"
#include "formats/IconFile.h"
#include "formats/ImageScale.h"
#include "formats/PngImages.h"

#include <cmath>

namespace lvcompanion {

namespace {

using namespace lv::formats;

// The frame's image nearest the icon size, decoded and brought to it; empty on failure.
Image ReadFrame(Bytes frame, int cx, int cy) {
    const auto file = ReadIconFile(frame);
    if (!file)
        return {};
    std::vector<ImageChoice> choices;
    // The choices keep the order of the entries, so the picked index is valid in both lists.
    for (const IconDirEntry& entry : file->entries) {
        const IconImageInfo info = PeekIconImage(entry.image);
        choices.push_back({info.width, info.height, info.bitCount});
    }
    // Only the width steers the pick; a different height is met by the scaling at the end.
    const auto pick = PickImageForSide(choices, cx);
    if (!pick)
        return {};
    const ImageChoice& chosen = choices[*pick];
    // Judged by the peeked size, so an oversized image is turned away before decoding takes memory
    // for it.
    if (chosen.width <= 0 || chosen.height <= 0 || chosen.width > kMaxFrameSide ||
        chosen.height > kMaxFrameSide)
        return {};
    const DecodeResult decoded = DecodeIconImageWithSystem(file->entries[*pick].image, kMaxFrameSide);
    if (decoded.error != ImageError::None)
        return {};
    if (decoded.image.width == cx && decoded.image.height == cy)
        return decoded.image;
    return ScaleImage(decoded.image, cx, cy);
}

} // namespace

std::size_t AnimationFrames::Bytes() const {
    std::size_t total = 0;
    // A 32 x 32 frame counts 1024 pixels of 4 bytes, 4096 in all, plus its mask; the step lists
    // are left out.
    for (const Image& frame : frames)
        total += frame.pixels.size() * sizeof(std::uint32_t) + frame.mask.size();
    return total;
}

std::shared_ptr<const AnimationFrames> ReadAnimation(Bytes file, int cx, int cy) {
    if (cx <= 0 || cy <= 0 || cx > kMaxFrameSide || cy > kMaxFrameSide)
        return nullptr;
    const auto ani = ReadAniFile(file, kMaxFramesPerFile);
    if (!ani || !ani->header.FramesAreIcons() || ani->frames.size() > kMaxFramesPerFile)
        return nullptr;
    std::vector<std::uint32_t> sequence = ani->sequence;
    if (sequence.empty())
        for (std::uint32_t i = 0; i < ani->frames.size(); ++i)
            sequence.push_back(i);
    else if (ani->header.steps && sequence.size() > ani->header.steps)
        sequence.resize(ani->header.steps);
    // Checked after the cut to the header's step count, so a long sequence chunk passes when the
    // header asks for few enough steps.
    if (sequence.size() > kMaxStepsPerFile)
        return nullptr;

    auto result = std::make_shared<AnimationFrames>();
    result->width = cx;
    result->height = cy;
    for (Bytes frame : ani->frames) {
        result->frames.push_back(ReadFrame(frame, cx, cy));
        // A frame that does not load: the file is not animated rather than shown in part.
        if (result->frames.back().pixels.empty())
            return nullptr;
    }
    const std::uint32_t rate = ani->header.displayRate ? ani->header.displayRate : kDefaultAniJiffies;
    result->jiffies.assign(sequence.size(), rate);
    // All or nothing: with 8 steps, a table of 6 rates is ignored and every step gets the default
    // rate.
    if (ani->rates.size() >= sequence.size())
        for (std::size_t i = 0; i < sequence.size(); ++i)
            result->jiffies[i] = ani->rates[i] ? ani->rates[i] : rate;
    result->sequence = std::move(sequence);
    return result;
}

std::shared_ptr<const AnimationFrames> LoadAnimation(const std::wstring& path, int cx, int cy) {
    std::vector<std::uint8_t> bytes;
    std::uint64_t size = 0;
    if (!ReadFileHead(path, kKindBytes, bytes, size) || KindOfFile(bytes) != FileKind::AnimatedCursor ||
        size > kMaxAniFileBytes)
        return nullptr;
    std::string error;
    // The limit is passed again because the file may have grown since its head was read.
    if (!ReadFileBytes(path, bytes, error, kMaxAniFileBytes))
        return nullptr;
    return ReadAnimation(bytes, cx, cy);
}

unsigned AniStepMilliseconds(std::uint32_t jiffies, int speed) {
    if (speed < 0)
        speed = 0;
    if (speed > 100)
        speed = 100;
    if (jiffies == 0)
        jiffies = kDefaultAniJiffies;
    const double ms = double(jiffies) * 1000.0 / 60.0 * std::exp2(double(50 - speed) / 25.0);
    // 1 jiffy at speed 100 works out at 4.2 ms and is raised to 10.
    if (ms < 10.0)
        return 10;
    // Capped while still a double: a damaged file can hold a rate whose milliseconds would not fit
    // in unsigned, and that conversion is undefined.
    if (ms > 60000.0)
        return 60000;
    return unsigned(ms + 0.5);
}

} // namespace lvcompanion
