// What every fuzz target checks besides the sanitizers: results that hold together.
#pragma once

#include "formats/IconImage.h"
#include "formats/Image.h"
#include "formats/Preview.h"

#include <algorithm>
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

// Tiles the preview built hold together: shown no larger than the largest tile, images
// inside the input. The first few are decoded as the preview decodes a tile it shows:
// from the bytes IconImageReadSize asks for, to the same result as from the whole range,
// at the size shown.
inline void CheckTiles(const std::vector<lv::formats::PreviewImage>& tiles, const std::uint8_t* data,
                       std::size_t size) {
    using namespace lv::formats;
    Require(tiles.size() <= kMaxPreviewTiles);
    std::size_t decoded = 0;
    for (const PreviewImage& tile : tiles) {
        Require(tile.shownWidth <= kMaxShownSide && tile.shownHeight <= kMaxShownSide);
        if (tile.image.Empty())
            continue;
        Require(tile.image.offset <= size && tile.image.size <= size - tile.image.offset);
        if (++decoded > 4)
            continue;
        const Bytes whole(data + tile.image.offset, static_cast<std::size_t>(tile.image.size));
        const Bytes head = whole.first(std::min(whole.size(), kIconImageHeadBytes));
        const std::uint64_t needed = IconImageReadSize(head, whole.size());
        Require(needed <= whole.size());
        const Bytes read =
            whole.first(static_cast<std::size_t>(std::max<std::uint64_t>(needed, head.size())));
        const DecodeResult full =
            DecodeTilePicture(whole, tile.shownWidth, tile.shownHeight, PureIconDecoder());
        const DecodeResult part =
            DecodeTilePicture(read, tile.shownWidth, tile.shownHeight, PureIconDecoder());
        CheckPicture(full);
        Require(full.error == part.error && full.image.pixels == part.image.pixels);
        if (full.error == ImageError::None)
            Require(full.image.width == tile.shownWidth && full.image.height == tile.shownHeight);
    }
}

} // namespace lvfuzz
