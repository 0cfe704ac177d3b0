#include "formats/IconFile.h"

namespace lv::formats {

namespace {
constexpr std::uint64_t kHeaderSize = 6;
constexpr std::uint64_t kEntrySize = 16;
} // namespace

std::optional<IconFile> ReadIconFile(Bytes bytes) {
    ByteView view(bytes);
    auto reserved = view.U16(0), type = view.U16(2), count = view.U16(4);
    if (!count || *reserved != 0 || (*type != kIconFileType && *type != kCursorFileType) || *count == 0)
        return std::nullopt;
    if (!view.Has(kHeaderSize, kEntrySize * *count))
        return std::nullopt;
    IconFile file;
    file.type = *type;
    file.entries.reserve(*count);
    for (std::uint64_t i = 0; i < *count; ++i) {
        std::uint64_t at = kHeaderSize + i * kEntrySize;
        IconDirEntry e;
        e.width = *view.U8(at) == 0 ? 256 : *view.U8(at);
        e.height = *view.U8(at + 1) == 0 ? 256 : *view.U8(at + 1);
        e.colorCount = *view.U8(at + 2);
        e.planes = *view.U16(at + 4);
        e.bitCount = *view.U16(at + 6);
        e.bytes = *view.U32(at + 8);
        e.offset = *view.U32(at + 12);
        // A size that runs past the end is cut: many writers round it up, and the image
        // decoder checks what it really needs.
        Bytes rest = view.From(e.offset);
        e.image = rest.first(rest.size() < e.bytes ? rest.size() : e.bytes);
        file.entries.push_back(e);
    }
    return file;
}

IconImageResult DecodeIconFileImage(const IconFile& file, std::size_t index) {
    if (index >= file.entries.size() || file.entries[index].image.empty())
        return {ImageError::Truncated, {}};
    return DecodeIconImage(file.entries[index].image);
}

std::vector<std::uint8_t> BuildSingleImageFile(std::uint16_t type, int width, int height, int colorCount,
                                               std::uint16_t planes, std::uint16_t bitCount, Bytes image) {
    std::vector<std::uint8_t> out;
    out.reserve(22 + image.size());
    auto put16 = [&](std::uint32_t v) {
        out.push_back(static_cast<std::uint8_t>(v));
        out.push_back(static_cast<std::uint8_t>(v >> 8));
    };
    auto put32 = [&](std::uint32_t v) {
        put16(v & 0xFFFF);
        put16(v >> 16);
    };
    put16(0);
    put16(type);
    put16(1);
    out.push_back(static_cast<std::uint8_t>(width >= 256 ? 0 : width));
    out.push_back(static_cast<std::uint8_t>(height >= 256 ? 0 : height));
    out.push_back(static_cast<std::uint8_t>(colorCount));
    out.push_back(0);
    put16(planes);
    put16(bitCount);
    put32(static_cast<std::uint32_t>(image.size()));
    put32(22);
    out.insert(out.end(), image.begin(), image.end());
    return out;
}

} // namespace lv::formats
