/*
 * Builds the fixed-length result list from the tiles' marks.
 */
#include "controls/picture/PictureRequest.h"

namespace lv {

std::vector<int> EmptyResultList() {
    std::vector<int> list(kMaxResultTiles, -1);
    list[0] = 0;
    return list;
}

std::vector<int> ResultListFor(const std::vector<bool>& marked) {
    std::vector<int> list = EmptyResultList();
    std::size_t next = 0;
    // Marks {false, true, true} give 1, 2, then -1s; marks beyond the limit are dropped.
    for (std::size_t i = 0; i < marked.size() && next < kMaxResultTiles; ++i)
        if (marked[i])
            list[next++] = static_cast<int>(i);
    return list;
}

} // namespace lv
