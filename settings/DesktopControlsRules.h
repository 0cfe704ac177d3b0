// The small decisions of the Desktop Controls page about what Windows stores, apart from
// any window or registry call so that they can be checked on their own.
#pragma once

#include <optional>
#include <string>

namespace lv {

// The sizes of the "Icon Cache Size:" box, in item order.
constexpr int kCacheSizes[] = {1024, 2048, 4096, 8192};

// Item shown for a cache size read from Windows: 2048, 4096 and 8192 show themselves,
// anything else 1024; an unreadable value shows 2048.
int CacheSizeItem(std::optional<int> sizeRead);
int CacheSizeOfItem(int item);

// "Shell Icon BPP" / "Shell Icon Size" as stored: a text that is not a whole number
// counts as the default.
int WholeNumberOr(const std::wstring& text, int def);

} // namespace lv
