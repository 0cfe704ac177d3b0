// The two layouts' resource walks behind ReadModuleResources; not for other callers.
#pragma once

#include "formats/ModuleResources.h"

#include <bitset>

namespace lv::formats {

// The entries of a group resource (header: reserved, type, count; then 14-byte entries).
// Entries past the end of the bytes are left out, and so are entries beyond `budget`,
// which counts down: groups may share their bytes, and a file of many groups sharing
// one long group must not make the reader's memory grow with the square of its size.
std::vector<GroupEntry> ReadGroupEntries(Bytes group, bool cursor, std::size_t& budget);

// The number of group entries a file of that size may give in all: room for every entry
// the file could hold in groups of its own, and never more than kMaxGroupEntries.
std::size_t GroupEntryBudget(const ByteView& file);

// Collects what the readers keep of the resources a walk meets, within the limits of
// ModuleResources.h: the first kMaxModuleGroups groups of each kind, and of the images
// only the first of each number.
class ModuleCollector {
public:
    ModuleCollector(const ByteView& file, ModuleResources& out)
        : out_(out), budget_(GroupEntryBudget(file)) {}
    void Add(std::uint16_t type, const ResourceId& id, Bytes bytes);

private:
    ModuleResources& out_;
    std::size_t budget_;
    std::bitset<65536> iconSeen_, cursorSeen_;
};

// Fill `out` from the file whose "NE" or "PE" header stands at headerOffset; false when
// the headers or the resource table cannot be found.
bool ReadNeModule(const ByteView& file, std::uint64_t headerOffset, ModuleResources& out);
bool ReadPeModule(const ByteView& file, std::uint64_t headerOffset, ModuleResources& out);

} // namespace lv::formats
