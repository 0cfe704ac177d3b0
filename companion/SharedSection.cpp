#include "companion/SharedSection.h"

#include <atomic>
#include <cstring>
#include <string>

namespace lvcompanion {

namespace {

constexpr std::size_t kLengthBytes = 4;

std::atomic<DWORD> lastNumber{0};

std::wstring SectionName(DWORD process, DWORD number) {
    return L"LVStartBtn Section " + std::to_wstring(process) + L"." + std::to_wstring(number);
}

// The bytes a view spans: whole pages, at least the section's size.
std::size_t ViewSize(const void* view) {
    MEMORY_BASIC_INFORMATION info{};
    if (!VirtualQuery(view, &info, sizeof(info)))
        return 0;
    return info.RegionSize;
}

} // namespace

SharedSection SharedSection::Create(std::size_t capacity) {
    SharedSection section;
    if (capacity > (std::size_t(1) << 30))
        return section;
    const std::uint64_t size = std::uint64_t(capacity) + kLengthBytes;
    section.number_ = ++lastNumber;
    HANDLE mapping =
        CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, DWORD(size >> 32), DWORD(size),
                           SectionName(GetCurrentProcessId(), section.number_).c_str());
    const DWORD error = GetLastError();
    section.mapping_.reset(mapping);
    // A section of that name still held from an earlier process of the same id is not ours.
    if (!section.mapping_ || error == ERROR_ALREADY_EXISTS) {
        section.mapping_.reset();
        return section;
    }
    section.view_.reset(MapViewOfFile(section.mapping_.get(), FILE_MAP_WRITE, 0, 0, 0));
    section.size_ = section.view_ ? std::size_t(size) : 0;
    section.writable_ = true;
    return section;
}

SharedSection SharedSection::Open(DWORD process, DWORD number, bool writable) {
    SharedSection section;
    const DWORD access = writable ? FILE_MAP_WRITE : FILE_MAP_READ;
    section.mapping_.reset(OpenFileMappingW(access, FALSE, SectionName(process, number).c_str()));
    if (!section.mapping_)
        return section;
    section.view_.reset(MapViewOfFile(section.mapping_.get(), access, 0, 0, 0));
    section.size_ = section.view_ ? ViewSize(section.view_.get()) : 0;
    section.writable_ = writable;
    section.number_ = number;
    return section;
}

bool SharedSection::WriteParcel(std::span<const std::uint8_t> bytes) {
    if (!view_ || !writable_ || size_ < kLengthBytes || bytes.size() > size_ - kLengthBytes ||
        bytes.size() > 0xFFFFFFFFu)
        return false;
    auto* at = static_cast<std::uint8_t*>(view_.get());
    const auto length = std::uint32_t(bytes.size());
    if (!bytes.empty())
        std::memcpy(at + kLengthBytes, bytes.data(), bytes.size());
    for (std::size_t i = 0; i < kLengthBytes; ++i)
        at[i] = std::uint8_t(length >> (8 * i));
    return true;
}

std::optional<std::vector<std::uint8_t>> SharedSection::ReadParcel(std::size_t maxBytes) const {
    if (!view_ || size_ < kLengthBytes)
        return std::nullopt;
    const auto* at = static_cast<const std::uint8_t*>(view_.get());
    std::uint32_t length = 0;
    for (std::size_t i = 0; i < kLengthBytes; ++i)
        length |= std::uint32_t(at[i]) << (8 * i);
    if (length > size_ - kLengthBytes || length > maxBytes)
        return std::nullopt;
    return std::vector<std::uint8_t>(at + kLengthBytes, at + kLengthBytes + length);
}

} // namespace lvcompanion
