// What the library's callers hand its agents inside the shell, and what an agent hands
// back, as the bytes of one parcel in a shared section (SharedSection.h). Everything the
// shell shows comes to it decoded and at the size it is shown: the shell's threads open no
// file the user named, however slow the disk or share it lies on. The agent decodes what it
// is given against the bytes and the limits below, which the sender keeps too; a parcel
// that breaks one is refused whole. Pure code, no window calls: it is fuzzed.
//
// Numbers are 4 bytes, little-endian; a text is its count of UTF-16 units, then the units;
// pixels are 4 bytes each (formats/Image.h), a mask one byte per pixel.
#pragma once

#include "companion/Animation.h"
#include "companion/CompanionSettings.h"
#include "formats/ByteView.h"
#include "formats/Image.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace lvcompanion {

// What a parcel may hold.
inline constexpr std::size_t kMaxCaptionChars = 1024;
inline constexpr std::size_t kMaxFontNameChars = 64;
inline constexpr std::size_t kMaxLabelChars = 260;
inline constexpr std::size_t kMaxItemIconBytes = 1u << 20;
inline constexpr std::size_t kMaxAnimatedItems = 1000;
// The largest parcel of each kind; the section is made this large, and no more is copied.
inline constexpr std::size_t kMaxStartButtonParcel = 64u << 10;
inline constexpr std::size_t kMaxAnimationsParcel = kMaxFrameBytes + (1u << 20);
inline constexpr std::size_t kMaxItemParcel = kMaxItemIconBytes + 4096;

// The Start button's look: the settings (the picture's path is not sent) and the picture
// brought to the size it is drawn at, at most kMaxStartPictureSide on its longer side;
// an empty picture (0 x 0) draws none.
struct StartButtonParcel {
    StartButtonSettings settings;
    lv::formats::Image picture;
};
std::vector<std::uint8_t> EncodeStartButton(const StartButtonParcel& parcel);
std::optional<StartButtonParcel> DecodeStartButton(lv::formats::Bytes bytes);

// The animated desktop items: which item shows which animation; items showing the same
// animation share it, in the parcel and after decoding.
struct AnimatedItem {
    int desktopIndex = 0;
    std::shared_ptr<const AnimationFrames> animation;
};
// The bytes one animation takes in the parcel, items apart.
std::size_t AnimationParcelBytes(const AnimationFrames& animation);
// Nullopt when the animations' frames or the parcel would go past their limits.
std::optional<std::vector<std::uint8_t>> EncodeAnimations(const std::vector<AnimatedItem>& items);
std::optional<std::vector<AnimatedItem>> DecodeAnimations(lv::formats::Bytes bytes);

// A request for one desktop item, and the item handed back: its label and its picture as
// the bytes of an icon file.
std::vector<std::uint8_t> EncodeItemRequest(int desktopIndex);
std::optional<int> DecodeItemRequest(lv::formats::Bytes bytes);
struct ItemParcel {
    std::wstring label;
    std::vector<std::uint8_t> ico;
};
std::vector<std::uint8_t> EncodeItem(const ItemParcel& parcel);
std::optional<ItemParcel> DecodeItem(lv::formats::Bytes bytes);

} // namespace lvcompanion
