// Parts of a file kept open, read as the picture dialog's tiles come into view. Part of the
// Windows layer.
#pragma once

#include "base/Handles.h"

#include <cstdint>
#include <string>
#include <vector>

namespace lv::formats {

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

} // namespace lv::formats
