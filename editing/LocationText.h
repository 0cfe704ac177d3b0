// The location texts the editing keeps for undo and writes at the commit. Pure text rules.
#pragma once

#include <string>

namespace lv {

struct StoredLocation {
    std::wstring path;
    int index = 0;
};

// Splits at the first comma: the rest read as a decimal integer is the index and the part
// before the comma the path. Without a comma the whole text is the path with index 0; when
// the rest is not a number the whole text stays the path, index 0.
StoredLocation SplitStoredLocation(const std::wstring& text);

// "path,index" with the index in decimal.
std::wstring JoinLocation(const std::wstring& path, int index);

} // namespace lv
