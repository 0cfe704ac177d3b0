// A file's bytes mapped read-only, for a reader that needs a few parts of a large file (the
// icon directory of a library of megabytes): the system reads only the pages the reader
// touches, where reading the file whole reads every byte of it.
#pragma once

#include "base/Handles.h"

#include <cstdint>
#include <span>
#include <string>

namespace lv {

class MappedFile {
public:
    // Maps the whole file, when it is not empty and at most maxBytes long. Others may go on
    // reading it and may delete it (the mapped bytes stay), but not write it while it is
    // mapped: a file made shorter under the view would fault where its pages were. A file
    // that another program holds open for writing is therefore not mapped.
    MappedFile(const std::wstring& path, std::uint64_t maxBytes);
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    bool IsMapped() const { return static_cast<bool>(view_); }
    // The file's bytes; empty when it is not mapped.
    std::span<const std::uint8_t> Bytes() const;

private:
    UniqueFile file_;
    UniqueKernelHandle mapping_;
    UniqueMappedView view_;
    std::size_t size_ = 0;
};

} // namespace lv
