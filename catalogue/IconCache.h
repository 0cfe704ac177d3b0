// A bounded cache of list pictures, so that the number of icon handles the program holds
// does not grow with the number of entries: pictures are loaded when a row is drawn and the
// least recently drawn ones are destroyed once the cache is full.
#pragma once

#include "base/Handles.h"

#include <cstddef>
#include <list>
#include <string>
#include <unordered_map>

namespace lv {

class IconCache {
public:
    static constexpr std::size_t kDefaultCapacity = 256;

    explicit IconCache(std::size_t capacity = kDefaultCapacity) : capacity_(capacity ? capacity : 1) {}
    IconCache(const IconCache&) = delete;
    IconCache& operator=(const IconCache&) = delete;

    // The picture cached under key, or null with *found false. A cached failure (an icon
    // that could not be loaded) is found with a null picture, so a missing file is not read
    // again at every paint.
    HICON Find(const std::wstring& key, bool* found);
    // Stores picture (possibly empty) under key and returns it. The handle stays owned by
    // the cache and is valid until a later Store evicts it.
    HICON Store(const std::wstring& key, UniqueIcon picture);
    void Clear();

    std::size_t Size() const { return order_.size(); }
    // Slots holding a picture (the icon handles the cache owns).
    std::size_t HeldPictures() const;
    std::size_t Capacity() const { return capacity_; }

private:
    struct Slot {
        std::wstring key;
        UniqueIcon picture;
    };
    std::size_t capacity_;
    std::list<Slot> order_; // most recently used first
    std::unordered_map<std::wstring, std::list<Slot>::iterator> index_;
};

} // namespace lv
