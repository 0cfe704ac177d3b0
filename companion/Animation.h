// The frames of one animated cursor file, read inside the shell's process through the
// shared readers and brought to the size of the desktop's icons, within limits that a
// damaged or hostile file cannot stretch: the file's size, its frame and step counts,
// and the side of a frame's image are capped before anything is decoded.
#pragma once

#include "formats/ByteView.h"
#include "formats/Image.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace lvcompanion {

inline constexpr std::uint64_t kMaxAniFileBytes = 16ull << 20;
inline constexpr std::size_t kMaxFramesPerFile = 256;
inline constexpr std::size_t kMaxStepsPerFile = 4096;
// Larger frame images (a PNG image may claim any size) are refused, not decoded.
inline constexpr int kMaxFrameSide = 256;
// All frames of all running animations together: what the animations may hold in the shell.
inline constexpr std::size_t kMaxFrameBytes = 16u << 20;

struct AnimationFrames {
    int width = 0;
    int height = 0;
    // Each frame at width x height, with its mask.
    std::vector<lv::formats::Image> frames;
    // One entry per step: the frame shown, and for how long in 1/60 s.
    std::vector<std::uint32_t> sequence;
    std::vector<std::uint32_t> jiffies;

    // What the frames take in memory.
    std::size_t Bytes() const;
};

// The rate used when a file gives none (10/60 s, what the shell's own cursors use).
constexpr std::uint32_t kDefaultAniJiffies = 10;

// The animation in file (an animated cursor file's bytes) at cx x cy; null when the file
// is not one, names a frame it does not hold, holds a frame that does not decode, or goes
// past a limit above.
std::shared_ptr<const AnimationFrames> ReadAnimation(lv::formats::Bytes file, int cx, int cy);

// The same from a file: its first bytes must be those of an animated cursor, and it is
// read whole only when no larger than kMaxAniFileBytes.
std::shared_ptr<const AnimationFrames> LoadAnimation(const std::wstring& path, int cx, int cy);

// How long one step of an animation shows, in milliseconds, at speed 0 to 100: speed 50
// keeps the file's own rate, each 25 above halves the time and each 25 below doubles it
// (100 is four times as fast, 0 four times as slow). Never below 10 ms.
unsigned AniStepMilliseconds(std::uint32_t jiffies, int speed);

} // namespace lvcompanion
