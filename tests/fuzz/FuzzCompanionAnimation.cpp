// Animated cursors as the companion library reads them inside the shell's process
// (companion/Animation.h): the chunks, then every frame's image nearest the icon size,
// brought to it. What it gives holds together and stays within its limits.
#include "FuzzCheck.h"
#include "companion/Animation.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace lvcompanion;
    for (int side : {16, 32, 48}) {
        auto animation = ReadAnimation(lv::formats::Bytes(data, size), side, side);
        if (!animation)
            continue;
        lvfuzz::Require(animation->width == side && animation->height == side);
        lvfuzz::Require(!animation->frames.empty() && animation->frames.size() <= kMaxFramesPerFile);
        for (const lv::formats::Image& frame : animation->frames) {
            lvfuzz::Require(frame.width == side && frame.height == side);
            lvfuzz::Require(frame.pixels.size() == static_cast<std::size_t>(side) * side);
        }
        lvfuzz::Require(!animation->sequence.empty() && animation->sequence.size() <= kMaxStepsPerFile);
        lvfuzz::Require(animation->jiffies.size() == animation->sequence.size());
        for (std::uint32_t frame : animation->sequence)
            lvfuzz::Require(frame < animation->frames.size());
        lvfuzz::Require(animation->Bytes() <= animation->frames.size() * side * side * 5);
    }
    return 0;
}
