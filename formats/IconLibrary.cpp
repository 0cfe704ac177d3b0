#include "formats/IconLibrary.h"

#include "formats/ModuleReaders.h"
#include "formats/NeResourceTable.h"

namespace lv::formats {

namespace {

// The names of the resident-names table: length byte, text, 16-bit ordinal; a length of
// 0 ends the table. The first name is the module's.
std::vector<std::u16string> ResidentNames(const ByteView& file, std::uint64_t at, std::size_t wanted) {
    std::vector<std::u16string> names;
    while (names.size() < wanted) {
        auto length = file.U8(at);
        if (!length || *length == 0)
            break;
        auto text = file.Sub(at + 1, *length);
        if (!text)
            break;
        names.emplace_back(text->begin(), text->end());
        // Steps over the length byte, the text and the ordinal: a three-letter name at 100 puts
        // the next length byte at 100 + 1 + 3 + 2 = 106.
        at += 1ull + *length + 2;
    }
    return names;
}

// Only a is folded to capitals, so b has to be passed in capitals. Both must end together: "ICLX"
// does not match "ICL".
bool SameLetters(const std::u16string& a, const char* b) {
    std::size_t i = 0;
    for (; i < a.size() && b[i]; ++i) {
        char16_t c = a[i] >= u'a' && a[i] <= u'z' ? static_cast<char16_t>(a[i] - 32) : a[i];
        if (c != static_cast<char16_t>(b[i]))
            return false;
    }
    return i == a.size() && !b[i];
}

} // namespace

std::optional<IconLibrary> ReadIconLibrary(Bytes bytes, bool namesAreUntitled) {
    ByteView file(bytes);
    if (!file.Matches(0, "MZ", 2))
        return std::nullopt;
    auto h = file.U16(60);
    if (!h)
        return std::nullopt;
    auto ne = FindNeHeader(file, *h);
    if (!ne)
        return std::nullopt;
    // Only as many groups as are kept of any module, and no more images than their
    // directory entries can pair with.
    struct Kind {
        std::vector<NeResource> images, groups;
        void Add(const NeResource& r, std::uint16_t imageType, std::uint16_t groupType) {
            if (r.type == imageType && images.size() < kMaxGroupEntries)
                images.push_back(r);
            else if (r.type == groupType && groups.size() < kMaxModuleGroups)
                groups.push_back(r);
        }
    } icon, cursor;
    if (!ForEachNeResource(file, ne->resourceTable, [&](const NeResource& r) {
            icon.Add(r, kRtIcon, kRtGroupIcon);
            cursor.Add(r, kRtCursor, kRtGroupCursor);
        }))
        return std::nullopt;

    IconLibrary library;
    library.cursors = icon.groups.empty() && !cursor.groups.empty();
    const std::vector<NeResource>& images = library.cursors ? cursor.images : icon.images;
    const std::vector<NeResource>& groups = library.cursors ? cursor.groups : icon.groups;

    // Names: a module named "ICL" is followed by one name per group, in group order.
    std::vector<std::u16string> names = ResidentNames(file, ne->residentNames, groups.size() + 1);
    bool named = !namesAreUntitled && !names.empty() && SameLetters(names.front(), "ICL");
    std::size_t budget = GroupEntryBudget(file);
    std::size_t next = 0; // the next image to pair with a directory entry
    for (std::size_t g = 0; g < groups.size(); ++g) {
        std::u16string name = named && g + 1 < names.size() ? names[g + 1] : std::u16string();
        if (name.empty() || name == u"@")
            name = kUntitledName;
        library.groupNames.push_back(std::move(name));
        for (const GroupEntry& entry :
             ReadGroupEntries(NeResourceBytes(file, groups[g]), library.cursors, budget)) {
            if (next >= images.size())
                break;
            LibraryImage image;
            image.group = g;
            image.entry = entry;
            image.image = NeResourceBytes(file, images[next++]);
            if (library.cursors) {
                ByteView v(image.image);
                if (!v.Has(0, 4))
                    continue;
                image.hotspotX = *v.U16(0);
                image.hotspotY = *v.U16(2);
                image.image = image.image.subspan(4);
            }
            library.images.push_back(image);
        }
    }
    return library;
}

} // namespace lv::formats
