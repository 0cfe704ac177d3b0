// The icon file layout (.ico, and .cur, which differs only in its type word), read and
// written without window code.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace lvcompanion {

// Where one image of an icon or cursor file lies, as its directory entry gives it.
struct IcoImage {
    std::size_t offset = 0;
    std::size_t size = 0;
    int width = 0;  // 256 for the entry's 0
    int height = 0; // likewise
};

// The images an icon or cursor file lists whose bytes lie inside the file; nullopt when
// the header is not an icon or cursor directory.
std::optional<std::vector<IcoImage>> ReadIcoDirectory(const std::uint8_t* data, std::size_t size);

// An icon file of one 32-bit image. pixels: width x height values 0xAARRGGBB, top row
// first; transparent: one flag per pixel, same order (the AND mask).
std::vector<std::uint8_t> BuildIcoFile(int width, int height, const std::vector<std::uint32_t>& pixels,
                                       const std::vector<bool>& transparent);

} // namespace lvcompanion
