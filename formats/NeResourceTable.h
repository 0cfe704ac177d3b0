// The resource table of the new-executable (16-bit) layout: an alignment shift, then
// type blocks (type, count, 4 reserved bytes), each followed by `count` 12-byte entries
// (offset and length in alignment units, flags, identifier, 4 reserved bytes); a type
// of 0 ends the table. A type or identifier with its high bit set is a number; without
// it, it is the offset of a length-prefixed name from the start of the table.
#pragma once

#include "formats/ByteView.h"
#include "formats/ResourceTypes.h"

#include <cstdint>
#include <functional>
#include <optional>

namespace lv::formats {

struct NeResource {
    std::uint16_t type = 0; // numbered type; 0 for a named type
    ResourceId id;
    std::uint64_t offset = 0; // file offset (shifted)
    std::uint64_t length = 0; // bytes (shifted)
};

// The "NE" header's offset and its tables, when the file begins with "MZ" and the
// 16-bit value at 60 leads to "NE".
struct NeHeader {
    std::uint64_t header = 0;
    std::uint64_t resourceTable = 0;
    std::uint64_t residentNames = 0;
};

std::optional<NeHeader> FindNeHeader(const ByteView& file, std::uint64_t headerOffset);

// Walks the table at tableOffset, handing every entry to visit in table order; nothing is
// kept, so a table of millions of entries costs no memory. False when the table does not
// fit in the file or its shift is beyond reason. A table cut short ends at the last
// complete block.
bool ForEachNeResource(const ByteView& file, std::uint64_t tableOffset,
                       const std::function<void(const NeResource&)>& visit);

// The bytes of a resource, cut at the end of the file; empty when it lies outside.
Bytes NeResourceBytes(const ByteView& file, const NeResource& resource);

} // namespace lv::formats
