// The animated cursor file (.ani) read without any window code: a RIFF file of form
// "ACON" whose "anih" header gives the frame count and default rate, an optional
// "rate" chunk a display time per step, an optional "seq " chunk the frame order, and
// a "LIST" chunk of type "fram" holding one icon or cursor file per frame.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace lvcompanion {

struct AniFrames {
    // Each frame as the bytes of an icon (.ico) or cursor (.cur) file.
    std::vector<std::vector<std::uint8_t>> frames;
    // One entry per animation step: the frame shown and for how long, in 1/60 s.
    std::vector<std::uint32_t> sequence;
    std::vector<std::uint32_t> jiffies;
};

// Frames of an animated cursor file; nullopt when the bytes are not one, are cut short,
// hold raw bitmaps instead of icons, or name a frame that is not there.
std::optional<AniFrames> ParseAniFile(const std::uint8_t* data, std::size_t size);

// The rate used when a file gives none (10/60 s, what the shell's own cursors use).
constexpr std::uint32_t kDefaultAniJiffies = 10;

} // namespace lvcompanion

namespace lvcompanion {

// How long one step of an animation shows, in milliseconds, at speed 0 to 100: speed 50
// keeps the file's own rate, each 25 above halves the time and each 25 below doubles it
// (100 is four times as fast, 0 four times as slow). Never below 10 ms.
unsigned AniStepMilliseconds(std::uint32_t jiffies, int speed);

} // namespace lvcompanion
