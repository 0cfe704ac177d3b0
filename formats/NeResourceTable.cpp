#include "formats/NeResourceTable.h"

namespace lv::formats {

namespace {

// Shifts above this would put resources beyond any 16-bit program's reach.
constexpr unsigned kMaxShift = 24;

// A length-prefixed name, where it stands in the file; empty when it runs past the end.
Bytes PascalName(const ByteView& file, std::uint64_t at) {
    auto length = file.U8(at);
    if (!length)
        return {};
    return file.Sub(at + 1, *length).value_or(Bytes{});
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

bool ForEachNeResource(const ByteView& file, std::uint64_t tableOffset,
                       const std::function<void(const NeResource&)>& visit) {
    auto shift = file.U16(tableOffset);
    if (!shift || *shift > kMaxShift)
        return false;
    std::uint64_t pos = tableOffset + 2;
    // Each block moves forward by at least its 8 bytes, so the walk ends.
    while (true) {
        auto type = file.U16(pos);
        if (!type || *type == 0)
            break;
        auto count = file.U16(pos + 2);
        if (!count || !file.Has(pos + 8, 12ull * *count))
            break;
        NeResource r;
        r.type = (*type & 0x8000) ? static_cast<std::uint16_t>(*type & 0x7FFF) : 0;
        for (std::uint64_t i = 0; i < *count; ++i) {
            std::uint64_t at = pos + 8 + 12 * i;
            r.offset = static_cast<std::uint64_t>(*file.U16(at)) << *shift;
            r.length = static_cast<std::uint64_t>(*file.U16(at + 2)) << *shift;
            std::uint16_t id = *file.U16(at + 6);
            r.id = (id & 0x8000) ? ResourceId::Number(static_cast<std::uint16_t>(id & 0x7FFF))
                                 : ResourceId::Name(PascalName(file, tableOffset + id), false);
            visit(r);
        }
        pos += 8 + 12ull * *count;
    }
    return true;
}

Bytes NeResourceBytes(const ByteView& file, const NeResource& resource) {
    Bytes rest = file.From(resource.offset);
    return rest.first(rest.size() < resource.length ? rest.size()
                                                    : static_cast<std::size_t>(resource.length));
}

} // namespace lv::formats
