// An icon handle as the bytes of an icon file. IPicture::SaveAsFile cannot be used for
// this: on Wine it reports success and writes nothing.
#pragma once

#include <windows.h>

#include <cstdint>
#include <vector>

namespace lvcompanion {

// The icon as the bytes of a 32-bit icon file; empty when the icon cannot be read.
std::vector<std::uint8_t> IcoBytesFromIcon(HICON icon);

} // namespace lvcompanion
