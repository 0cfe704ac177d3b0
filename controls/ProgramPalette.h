// The program's colour palette. On displays of 256 colours or fewer the graphic controls
// paint with it selected and put every colour they compute on its nearest entry, so that
// gradients come out as clean bands instead of dither noise.
#pragma once

#include <windows.h>

namespace lv {

// Maps a colour to what will be drawn: unchanged without a palette, else the nearest
// palette entry.
class ColourMapper {
public:
    ColourMapper() = default;
    explicit ColourMapper(HPALETTE palette) : palette_(palette) {}
    COLORREF Map(COLORREF colour) const;
    HPALETTE Palette() const { return palette_; }

private:
    HPALETTE palette_ = nullptr;
};

// True when the screen shows 256 colours or fewer.
bool IsPaletteDisplay();

// The program's palette (a halftone palette for the screen), made once; null when the
// screen needs none.
HPALETTE ProgramPalette();

// The mapper for drawing on this screen.
ColourMapper ScreenColourMapper();

// Selects and realises a palette in a DC for the owner's lifetime; does nothing for null.
class PaletteInDc {
public:
    PaletteInDc(HDC dc, HPALETTE palette);
    PaletteInDc(const PaletteInDc&) = delete;
    PaletteInDc& operator=(const PaletteInDc&) = delete;
    ~PaletteInDc();

private:
    HDC dc_;
    HPALETTE old_ = nullptr;
};

} // namespace lv
