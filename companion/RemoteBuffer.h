// A block of memory in the process that owns a window, for list-view messages whose
// arguments are pointers: they are read in the receiver's address space.
#pragma once

#include "base/Handles.h"

#include <cstddef>

namespace lvcompanion {

class RemoteBuffer {
public:
    // Allocates size bytes in the process of window; check with operator bool.
    RemoteBuffer(HWND window, std::size_t size);
    RemoteBuffer(const RemoteBuffer&) = delete;
    RemoteBuffer& operator=(const RemoteBuffer&) = delete;
    ~RemoteBuffer();

    explicit operator bool() const { return address_ != nullptr; }
    // The address as the other process sees it, offset bytes in.
    LPARAM At(std::size_t offset) const { return LPARAM(static_cast<char*>(address_) + offset); }
    bool Write(std::size_t offset, const void* data, std::size_t size) const;
    bool Read(std::size_t offset, void* data, std::size_t size) const;

private:
    lv::UniqueKernelHandle process_;
    void* address_ = nullptr;
    std::size_t size_ = 0;
};

} // namespace lvcompanion
