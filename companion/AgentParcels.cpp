#include "companion/AgentParcels.h"

#include "companion/StartPicture.h"

#include <cstring>
#include <map>

namespace lvcompanion {

namespace {

using lv::formats::Bytes;
using lv::formats::ByteView;
using lv::formats::Image;

// Tags that open each kind of parcel: a parcel of one kind is never read as another.
constexpr std::uint32_t kStartButtonTag = 0x4E544253; // "SBTN"
constexpr std::uint32_t kAnimationsTag = 0x53494E41;  // "ANIS"
constexpr std::uint32_t kItemRequestTag = 0x51455249; // "IREQ"
constexpr std::uint32_t kItemTag = 0x4D455449;        // "ITEM"

class Writer {
public:
    void U32(std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            out_.push_back(std::uint8_t(v >> (8 * i)));
    }
    void I32(std::int32_t v) { U32(std::uint32_t(v)); }
    void Text(const std::wstring& text) {
        U32(std::uint32_t(text.size()));
        for (wchar_t c : text) {
            out_.push_back(std::uint8_t(c & 0xFF));
            out_.push_back(std::uint8_t((c >> 8) & 0xFF));
        }
    }
    void Raw(const void* data, std::size_t size) {
        const auto* p = static_cast<const std::uint8_t*>(data);
        out_.insert(out_.end(), p, p + size);
    }
    void Zeros(std::size_t size) { out_.insert(out_.end(), size, 0); }
    std::size_t Size() const { return out_.size(); }
    std::vector<std::uint8_t> Take() { return std::move(out_); }

private:
    std::vector<std::uint8_t> out_;
};

// Reads in order; the first read that does not fit fails every later one.
class Reader {
public:
    explicit Reader(Bytes bytes) : view_(bytes) {}
    bool Ok() const { return ok_; }
    bool AtEnd() const { return ok_ && at_ == view_.Size(); }
    std::uint32_t U32() {
        auto v = ok_ ? view_.U32(at_) : std::nullopt;
        return Advance(v, 4).value_or(0);
    }
    std::int32_t I32() { return std::int32_t(U32()); }
    // A text of at most maxChars units.
    std::wstring Text(std::size_t maxChars) {
        const std::uint32_t count = U32();
        if (count > maxChars)
            ok_ = false;
        std::optional<Bytes> units = Take(std::uint64_t(count) * 2);
        std::wstring text;
        if (!units)
            return text;
        text.resize(count);
        for (std::size_t i = 0; i < count; ++i)
            text[i] = wchar_t((*units)[2 * i] | ((*units)[2 * i + 1] << 8));
        return text;
    }
    std::optional<Bytes> Take(std::uint64_t count) {
        auto part = ok_ ? view_.Sub(at_, count) : std::nullopt;
        return Advance(part, count);
    }
    void Fail() { ok_ = false; }

private:
    template <typename T> std::optional<T> Advance(std::optional<T> value, std::uint64_t count) {
        if (!value) {
            ok_ = false;
            return std::nullopt;
        }
        at_ += count;
        return value;
    }
    ByteView view_;
    std::uint64_t at_ = 0;
    bool ok_ = true;
};

std::size_t PixelCount(int width, int height) {
    return std::size_t(width) * std::size_t(height);
}

// Pixels as 4 bytes each, then (withMask) the mask, one byte per pixel: an image without
// a mask of its own is sent with a clear one. The pixels are copied as they lie in memory:
// Windows (and every host the parcels are fuzzed on) is little-endian.
void PutImage(Writer& out, const Image& image, bool withMask) {
    const std::size_t count = PixelCount(image.width, image.height);
    if (image.pixels.size() == count)
        out.Raw(image.pixels.data(), count * 4);
    else
        out.Zeros(count * 4);
    if (!withMask)
        return;
    if (image.mask.size() == count)
        out.Raw(image.mask.data(), count);
    else
        out.Zeros(count);
}

// An image of width x height (both already within limits) read back.
bool GetImage(Reader& in, Image& image, int width, int height, bool withMask) {
    const std::size_t count = PixelCount(width, height);
    std::optional<Bytes> pixels = in.Take(std::uint64_t(count) * 4);
    std::optional<Bytes> mask = withMask ? in.Take(count) : std::optional<Bytes>(Bytes());
    if (!pixels || !mask)
        return false;
    image.width = width;
    image.height = height;
    image.bitCount = 32;
    image.pixels.resize(count);
    if (count)
        std::memcpy(image.pixels.data(), pixels->data(), count * 4);
    image.mask.assign(mask->begin(), mask->end());
    return true;
}

bool SideWithin(std::uint32_t side, int limit) {
    return side >= 1 && side <= std::uint32_t(limit);
}

} // namespace

std::vector<std::uint8_t> EncodeStartButton(const StartButtonParcel& parcel) {
    const StartButtonSettings& s = parcel.settings;
    Writer out;
    out.U32(kStartButtonTag);
    out.U32((s.use ? 1u : 0u) | (s.hide ? 2u : 0u) | (s.imageTransparent ? 4u : 0u) |
            (s.textTransparent ? 8u : 0u));
    out.I32(s.color);
    out.I32(s.fontSize);
    out.I32(s.fontStyle);
    out.I32(s.fontColor);
    out.Text(s.caption.substr(0, kMaxCaptionChars));
    out.Text(s.fontName.substr(0, kMaxFontNameChars));
    const Image& picture = parcel.picture;
    const bool hasPicture = picture.width > 0 && picture.height > 0 &&
                            picture.width <= kMaxStartPictureSide && picture.height <= kMaxStartPictureSide;
    out.U32(hasPicture ? std::uint32_t(picture.width) : 0);
    out.U32(hasPicture ? std::uint32_t(picture.height) : 0);
    if (hasPicture)
        PutImage(out, picture, false);
    return out.Take();
}

std::optional<StartButtonParcel> DecodeStartButton(Bytes bytes) {
    if (bytes.size() > kMaxStartButtonParcel)
        return std::nullopt;
    Reader in(bytes);
    if (in.U32() != kStartButtonTag)
        return std::nullopt;
    StartButtonParcel parcel;
    StartButtonSettings& s = parcel.settings;
    const std::uint32_t flags = in.U32();
    if (flags & ~0xFu)
        return std::nullopt;
    s.use = flags & 1;
    s.hide = flags & 2;
    s.imageTransparent = flags & 4;
    s.textTransparent = flags & 8;
    s.color = in.I32();
    s.fontSize = in.I32();
    s.fontStyle = in.I32();
    s.fontColor = in.I32();
    s.caption = in.Text(kMaxCaptionChars);
    s.fontName = in.Text(kMaxFontNameChars);
    const std::uint32_t width = in.U32();
    const std::uint32_t height = in.U32();
    if (!in.Ok())
        return std::nullopt;
    if (width || height) {
        if (!SideWithin(width, kMaxStartPictureSide) || !SideWithin(height, kMaxStartPictureSide) ||
            !GetImage(in, parcel.picture, int(width), int(height), false))
            return std::nullopt;
    }
    if (!in.AtEnd())
        return std::nullopt;
    return parcel;
}

std::size_t AnimationParcelBytes(const AnimationFrames& animation) {
    return 16 + animation.frames.size() * PixelCount(animation.width, animation.height) * 5 +
           animation.sequence.size() * 8;
}

std::optional<std::vector<std::uint8_t>> EncodeAnimations(const std::vector<AnimatedItem>& items) {
    if (items.size() > kMaxAnimatedItems)
        return std::nullopt;
    // Each animation once, in the order of its first item.
    std::map<const AnimationFrames*, std::uint32_t> numbers;
    std::vector<const AnimationFrames*> animations;
    for (const AnimatedItem& item : items) {
        if (!item.animation)
            return std::nullopt;
        if (numbers.emplace(item.animation.get(), std::uint32_t(animations.size())).second)
            animations.push_back(item.animation.get());
    }
    Writer out;
    out.U32(kAnimationsTag);
    out.U32(std::uint32_t(animations.size()));
    std::size_t frameBytes = 0;
    for (const AnimationFrames* animation : animations) {
        const AnimationFrames& a = *animation;
        if (!SideWithin(std::uint32_t(a.width), kMaxFrameSide) ||
            !SideWithin(std::uint32_t(a.height), kMaxFrameSide) || a.frames.empty() ||
            a.frames.size() > kMaxFramesPerFile || a.sequence.empty() ||
            a.sequence.size() > kMaxStepsPerFile || a.jiffies.size() != a.sequence.size())
            return std::nullopt;
        frameBytes += a.frames.size() * PixelCount(a.width, a.height) * 5;
        if (frameBytes > kMaxFrameBytes)
            return std::nullopt;
        out.U32(std::uint32_t(a.width));
        out.U32(std::uint32_t(a.height));
        out.U32(std::uint32_t(a.frames.size()));
        out.U32(std::uint32_t(a.sequence.size()));
        for (const Image& frame : a.frames) {
            if (frame.width != a.width || frame.height != a.height)
                return std::nullopt;
            PutImage(out, frame, true);
        }
        for (std::uint32_t step : a.sequence)
            out.U32(step);
        for (std::uint32_t jiffies : a.jiffies)
            out.U32(jiffies);
        if (out.Size() > kMaxAnimationsParcel)
            return std::nullopt;
    }
    out.U32(std::uint32_t(items.size()));
    for (const AnimatedItem& item : items) {
        out.I32(item.desktopIndex);
        out.U32(numbers[item.animation.get()]);
    }
    if (out.Size() > kMaxAnimationsParcel)
        return std::nullopt;
    return out.Take();
}

std::optional<std::vector<AnimatedItem>> DecodeAnimations(Bytes bytes) {
    if (bytes.size() > kMaxAnimationsParcel)
        return std::nullopt;
    Reader in(bytes);
    if (in.U32() != kAnimationsTag)
        return std::nullopt;
    const std::uint32_t animationCount = in.U32();
    if (!in.Ok() || animationCount > kMaxAnimatedItems)
        return std::nullopt;
    std::vector<std::shared_ptr<const AnimationFrames>> animations;
    std::size_t frameBytes = 0;
    for (std::uint32_t n = 0; n < animationCount; ++n) {
        const std::uint32_t width = in.U32(), height = in.U32(), frames = in.U32(), steps = in.U32();
        if (!in.Ok() || !SideWithin(width, kMaxFrameSide) || !SideWithin(height, kMaxFrameSide) ||
            frames < 1 || frames > kMaxFramesPerFile || steps < 1 || steps > kMaxStepsPerFile)
            return std::nullopt;
        // The budget is checked before anything is made of the frames.
        frameBytes += std::size_t(frames) * PixelCount(int(width), int(height)) * 5;
        if (frameBytes > kMaxFrameBytes)
            return std::nullopt;
        auto animation = std::make_shared<AnimationFrames>();
        animation->width = int(width);
        animation->height = int(height);
        animation->frames.resize(frames);
        for (Image& frame : animation->frames)
            if (!GetImage(in, frame, int(width), int(height), true))
                return std::nullopt;
        animation->sequence.resize(steps);
        for (std::uint32_t& step : animation->sequence) {
            step = in.U32();
            if (step >= frames)
                in.Fail();
        }
        animation->jiffies.resize(steps);
        for (std::uint32_t& jiffies : animation->jiffies)
            jiffies = in.U32();
        if (!in.Ok())
            return std::nullopt;
        animations.push_back(std::move(animation));
    }
    const std::uint32_t itemCount = in.U32();
    if (!in.Ok() || itemCount > kMaxAnimatedItems)
        return std::nullopt;
    std::vector<AnimatedItem> items(itemCount);
    for (AnimatedItem& item : items) {
        item.desktopIndex = in.I32();
        const std::uint32_t number = in.U32();
        if (!in.Ok() || item.desktopIndex < 0 || number >= animations.size())
            return std::nullopt;
        item.animation = animations[number];
    }
    if (!in.AtEnd())
        return std::nullopt;
    return items;
}

std::vector<std::uint8_t> EncodeItemRequest(int desktopIndex) {
    Writer out;
    out.U32(kItemRequestTag);
    out.I32(desktopIndex);
    return out.Take();
}

std::optional<int> DecodeItemRequest(Bytes bytes) {
    Reader in(bytes);
    if (in.U32() != kItemRequestTag)
        return std::nullopt;
    const int index = in.I32();
    if (!in.AtEnd() || index < 0)
        return std::nullopt;
    return index;
}

std::vector<std::uint8_t> EncodeItem(const ItemParcel& parcel) {
    Writer out;
    out.U32(kItemTag);
    out.Text(parcel.label.substr(0, kMaxLabelChars));
    const std::size_t size = parcel.ico.size() <= kMaxItemIconBytes ? parcel.ico.size() : 0;
    out.U32(std::uint32_t(size));
    out.Raw(parcel.ico.data(), size);
    return out.Take();
}

std::optional<ItemParcel> DecodeItem(Bytes bytes) {
    if (bytes.size() > kMaxItemParcel)
        return std::nullopt;
    Reader in(bytes);
    if (in.U32() != kItemTag)
        return std::nullopt;
    ItemParcel parcel;
    parcel.label = in.Text(kMaxLabelChars);
    const std::uint32_t size = in.U32();
    if (!in.Ok() || size == 0 || size > kMaxItemIconBytes)
        return std::nullopt;
    std::optional<Bytes> ico = in.Take(size);
    if (!ico || !in.AtEnd())
        return std::nullopt;
    parcel.ico.assign(ico->begin(), ico->end());
    return parcel;
}

} // namespace lvcompanion
