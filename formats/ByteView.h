// Bounds-checked little-endian reads over a byte range. Every reader of icon, cursor,
// program and picture files goes through this, so that no offset or size taken from a
// file can reach outside the bytes that were handed in.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace lv::formats {

using Bytes = std::span<const std::uint8_t>;

class ByteView {
public:
    ByteView() = default;
    explicit ByteView(Bytes bytes) : bytes_(bytes) {}

    std::size_t Size() const { return bytes_.size(); }
    Bytes All() const { return bytes_; }

    // True when [offset, offset + count) lies inside the range; safe against overflow.
    bool Has(std::uint64_t offset, std::uint64_t count) const {
        return offset <= bytes_.size() && count <= bytes_.size() - offset;
    }

    std::optional<std::uint8_t> U8(std::uint64_t offset) const {
        if (!Has(offset, 1))
            return std::nullopt;
        return bytes_[static_cast<std::size_t>(offset)];
    }
    std::optional<std::uint16_t> U16(std::uint64_t offset) const {
        if (!Has(offset, 2))
            return std::nullopt;
        const std::uint8_t* p = bytes_.data() + offset;
        return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
    }
    std::optional<std::uint32_t> U32(std::uint64_t offset) const {
        if (!Has(offset, 4))
            return std::nullopt;
        const std::uint8_t* p = bytes_.data() + offset;
        return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
               (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
    }
    std::optional<std::int32_t> I32(std::uint64_t offset) const {
        auto v = U32(offset);
        if (!v)
            return std::nullopt;
        return static_cast<std::int32_t>(*v);
    }

    // The sub-range [offset, offset + count), or nothing when it does not fit.
    std::optional<Bytes> Sub(std::uint64_t offset, std::uint64_t count) const {
        if (!Has(offset, count))
            return std::nullopt;
        return bytes_.subspan(static_cast<std::size_t>(offset), static_cast<std::size_t>(count));
    }
    // From offset to the end; empty when offset lies beyond the end.
    Bytes From(std::uint64_t offset) const {
        if (offset >= bytes_.size())
            return {};
        return bytes_.subspan(static_cast<std::size_t>(offset));
    }

    // Compares the bytes at offset with an ASCII tag such as "RIFF".
    bool Matches(std::uint64_t offset, const char* tag, std::size_t length) const {
        if (!Has(offset, length))
            return false;
        for (std::size_t i = 0; i < length; ++i)
            if (bytes_[static_cast<std::size_t>(offset) + i] != static_cast<std::uint8_t>(tag[i]))
                return false;
        return true;
    }

private:
    Bytes bytes_;
};

} // namespace lv::formats
