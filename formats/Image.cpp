/*
 * Gives each ImageError a fixed English phrase; the strings are literals, so callers must not free
 * them.
 */
#include "formats/Image.h"

namespace lv::formats {

const char* ImageErrorText(ImageError error) {
    switch (error) {
    case ImageError::None:
        return "no error";
    case ImageError::Truncated:
        return "the image is cut short";
    case ImageError::BadHeader:
        return "the image header is damaged";
    case ImageError::TooLarge:
        return "the image is too large";
    case ImageError::Unsupported:
        return "the image uses a format that cannot be read";
    case ImageError::Png:
        return "the image is PNG-compressed";
    case ImageError::Damaged:
        return "the image data is damaged";
    }
    // Reached only by a value outside the enumeration; without a default case, compilers can warn
    // about a forgotten enumerator.
    return "unknown error";
}

} // namespace lv::formats
