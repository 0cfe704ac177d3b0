// Files in and out for the readers: the first bytes of a file (its kind is decided from
// them before anything more is read), a whole file up to a limit, and a file written.
// Part of the Windows layer; parts of a file kept open are FileReader.h's. (No Windows
// header here: the host build of the fuzz targets stands in for these calls.)
#pragma once

#include "formats/ByteView.h"

#include <cstdint>
#include <string>
#include <vector>

namespace lv::formats {

// Files larger than this are not read for a preview.
inline constexpr std::uint64_t kMaxPreviewFileBytes = 64ull << 20;

// The first `count` bytes of the file (fewer when it is shorter) and its size. False,
// with `bytes` empty, when the file cannot be opened.
bool ReadFileHead(const std::wstring& path, std::size_t count, std::vector<std::uint8_t>& bytes,
                  std::uint64_t& fileSize);

// Reads the whole file into `bytes`. On failure `bytes` is emptied and `error` holds
// "File name is NIL" (empty path) or "Unable to open file" (missing, unreadable or
// larger than maxBytes).
bool ReadFileBytes(const std::wstring& path, std::vector<std::uint8_t>& bytes, std::string& error,
                   std::uint64_t maxBytes = kMaxPreviewFileBytes);

// Creates or replaces the file with the bytes; false on any failure.
bool WriteFileBytes(const std::wstring& path, Bytes bytes);

} // namespace lv::formats
