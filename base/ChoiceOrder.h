// The order of the user's choices within a run: when two of them change the same value
// before one commit writes it (an icon item's arrow and the shortcut overlay option, say),
// the later one wins.
#pragma once

#include <cstdint>

namespace lv {

// A number greater than every one handed out before; never 0, which means "not chosen".
inline std::uint64_t NextChoiceNumber() {
    static std::uint64_t last = 0;
    return ++last;
}

} // namespace lv
