// The decoded pictures of a preview's tiles: each decoded from the file when its tile is
// first shown, at the size the tile shows it at, and kept in a cache of a fixed budget.
// Tiles in view (and those decoded ahead of a scroll, near the view) are the last to be
// given up; the others go least recently shown first. Memory stays within the budget
// however many icons the file holds; no window code, and no handle is held.
#pragma once

#include "controls/picture/PreviewContent.h"
#include "formats/FileBytes.h"
#include "formats/FileReader.h"
#include "formats/Image.h"

#include <cstddef>
#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace lv {

// What the cache keeps in all: 16 MB, four million pixels. A preview of a whole
// 1,920 x 1,080 screen shows about 1,270 icon tiles (5 MB) or thirty-five 256-pixel images
// (9 MB) at once, so the view fits, with a screen or more around it.
inline constexpr std::size_t kTilePictureBudget = 16u << 20;
// What a kept entry costs besides its pixels (its place in the map and the list), so
// that tiles without a picture are counted too.
inline constexpr std::size_t kTilePictureEntryBytes = 128;

class TilePictures {
public:
    explicit TilePictures(std::size_t budget = kTilePictureBudget) : budget_(budget) {}

    // Forgets every picture: the content's file is the one read from now on.
    void Reset(const PreviewContent& content);

    // Starts a new view (a paint): the tiles looked up from now on are the ones in view,
    // or near it, and keep their pictures until the next view begins.
    void BeginView();

    // The tile's picture: 32-bit pixels, premultiplied by their alpha (ready for
    // AlphaBlend), at the tile's shown size. Decoded when it is not kept, and then kept
    // when that fits in the budget without giving up a picture of the current view.
    // Null when the tile has no image, or its image cannot be read or decoded.
    std::shared_ptr<const formats::Image> Picture(const PreviewTile& tile);

    // Whether the tile's picture (or that it has none) is known without reading the file.
    bool Known(const PreviewTile& tile) const;
    // Whether the tile's picture can be kept beside those of the current view.
    bool RoomFor(const PreviewTile& tile) const;

    // Closes the file, which stays open from the first picture read until this call.
    void CloseFile() { file_.reset(); }

    std::size_t KeptBytes() const { return kept_; }
    std::size_t PeakBytes() const { return peak_; }
    std::size_t Budget() const { return budget_; }
    // Pictures decoded since the last Reset (a measure of the work done).
    std::size_t Decoded() const { return decoded_; }

private:
    struct Key {
        formats::ByteRange source;
        int width = 0;
        int height = 0;
        friend auto operator<=>(const Key&, const Key&) = default;
    };
    struct Entry {
        std::shared_ptr<const formats::Image> picture;
        std::size_t bytes = 0;
        std::uint64_t view = 0;
        std::list<Key>::iterator place;
    };

    static Key KeyOf(const PreviewTile& tile) {
        return Key{tile.source, tile.shown.width, tile.shown.height};
    }
    static std::size_t CostOf(const PreviewTile& tile);
    std::shared_ptr<const formats::Image> Decode(const PreviewTile& tile);
    bool MakeRoom(std::size_t bytes);

    std::size_t budget_;
    std::wstring path_;
    formats::FileStamp stamp_;
    std::optional<formats::FileReader> file_;
    std::map<Key, Entry> entries_;
    std::list<Key> recent_; // the most recently shown first
    std::uint64_t view_ = 0;
    std::size_t kept_ = 0;
    std::size_t viewBytes_ = 0; // kept for the current view
    std::size_t peak_ = 0;
    std::size_t decoded_ = 0;
};

} // namespace lv
