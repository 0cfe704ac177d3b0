/*
 * Decides whether the screen needs a palette, creates one on first use and maps colours to its
 * entries. ProgramPalette keeps the result, even a null one, so the display is examined once per
 * run.
 */
#include "controls/ProgramPalette.h"

#include "base/ColorDepth.h"
#include "base/Handles.h"

namespace lv {

COLORREF ColourMapper::Map(COLORREF colour) const {
    if (!palette_)
        return colour;
    // The high byte of a COLORREF can mark a palette index instead of a colour, so it is cleared.
    const UINT index = GetNearestPaletteIndex(palette_, colour & 0x00FFFFFF);
    PALETTEENTRY entry{};
    if (index == CLR_INVALID || GetPaletteEntries(palette_, index, 1, &entry) != 1)
        return colour;
    return RGB(entry.peRed, entry.peGreen, entry.peBlue);
}

bool IsPaletteDisplay() {
    WindowDc screen(nullptr);
    if (!screen)
        return false;
    return (GetDeviceCaps(screen.get(), RASTERCAPS) & RC_PALETTE) != 0 || ScreenColorCount() <= 256;
}

HPALETTE ProgramPalette() {
    // Lives as long as the program: every graphic control selects it while painting.
    static UniquePalette palette = [] {
        if (!IsPaletteDisplay())
            return UniquePalette{};
        WindowDc screen(nullptr);
        return UniquePalette(CreateHalftonePalette(screen.get()));
    }();
    return palette.get();
}

ColourMapper ScreenColourMapper() {
    return ColourMapper(ProgramPalette());
}

PaletteInDc::PaletteInDc(HDC dc, HPALETTE palette) : dc_(dc) {
    if (palette) {
        // FALSE asks for a foreground palette; the previous one is kept for the destructor to
        // select again.
        old_ = SelectPalette(dc, palette, FALSE);
        RealizePalette(dc);
    }
}

PaletteInDc::~PaletteInDc() {
    if (old_)
        SelectPalette(dc_, old_, FALSE);
}

} // namespace lv
