// A block of memory in the process that owns a window, for list-view messages whose
// arguments are pointers: they are read in the receiver's address space.
//
// A message that timed out is not withdrawn: the shell may still handle it later and
// then write into the block. So once a message sent through the block has gone
// unanswered, the block is never freed (a page of the shell's address space per
// unanswered call is the price; freeing it would let the shell write into freed memory).
#pragma once

#include "base/Handles.h"

#include <cstddef>

namespace lvcompanion {

class RemoteBuffer {
public:
    // Allocates size bytes in the process of window; check with operator bool. Nothing is
    // allocated in a process whose structures have another layout than this process's
    // (32-bit code on 64-bit Windows on one side only).
    RemoteBuffer(HWND window, std::size_t size);
    RemoteBuffer(const RemoteBuffer&) = delete;
    RemoteBuffer& operator=(const RemoteBuffer&) = delete;
    ~RemoteBuffer();

    explicit operator bool() const { return address_ != nullptr; }
    // The address offset bytes in, as the other process sees it (for pointers inside the
    // structures written there).
    void* Address(std::size_t offset) const { return static_cast<char*>(address_) + offset; }
    bool Write(std::size_t offset, const void* data, std::size_t size) const;
    bool Read(std::size_t offset, void* data, std::size_t size) const;

    // Sends message to window with lParam pointing offset bytes into the block, within the
    // shell's time limit. False when it was not answered in time: the block is then kept
    // for good, and no further message goes through it.
    bool Send(HWND window, UINT message, WPARAM wParam, std::size_t offset, LRESULT* result = nullptr);

    // Blocks kept because a message through them went unanswered, in this process's life.
    static long AbandonedCount();

private:
    lv::UniqueKernelHandle process_;
    void* address_ = nullptr;
    std::size_t size_ = 0;
    bool abandoned_ = false;
};

} // namespace lvcompanion
