// The resource table of the new-executable (16-bit) layout: an alignment shift, then
// type blocks (type, count, 4 reserved bytes), each followed by `count` 12-byte entries
// (offset and length in alignment units, flags, identifier, 4 reserved bytes); a type
// of 0 ends the table. A type or identifier with its high bit set is a number; without
// it, it is the offset of a length-prefixed name from the start of the table.
#pragma once

#include "formats/ByteView.h"
#include "formats/ResourceTypes.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace lv::formats {

struct NeResource {
    std::uint16_t type = 0; // numbered type; 0 for a named type
    ResourceId id;
    std::uint64_t offset = 0; // file offset (shifted)
    std::uint64_t length = 0; // bytes (shifted)
};

struct NeResourceTable {
    unsigned shift = 0;
    std::vector<NeResource> entries; // in table order
};

// The "NE" header's offset and its tables, when the file begins with "MZ" and the
// 16-bit value at 60 leads to "NE".
struct NeHeader {
    std::uint64_t header = 0;
    std::uint64_t resourceTable = 0;
    std::uint64_t residentNames = 0;
};

std::optional<NeHeader> FindNeHeader(const ByteView& file, std::uint64_t headerOffset);

// Reads the table at tableOffset. Nothing when it does not fit in the file or its
// shift is beyond reason. A table cut short ends at the last complete block.
std::optional<NeResourceTable> ReadNeResourceTable(const ByteView& file, std::uint64_t tableOffset);

// The bytes of a resource, cut at the end of the file; empty when it lies outside.
Bytes NeResourceBytes(const ByteView& file, const NeResource& resource);

} // namespace lv::formats
