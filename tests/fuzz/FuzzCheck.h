// What every fuzz target checks besides the sanitizers: results that hold together.
#pragma once

#include "formats/IconImage.h"
#include "formats/Image.h"

#include <cstdint>
#include <cstdlib>
#include <span>

namespace lvfuzz {

inline void Require(bool condition) {
    if (!condition)
        std::abort();
}

// A range a reader handed back lies inside the input.
inline void RequireInside(std::span<const std::uint8_t> part, const std::uint8_t* data, std::size_t size) {
    if (part.empty())
        return;
    Require(part.data() >= data && part.data() + part.size() <= data + size);
}

inline void CheckPicture(const lv::formats::DecodeResult& r) {
    if (r.error != lv::formats::ImageError::None) {
        Require(r.image.pixels.empty());
        return;
    }
    Require(r.image.width > 0 && r.image.height > 0);
    Require(r.image.pixels.size() == static_cast<std::size_t>(r.image.width) * r.image.height);
}

inline void CheckIcon(const lv::formats::DecodeResult& r) {
    CheckPicture(r);
    if (r.error == lv::formats::ImageError::None) {
        Require(r.image.width <= lv::formats::kMaxIconSide && r.image.height <= lv::formats::kMaxIconSide);
        Require(r.image.mask.size() == r.image.pixels.size());
    }
}

} // namespace lvfuzz
