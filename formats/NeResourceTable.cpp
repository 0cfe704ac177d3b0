/*
 * Finds the tables of a 16-bit program and reads its resource table into a flat list of entries
 * with file offsets and lengths in bytes. Entries are not checked against the file size while the
 * table is read; NeResourceBytes does the cutting when the bytes are asked for.
 */
#include "formats/NeResourceTable.h"

namespace lv::formats {

namespace {

// Shifts above this would put resources beyond any 16-bit program's reach.
constexpr unsigned kMaxShift = 24;

// Each byte becomes one UTF-16 unit with no code page applied. A name that cannot be read in full
// comes back empty.
std::u16string PascalName(const ByteView& file, std::uint64_t at) {
    std::u16string name;
    auto length = file.U8(at);
    if (!length)
        return name;
    auto text = file.Sub(at + 1, *length);
    if (!text)
        return name;
    for (std::uint8_t c : *text)
        name.push_back(static_cast<char16_t>(c));
    return name;
}

} // namespace

std::optional<NeHeader> FindNeHeader(const ByteView& file, std::uint64_t headerOffset) {
    if (!file.Matches(headerOffset, "NE", 2))
        return std::nullopt;
    // The second value lies behind the first, so when it can be read the first can too, and one
    // check covers both.
    auto resources = file.U16(headerOffset + 36), names = file.U16(headerOffset + 38);
    if (!names)
        return std::nullopt;
    return NeHeader{headerOffset, headerOffset + *resources, headerOffset + *names};
}

std::optional<NeResourceTable> ReadNeResourceTable(const ByteView& file, std::uint64_t tableOffset) {
    auto shift = file.U16(tableOffset);
    if (!shift || *shift > kMaxShift)
        return std::nullopt;
    NeResourceTable table;
    table.shift = *shift;
    std::uint64_t pos = tableOffset + 2;
    // Each block moves forward by at least its 8 bytes, so the walk ends.
    while (true) {
        auto type = file.U16(pos);
        if (!type || *type == 0)
            break;
        auto count = file.U16(pos + 2);
        // The whole block must fit before any entry is read; the reads in the loop below rely on
        // it.
        if (!count || !file.Has(pos + 8, 12ull * *count))
            break;
        std::uint16_t numbered = (*type & 0x8000) ? static_cast<std::uint16_t>(*type & 0x7FFF) : 0;
        for (std::uint64_t i = 0; i < *count; ++i) {
            std::uint64_t at = pos + 8 + 12 * i;
            NeResource r;
            r.type = numbered;
            // Widened before the shift, as 16 bits moved up by as much as 24 need 40. With shift
            // 4, a stored 0x1234 becomes 0x12340.
            r.offset = static_cast<std::uint64_t>(*file.U16(at)) << table.shift;
            r.length = static_cast<std::uint64_t>(*file.U16(at + 2)) << table.shift;
            std::uint16_t id = *file.U16(at + 6);
            r.id = (id & 0x8000) ? ResourceId::Number(static_cast<std::uint16_t>(id & 0x7FFF))
                                 : ResourceId::Name(PascalName(file, tableOffset + id));
            table.entries.push_back(std::move(r));
        }
        pos += 8 + 12ull * *count;
    }
    return table;
}

Bytes NeResourceBytes(const ByteView& file, const NeResource& resource) {
    Bytes rest = file.From(resource.offset);
    return rest.first(rest.size() < resource.length ? rest.size()
                                                    : static_cast<std::size_t>(resource.length));
}

} // namespace lv::formats
