// What the companion's agent is handed inside the shell: every kind of parcel, from the
// same bytes. A parcel that decodes holds together within the limits the agent relies on.
#include "FuzzCheck.h"
#include "companion/AgentParcels.h"
#include "companion/StartPicture.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace lvcompanion;
    const lv::formats::Bytes bytes(data, size);
    if (auto look = DecodeStartButton(bytes)) {
        const lv::formats::Image& picture = look->picture;
        lvfuzz::Require(picture.width <= kMaxStartPictureSide && picture.height <= kMaxStartPictureSide);
        lvfuzz::Require(picture.pixels.size() == std::size_t(picture.width) * std::size_t(picture.height));
        lvfuzz::Require(look->settings.caption.size() <= kMaxCaptionChars);
        // What decodes encodes back to the same bytes.
        lvfuzz::Require(EncodeStartButton(*look) == std::vector<std::uint8_t>(data, data + size));
    }
    if (auto items = DecodeAnimations(bytes)) {
        std::size_t frameBytes = 0;
        for (const AnimatedItem& item : *items) {
            lvfuzz::Require(item.animation && item.desktopIndex >= 0);
            const AnimationFrames& a = *item.animation;
            lvfuzz::Require(!a.frames.empty() && a.sequence.size() == a.jiffies.size() &&
                            !a.sequence.empty());
            for (std::uint32_t step : a.sequence)
                lvfuzz::Require(step < a.frames.size());
            for (const lv::formats::Image& frame : a.frames) {
                lvfuzz::Require(frame.width == a.width && frame.height == a.height);
                lvfuzz::Require(frame.pixels.size() == std::size_t(a.width) * std::size_t(a.height));
                lvfuzz::Require(frame.mask.size() == frame.pixels.size());
                frameBytes += frame.pixels.size() * 5;
            }
        }
        lvfuzz::Require(frameBytes <= kMaxFrameBytes * kMaxAnimatedItems);
        lvfuzz::Require(EncodeAnimations(*items).has_value());
    }
    if (auto item = DecodeItem(bytes)) {
        lvfuzz::Require(!item->ico.empty() && item->ico.size() <= kMaxItemIconBytes);
        lvfuzz::Require(item->label.size() <= kMaxLabelChars);
    }
    if (auto index = DecodeItemRequest(bytes))
        lvfuzz::Require(*index >= 0);
    return 0;
}
