// The two layouts' resource walks behind ReadModuleResources; not for other callers.
#pragma once

#include "formats/ModuleResources.h"

namespace lv::formats {

// The entries of a group resource (header: reserved, type, count; then 14-byte entries).
// Entries past the end of the bytes are left out, and so are entries beyond `budget`,
// which counts down: groups may share their bytes, and a file of many groups sharing
// one long group must not make the reader's memory grow with the square of its size.
std::vector<GroupEntry> ReadGroupEntries(Bytes group, bool cursor, std::size_t& budget);

// The number of group entries a file of that size may give in all: room for every entry
// the file could hold in groups of its own.
std::size_t GroupEntryBudget(const ByteView& file);

// Fill `out` from the file whose "NE" or "PE" header stands at headerOffset; false when
// the headers or the resource table cannot be found.
bool ReadNeModule(const ByteView& file, std::uint64_t headerOffset, ModuleResources& out);
bool ReadPeModule(const ByteView& file, std::uint64_t headerOffset, ModuleResources& out);

} // namespace lv::formats
