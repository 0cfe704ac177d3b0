/*
 * Allocates a block in another process, copies data in and out of it, and sends messages that
 * point into it. If the constructor fails at some step, the address stays null and Write, Read and
 * Send all return false.
 */
#include "companion/RemoteBuffer.h"

#include "companion/ProcessBitness.h"
#include "companion/ShellWindows.h"

#include <atomic>

namespace lvcompanion {

namespace {
std::atomic<long> abandonedBlocks{0};
}

RemoteBuffer::RemoteBuffer(HWND window, std::size_t size) : size_(size) {
    DWORD pid = 0;
    if (!window || !GetWindowThreadProcessId(window, &pid) || !pid)
        return;
    process_.reset(OpenProcess(
        PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE | PROCESS_QUERY_INFORMATION, FALSE, pid));
    if (!process_ || !lv::SameLayoutAs(process_.get()))
        return;
    address_ = VirtualAllocEx(process_.get(), nullptr, size, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
}

RemoteBuffer::~RemoteBuffer() {
    // The body runs before process_ is destroyed, so the handle is still open here.
    if (address_ && !abandoned_)
        VirtualFreeEx(process_.get(), address_, 0, MEM_RELEASE);
}

bool RemoteBuffer::Write(std::size_t offset, const void* data, std::size_t size) const {
    SIZE_T done = 0;
    // Testing offset first keeps size_ - offset from wrapping. A partial copy counts as failure.
    return address_ && offset <= size_ && size <= size_ - offset &&
           WriteProcessMemory(process_.get(), static_cast<char*>(address_) + offset, data, size, &done) &&
           done == size;
}

bool RemoteBuffer::Read(std::size_t offset, void* data, std::size_t size) const {
    SIZE_T done = 0;
    return address_ && offset <= size_ && size <= size_ - offset &&
           ReadProcessMemory(process_.get(), static_cast<char*>(address_) + offset, data, size, &done) &&
           done == size;
}

bool RemoteBuffer::Send(HWND window, UINT message, WPARAM wParam, std::size_t offset, LRESULT* result) {
    if (!address_ || abandoned_ || offset > size_)
        return false;
    if (SendToShell(window, message, wParam, LPARAM(static_cast<char*>(address_) + offset), result))
        return true;
    // SendToShell does not tell a timeout from other failures, so each one gives up the block.
    // Write and Read still work afterwards, as they test only the address.
    abandoned_ = true;
    ++abandonedBlocks;
    return false;
}

long RemoteBuffer::AbandonedCount() {
    return abandonedBlocks.load();
}

} // namespace lvcompanion
