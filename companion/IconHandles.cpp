/*
 * Turns the handle into an image, then encodes that as icon file bytes.
 */
#include "companion/IconHandles.h"

#include "formats/IconFile.h"
#include "formats/ImageHandles.h"

namespace lvcompanion {

std::vector<std::uint8_t> IcoBytesFromIcon(HICON icon) {
    return lv::formats::EncodeIconFile(lv::formats::ImageFromIcon(icon));
}

} // namespace lvcompanion
