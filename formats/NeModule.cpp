/*
 * Walks a 16-bit resource table once and sorts its entries into the icon and cursor lists of the
 * result, keeping table order.
 */
#include "formats/ModuleReaders.h"
#include "formats/NeResourceTable.h"

namespace lv::formats {

bool ReadNeModule(const ByteView& file, std::uint64_t headerOffset, ModuleResources& out) {
    auto ne = FindNeHeader(file, headerOffset);
    if (!ne)
        return false;
    auto table = ReadNeResourceTable(file, ne->resourceTable);
    if (!table)
        return false;
    // One budget serves all groups of both kinds, so it must be set up outside the loop.
    std::size_t budget = GroupEntryBudget(file);
    for (const NeResource& r : table->entries) {
        Bytes bytes = NeResourceBytes(file, r);
        switch (r.type) {
        case kRtGroupIcon:
            out.iconGroups.push_back({r.id, ReadGroupEntries(bytes, false, budget)});
            break;
        case kRtGroupCursor:
            out.cursorGroups.push_back({r.id, ReadGroupEntries(bytes, true, budget)});
            break;
        case kRtIcon:
            out.icons.push_back({r.id, bytes});
            break;
        case kRtCursor:
            out.cursors.push_back({r.id, bytes});
            break;
        // Named types, stored as type 0, end up here too.
        default:
            break;
        }
    }
    // A table without icons or cursors is still a success, with empty lists.
    return true;
}

} // namespace lv::formats
