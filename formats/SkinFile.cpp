/*
 * Checks a skin file from the outside in: signature, version and count, then room for the whole
 * entry table, then each entry in file order. The description is copied into the result, but
 * pictures are ranges of the input, so the input must outlive the SkinFile. The first broken rule
 * rejects the whole file.
 */
#include "formats/SkinFile.h"

namespace lv::formats {

std::optional<SkinFile> ReadSkinFile(Bytes file) {
    const ByteView view(file);
    if (!view.Matches(0, "LVSK", 4))
        return std::nullopt;
    const auto version = view.U16(4);
    const auto count = view.U16(6);
    if (!version || *version != kSkinFileVersion || !count || *count > kMaxSkinEntries)
        return std::nullopt;
    // Three entries need 3 x 16 = 48 bytes after the header's 12, so the file must hold at least
    // 60; entry 2 then starts at 12 + 2 x 16 = 44.
    if (!view.Has(kSkinHeaderSize, std::uint64_t{*count} * kSkinEntrySize))
        return std::nullopt;

    SkinFile skin;
    bool described = false;
    for (std::uint16_t i = 0; i < *count; ++i) {
        const std::uint64_t at = kSkinHeaderSize + std::uint64_t{i} * kSkinEntrySize;
        const auto nameOffset = view.U32(at);
        const auto nameLength = view.U16(at + 4);
        const auto kind = view.U16(at + 6);
        const auto dataOffset = view.U32(at + 8);
        const auto dataLength = view.U32(at + 12);
        if (!nameOffset || !nameLength || !kind || !dataOffset || !dataLength)
            return std::nullopt;
        if (*nameLength == 0 || *nameLength > kMaxSkinNameBytes)
            return std::nullopt;
        const auto name = view.Sub(*nameOffset, *nameLength);
        const auto data = view.Sub(*dataOffset, *dataLength);
        if (!name || !data)
            return std::nullopt;
        std::string text(name->begin(), name->end());
        if (text.find('\0') != std::string::npos)
            return std::nullopt;
        if (*kind == static_cast<std::uint16_t>(SkinEntryKind::Description)) {
            // A separate flag, so that a second description is caught whatever the length of the
            // first one's text.
            if (described)
                return std::nullopt;
            described = true;
            skin.descriptionName = std::move(text);
            skin.description.assign(data->begin(), data->end());
        } else if (*kind == static_cast<std::uint16_t>(SkinEntryKind::Picture)) {
            skin.pictures.push_back({std::move(text), *data});
        } else {
            return std::nullopt;
        }
    }
    return skin;
}

} // namespace lv::formats
