// Resource types and identifiers shared by the readers of programs and libraries.
#pragma once

#include <cstdint>
#include <string>

namespace lv::formats {

inline constexpr std::uint16_t kRtCursor = 1;
inline constexpr std::uint16_t kRtIcon = 3;
inline constexpr std::uint16_t kRtGroupCursor = 12;
inline constexpr std::uint16_t kRtGroupIcon = 14;

// A resource is named by a number or by a text.
struct ResourceId {
    bool named = false;
    std::uint16_t number = 0;
    std::u16string name;

    static ResourceId Number(std::uint16_t n) { return {false, n, {}}; }
    static ResourceId Name(std::u16string s) { return {true, 0, std::move(s)}; }
    bool operator==(const ResourceId&) const = default;
};

} // namespace lv::formats
