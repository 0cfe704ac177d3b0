/*
 * Keeps pictures in a list ordered by last use, with a map from key to list position. The two must
 * change together, and a successful Find reorders the list too.
 */
#include "catalogue/IconCache.h"

namespace lv {

HICON IconCache::Find(const std::wstring& key, bool* found) {
    auto it = index_.find(key);
    if (it == index_.end()) {
        *found = false;
        return nullptr;
    }
    *found = true;
    // Splicing relinks the node without copying it, so the iterator held in index_ stays valid.
    order_.splice(order_.begin(), order_, it->second);
    return it->second->picture.get();
}

HICON IconCache::Store(const std::wstring& key, UniqueIcon picture) {
    auto it = index_.find(key);
    if (it != index_.end()) {
        it->second->picture = std::move(picture);
        order_.splice(order_.begin(), order_, it->second);
        return it->second->picture.get();
    }
    while (order_.size() >= capacity_) {
        // The index entry goes first, because its key is read from the slot that pop_back
        // destroys.
        index_.erase(order_.back().key);
        order_.pop_back();
    }
    order_.push_front(Slot{key, std::move(picture)});
    index_[key] = order_.begin();
    return order_.front().picture.get();
}

std::size_t IconCache::HeldPictures() const {
    std::size_t held = 0;
    for (const Slot& slot : order_)
        held += slot.picture ? 1 : 0;
    return held;
}

void IconCache::Clear() {
    index_.clear();
    order_.clear();
}

} // namespace lv
