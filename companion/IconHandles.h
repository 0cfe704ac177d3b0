// Icons between their file bytes and icon handles. IPicture::SaveAsFile cannot be used
// for the way out: on Wine it reports success and writes nothing.
#pragma once

#include "base/Handles.h"

#include <cstdint>
#include <vector>

namespace lvcompanion {

// An icon of size cx x cy from the first image of an icon or cursor file's bytes;
// empty when the bytes hold no usable image.
lv::UniqueIcon IconFromIcoBytes(const std::vector<std::uint8_t>& file, int cx, int cy);

// The icon as the bytes of a 32-bit icon file; empty when the icon cannot be read.
std::vector<std::uint8_t> IcoBytesFromIcon(HICON icon);

} // namespace lvcompanion
