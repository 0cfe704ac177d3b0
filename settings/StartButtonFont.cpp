/*
 * Converts between Windows font descriptions and the point sizes and style sums that are stored.
 */
#include "settings/StartButtonFont.h"

namespace lv {

int FontStyleFlags(const LOGFONTW& font) {
    return (font.lfWeight >= FW_BOLD ? 1 : 0) | (font.lfItalic ? 2 : 0) | (font.lfUnderline ? 4 : 0) |
           (font.lfStrikeOut ? 8 : 0);
}

int FontPointSize(LONG height, int pixelsPerInch) {
    if (pixelsPerInch <= 0)
        return 0;
    // Widened before negating, so the lowest LONG cannot overflow. Height -13 at 96 gives (936 +
    // 48) / 96 = 10.
    const long long size = height < 0 ? -static_cast<long long>(height) : height;
    return static_cast<int>((size * 72 + pixelsPerInch / 2) / pixelsPerInch);
}

LONG FontHeightForPoints(int points, int pixelsPerInch) {
    // Adding 36 rounds to nearest.
    return -static_cast<LONG>((static_cast<long long>(points) * pixelsPerInch + 36) / 72);
}

} // namespace lv
