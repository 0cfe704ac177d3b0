// Whole files in and out, and the one path rule the library needs.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace lvcompanion {

// The file's bytes; nullopt when it cannot be read or is larger than maxSize.
std::optional<std::vector<std::uint8_t>> ReadFileBytes(const std::wstring& path, std::size_t maxSize);
// Creates or replaces the file with the bytes; false on any failure.
bool WriteFileBytes(const std::wstring& path, const void* data, std::size_t size);
// folder + name with exactly one backslash between them; the name alone for no folder.
std::wstring JoinFolder(const std::wstring& folder, const std::wstring& name);

} // namespace lvcompanion
