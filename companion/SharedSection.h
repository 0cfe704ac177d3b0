// A block of shared memory through which the library's callers and its agents inside the
// shell hand each other what does not fit in a message: the Start button's look with its
// picture, the animations' frames, one desktop item's icon and label. It is named by the
// id of the process that made it and a number of that process's own, the two values a
// request to an agent carries in wParam and lParam.
//
// What it holds is one parcel: its length as 4 bytes, then its bytes. The reading side
// copies the parcel out before it looks at it (the other side could still change the
// shared bytes), and takes no length from it that reaches past the section.
//
// The maker keeps the section for one request only. A request that an agent handles after
// its time limit finds the section gone, or still mapped by itself alone: either way no
// memory is written that someone else freed.
#pragma once

#include "base/Handles.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace lvcompanion {

class SharedSection {
public:
    SharedSection() = default;

    // A new section with room for a parcel of up to capacity bytes; check with operator bool.
    static SharedSection Create(std::size_t capacity);
    // The section number made by process; writable to answer in it.
    static SharedSection Open(DWORD process, DWORD number, bool writable);

    explicit operator bool() const { return bool(view_); }
    DWORD Number() const { return number_; }

    // Puts bytes in as the parcel; false when they do not fit or the section is read-only.
    bool WriteParcel(std::span<const std::uint8_t> bytes);
    // A copy of the parcel; nullopt when its length reaches past the section or past
    // maxBytes.
    std::optional<std::vector<std::uint8_t>> ReadParcel(std::size_t maxBytes) const;

private:
    // Declared first, so the view goes before the mapping.
    lv::UniqueKernelHandle mapping_;
    lv::UniqueMappedView view_;
    std::size_t size_ = 0; // bytes of the view
    bool writable_ = false;
    DWORD number_ = 0;
};

} // namespace lvcompanion
