// Files in and out for the readers: the first bytes of a file (its kind is decided from
// them before anything more is read), a whole file up to a limit, parts of a file kept
// open, and a file written. Part of the Windows layer.
#pragma once

#include "base/Handles.h"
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

// What tells one content of a file from another between two openings: its size and
// the time it was last written.
struct FileStamp {
    std::uint64_t size = 0;
    std::uint64_t lastWrite = 0;
    friend bool operator==(const FileStamp&, const FileStamp&) = default;
};

// A file open for reading parts of it. It is shared for reading, writing and deleting,
// so that holding it open keeps no other program from saving or removing the file.
class FileReader {
public:
    explicit FileReader(const std::wstring& path);
    bool IsOpen() const { return static_cast<bool>(file_); }
    // The size and write time when it was opened (zeros when it could not be).
    const FileStamp& Stamp() const { return stamp_; }
    // The bytes [offset, offset + count). False, with `bytes` empty, when the file
    // (as opened) does not hold all of them or cannot be read.
    bool Read(std::uint64_t offset, std::uint64_t count, std::vector<std::uint8_t>& bytes);

private:
    UniqueFile file_;
    FileStamp stamp_;
};

// Creates or replaces the file with the bytes; false on any failure.
bool WriteFileBytes(const std::wstring& path, Bytes bytes);

} // namespace lv::formats
