#include "controls/picture/TilePictures.h"

#include "formats/IconImage.h"
#include "formats/PngImages.h"
#include "formats/Preview.h"

#include <algorithm>
#include <vector>

namespace lv {

namespace {

// Pixels multiplied by their alpha, as AlphaBlend takes them.
void Premultiply(formats::Image& image) {
    for (std::uint32_t& p : image.pixels) {
        const std::uint32_t a = p >> 24;
        const std::uint32_t r = ((p >> 16) & 0xFF) * a / 255, g = ((p >> 8) & 0xFF) * a / 255,
                            b = (p & 0xFF) * a / 255;
        p = (a << 24) | (r << 16) | (g << 8) | b;
    }
}

} // namespace

void TilePictures::Reset(const PreviewContent& content) {
    file_.reset();
    path_ = content.path;
    stamp_ = content.stamp;
    entries_.clear();
    recent_.clear();
    kept_ = viewBytes_ = peak_ = decoded_ = 0;
    ++view_;
}

void TilePictures::BeginView() {
    ++view_;
    viewBytes_ = 0;
}

std::size_t TilePictures::CostOf(const PreviewTile& tile) {
    return static_cast<std::size_t>(std::max(tile.shown.width, 0)) *
               static_cast<std::size_t>(std::max(tile.shown.height, 0)) * 4 +
           kTilePictureEntryBytes;
}

bool TilePictures::Known(const PreviewTile& tile) const {
    return tile.source.Empty() || entries_.contains(KeyOf(tile));
}

bool TilePictures::RoomFor(const PreviewTile& tile) const {
    return viewBytes_ + CostOf(tile) <= budget_;
}

std::shared_ptr<const formats::Image> TilePictures::Picture(const PreviewTile& tile) {
    if (tile.source.Empty())
        return nullptr;
    const Key key = KeyOf(tile);
    if (auto found = entries_.find(key); found != entries_.end()) {
        Entry& entry = found->second;
        recent_.splice(recent_.begin(), recent_, entry.place);
        if (entry.view != view_) {
            entry.view = view_;
            viewBytes_ += entry.bytes;
        }
        return entry.picture;
    }
    std::shared_ptr<const formats::Image> picture = Decode(tile);
    const std::size_t bytes = CostOf(tile);
    if (!MakeRoom(bytes))
        return picture; // drawn this once: the view alone fills the budget
    recent_.push_front(key);
    entries_.emplace(key, Entry{picture, bytes, view_, recent_.begin()});
    kept_ += bytes;
    viewBytes_ += bytes;
    peak_ = std::max(peak_, kept_);
    return picture;
}

bool TilePictures::MakeRoom(std::size_t bytes) {
    if (viewBytes_ + bytes > budget_)
        return false;
    // Least recently shown first; none of the current view, which the check above leaves
    // room beside.
    auto at = recent_.end();
    while (kept_ + bytes > budget_ && at != recent_.begin()) {
        --at;
        auto found = entries_.find(*at);
        if (found->second.view == view_)
            continue;
        kept_ -= found->second.bytes;
        entries_.erase(found);
        at = recent_.erase(at);
    }
    return kept_ + bytes <= budget_;
}

std::shared_ptr<const formats::Image> TilePictures::Decode(const PreviewTile& tile) {
    if (!file_) {
        file_.emplace(path_);
        // A file written since its tiles were read holds other images at other places.
        if (!(file_->Stamp() == stamp_))
            file_.emplace(std::wstring{});
    }
    const std::uint64_t size = tile.source.size;
    std::vector<std::uint8_t> bytes;
    if (!file_->Read(tile.source.offset, std::min<std::uint64_t>(size, formats::kIconImageHeadBytes), bytes))
        return nullptr;
    const std::uint64_t needed = formats::IconImageReadSize(bytes, size);
    if (needed > bytes.size() && !file_->Read(tile.source.offset, needed, bytes))
        return nullptr;
    ++decoded_;
    formats::DecodeResult result = formats::DecodeTilePicture(
        bytes, tile.shown.width, tile.shown.height,
        [](formats::Bytes image, int maxSide) { return formats::DecodeIconImageWithSystem(image, maxSide); });
    if (result.error != formats::ImageError::None)
        return nullptr;
    Premultiply(result.image);
    return std::make_shared<const formats::Image>(std::move(result.image));
}

} // namespace lv
