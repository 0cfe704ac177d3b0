/*
 * Derives a colour count from a window's device context.
 */
#include "base/ColorDepth.h"

#include "base/Handles.h"

namespace lv {

long ColorCountForBits(int bits) {
    // Depths of 1 to 8 bits are shifted, so 4 gives 16; zero or less gives 1.
    if (bits < 9)
        return bits <= 0 ? 1L : 1L << bits;
    return 16777216L;
}

long ScreenColorCount(HWND window) {
    WindowDc dc(window);
    if (!dc)
        return ColorCountForBits(0);
    return ColorCountForBits(GetDeviceCaps(dc.get(), BITSPIXEL) * GetDeviceCaps(dc.get(), PLANES));
}

} // namespace lv
