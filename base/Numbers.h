// The larger and the smaller of two integers, as the file utilities have always offered
// them.
#pragma once

namespace lv {

inline int Larger(int a, int b) {
    return a > b ? a : b;
}
inline int Smaller(int a, int b) {
    return a < b ? a : b;
}

} // namespace lv
