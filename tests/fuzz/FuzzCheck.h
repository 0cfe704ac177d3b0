// What every fuzz target checks besides the sanitizers: results that hold together.
#pragma once

#include "formats/IconImage.h"
#include "formats/Image.h"
#include "formats/Preview.h"

#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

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

// Tiles the preview built hold together: pictures no larger than shown, shown no larger
// than the largest tile.
inline void CheckTiles(const std::vector<lv::formats::PreviewImage>& tiles) {
    Require(tiles.size() <= lv::formats::kMaxPreviewTiles);
    for (const lv::formats::PreviewImage& tile : tiles) {
        Require(tile.shownWidth <= lv::formats::kMaxShownSide &&
                tile.shownHeight <= lv::formats::kMaxShownSide);
        if (tile.picture) {
            Require(tile.picture->width == tile.shownWidth && tile.picture->height == tile.shownHeight);
            Require(tile.picture->pixels.size() ==
                    static_cast<std::size_t>(tile.shownWidth) * tile.shownHeight);
        }
    }
}

} // namespace lvfuzz
