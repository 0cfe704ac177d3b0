// GetTickCount's 32-bit count carried on past its wrap (every 49.7 days) into 64 bits: the
// rule of Windows XP's road to GetTickCount64 (TickCountImport.cpp), apart so that it can
// be checked without waiting for a wrap.
#pragma once

#include <cstdint>

namespace lv {

// The 64-bit count for the 32-bit reading `now`, taken after the 64-bit count `last` was:
// in last's wrap, unless now is below last's low half, when the count has wrapped since.
constexpr std::uint64_t CarriedTicks(std::uint64_t last, std::uint32_t now) {
    const std::uint64_t ticks = (last & ~std::uint64_t{0xFFFFFFFF}) | now;
    return ticks < last ? ticks + (std::uint64_t{1} << 32) : ticks;
}

} // namespace lv
