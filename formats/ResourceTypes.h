// Resource types and identifiers shared by the readers of programs and libraries.
#pragma once

#include "formats/ByteView.h"

#include <cstdint>
#include <string>

namespace lv::formats {

inline constexpr std::uint16_t kRtCursor = 1;
inline constexpr std::uint16_t kRtIcon = 3;
inline constexpr std::uint16_t kRtGroupCursor = 12;
inline constexpr std::uint16_t kRtGroupIcon = 14;

// Longest resource name kept, in characters; a longer one is cut.
inline constexpr std::size_t kMaxResourceNameLength = 260;

// A resource is named by a number or by a text. The text is not copied: it stays in the
// file's bytes, where many entries may share one name (a file of entries that each copied
// a long name would take hundreds of times its own size).
struct ResourceId {
    bool named = false;
    std::uint16_t number = 0;
    Bytes nameBytes;       // the name as stored: 8-bit characters, or UTF-16LE when wideName
    bool wideName = false; // portable-executable layout

    static ResourceId Number(std::uint16_t n) { return {false, n, {}, false}; }
    static ResourceId Name(Bytes stored, bool wide) { return {true, 0, stored, wide}; }
    // The name as text (empty for a number).
    std::u16string Name() const;
    bool operator==(const ResourceId& other) const {
        return named == other.named && number == other.number && Name() == other.Name();
    }
};

} // namespace lv::formats
