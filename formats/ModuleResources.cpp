#include "formats/ModuleResources.h"

#include "formats/ModuleReaders.h"

#include <unordered_map>

namespace lv::formats {

namespace {

// The first match wins when a number occurs twice. A resource of zero length gives the same empty
// result as a missing one.
Bytes FindIn(const std::vector<ImageResource>& list, std::uint16_t id) {
    for (const ImageResource& r : list)
        if (!r.id.named && r.id.number == id)
            return r.bytes;
    return {};
}

} // namespace

std::u16string ResourceId::Name() const {
    std::u16string text;
    if (wideName) {
        for (std::size_t i = 0; i + 1 < nameBytes.size(); i += 2)
            text.push_back(static_cast<char16_t>(nameBytes[i] | (nameBytes[i + 1] << 8)));
    } else {
        text.assign(nameBytes.begin(), nameBytes.end());
    }
    return text;
}

Bytes ModuleResources::FindIcon(std::uint16_t id) const {
    return FindIn(icons, id);
}
Bytes ModuleResources::FindCursor(std::uint16_t id) const {
    return FindIn(cursors, id);
}

std::size_t GroupEntryBudget(const ByteView& file) {
    // Every entry of a file whose groups do not share their bytes takes 14 of them.
    const std::size_t room = file.Size() / 14 + 256;
    return room < kMaxGroupEntries ? room : kMaxGroupEntries;
}

void ModuleCollector::Add(std::uint16_t type, const ResourceId& id, Bytes bytes) {
    auto group = [&](std::vector<ResourceGroup>& groups, bool cursor) {
        if (groups.size() < kMaxModuleGroups)
            groups.push_back({id, ReadGroupEntries(bytes, cursor, budget_)});
    };
    auto image = [&](std::vector<ImageResource>& images, std::bitset<65536>& seen) {
        if (id.named || seen.test(id.number))
            return;
        seen.set(id.number);
        images.push_back({id, bytes});
    };
    switch (type) {
    case kRtGroupIcon:
        group(out_.iconGroups, false);
        break;
    case kRtGroupCursor:
        group(out_.cursorGroups, true);
        break;
    case kRtIcon:
        image(out_.icons, iconSeen_);
        break;
    case kRtCursor:
        image(out_.cursors, cursorSeen_);
        break;
    default:
        break;
    }
}

std::vector<GroupEntry> ReadGroupEntries(Bytes group, bool cursor, std::size_t& budget) {
    std::vector<GroupEntry> entries;
    ByteView view(group);
    auto count = view.U16(4);
    if (!count)
        return entries;
    // The stored count is only an upper limit. The check for 14 bytes covers every read in the
    // body, so none of the values taken there can be absent. A 40-byte group claiming 5 entries
    // gives 2, at 6 and 20, since the third would need bytes 34 to 47.
    for (std::uint64_t i = 0; i < *count && view.Has(6 + 14 * i, 14) && budget > 0; ++i, --budget) {
        std::uint64_t at = 6 + 14 * i;
        GroupEntry e;
        if (cursor) {
            // Cursor entries hold 16-bit sizes where icon entries hold single bytes; a stored 32
            // by 64 becomes 32 by 32.
            e.width = *view.U16(at);
            e.height = *view.U16(at + 2) / 2;
        } else {
            e.width = *view.U8(at) == 0 ? 256 : *view.U8(at);
            e.height = *view.U8(at + 1) == 0 ? 256 : *view.U8(at + 1);
            e.colorCount = *view.U8(at + 2);
        }
        // From offset 4 on, both kinds of entry are laid out alike.
        e.planes = *view.U16(at + 4);
        e.bitCount = *view.U16(at + 6);
        e.bytes = *view.U32(at + 8);
        e.id = *view.U16(at + 12);
        entries.push_back(e);
    }
    return entries;
}

ModuleReadResult ReadModuleResources(Bytes file) {
    ModuleReadResult result;
    ByteView view(file);
    if (!view.Matches(0, "MZ", 2)) {
        result.error = kErrorInvalidImage;
        return result;
    }
    auto header = view.U32(60);
    if (!header) {
        result.error = kErrorInvalidImage;
        return result;
    }
    // The layout is set before the walk, so a result that fails there still tells which layout was
    // found.
    if (view.Matches(*header, "NE", 2)) {
        result.resources.layout = ModuleLayout::Ne;
        if (!ReadNeModule(view, *header, result.resources))
            result.error = kErrorInvalidImage;
    } else if (view.Matches(*header, "PE\0\0", 4)) {
        result.resources.layout = ModuleLayout::Pe;
        if (!ReadPeModule(view, *header, result.resources))
            result.error = kErrorInvalidImage;
    } else {
        result.error = kErrorNotPeOrNe;
    }
    return result;
}

const ResourceGroup* FindIconGroup(const ModuleResources& resources, int index) {
    if (index >= 0) {
        if (static_cast<std::size_t>(index) < resources.iconGroups.size())
            return &resources.iconGroups[static_cast<std::size_t>(index)];
        return nullptr;
    }
    // Widened before the sign is removed, because the lowest int has no positive counterpart.
    // Index -5 looks for number 5; anything beyond 65535 matches no group.
    long long id = -static_cast<long long>(index);
    for (const ResourceGroup& g : resources.iconGroups)
        if (!g.id.named && g.id.number == id)
            return &g;
    return nullptr;
}

std::vector<ModuleImage> ModuleImages(const ModuleResources& resources, bool cursors) {
    // Look-ups by number through a map: a list of every image checked against every
    // entry would take quadratic time on a file with many of both.
    std::unordered_map<std::uint16_t, Bytes> byId;
    // The first of several images with one number is kept, as in FindIn.
    for (const ImageResource& r : cursors ? resources.cursors : resources.icons)
        if (!r.id.named)
            byId.emplace(r.id.number, r.bytes);
    std::vector<ModuleImage> images;
    for (const ResourceGroup& group : cursors ? resources.cursorGroups : resources.iconGroups) {
        for (const GroupEntry& entry : group.entries) {
            auto found = byId.find(entry.id);
            if (found == byId.end())
                continue;
            Bytes bytes = found->second;
            ModuleImage image;
            image.entry = entry;
            if (cursors) {
                ByteView v(bytes);
                // A cursor too short for its hotspot is left out, and so, further down, is one
                // with nothing after it.
                if (!v.Has(0, 4))
                    continue;
                image.hotspotX = *v.U16(0);
                image.hotspotY = *v.U16(2);
                bytes = bytes.subspan(4);
            }
            if (bytes.empty())
                continue;
            image.image = bytes;
            images.push_back(image);
        }
    }
    return images;
}

} // namespace lv::formats
