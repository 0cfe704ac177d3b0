#include "base/MappedFile.h"

#include "base/FileSystem.h"

namespace lv {

MappedFile::MappedFile(const std::wstring& path, std::uint64_t maxBytes) {
    if (path.empty())
        return;
    file_.reset(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    const std::optional<std::uint64_t> size = file_ ? SizeOfOpenFile(file_.get()) : std::nullopt;
    // An empty file cannot be mapped; one larger than the address space could not be viewed.
    if (!size || *size == 0 || *size > maxBytes || *size > SIZE_MAX)
        return;
    mapping_.reset(CreateFileMappingW(file_.get(), nullptr, PAGE_READONLY, 0, 0, nullptr));
    if (!mapping_)
        return;
    view_.reset(MapViewOfFile(mapping_.get(), FILE_MAP_READ, 0, 0, 0));
    if (view_)
        size_ = static_cast<std::size_t>(*size);
}

std::span<const std::uint8_t> MappedFile::Bytes() const {
    if (!view_)
        return {};
    return {static_cast<const std::uint8_t*>(view_.get()), size_};
}

} // namespace lv
