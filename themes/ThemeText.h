// The text rules of desktop themes: colour triples, metrics byte lists, the "%WinDir%" and
// "%ThemeDir%" macros, the theme applier's command, the wallpaper style numbers. Pure text,
// no window or file access, so the rules are tested and fuzzed on their own.
#pragma once

#include "themes/ThemeFields.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace lv {

// "red green blue" to red + 256 * green + 65536 * blue. Red is the text before the first
// space, green the text before the next, blue the text before the one after that, or all
// that is left when no space remains ("255" alone is blue). A part that is not a decimal
// number (the empty text included) counts as 0; a number keeps its low 8 bits.
std::uint32_t ParseColorTriple(std::wstring_view text);

// A metrics text as the bytes of a structure of `size` bytes: the decimal numbers
// separated by spaces fill the bytes from the first on (leading, trailing and repeated
// spaces ignored, a word that is not a number is 0, each number keeps its low 8 bits,
// numbers beyond the size are dropped, missing bytes are 0). The first four bytes are then
// the size itself, little-endian, whatever the text held there.
std::vector<std::uint8_t> ParseMetricsBytes(std::wstring_view text, std::size_t size);

// The two spellings the system's metrics are kept in: non-client metrics as " b1 b2 ..."
// (each byte after a space), icon metrics as "b1 b2 ... " (each byte before a space).
std::wstring FormatSpaceBeforeBytes(const std::vector<std::uint8_t>& bytes);
std::wstring FormatSpaceAfterBytes(const std::vector<std::uint8_t>& bytes);

// The directories the macros stand for; both end with a backslash (or are empty).
struct ThemeDirs {
    std::wstring windowsDir; // "%WinDir%"
    std::wstring themeDir;   // "%ThemeDir%"
};

// Replaces "%WinDir%", then "%ThemeDir%" (in what the first step left), by their
// directories. A macro is replaced where it stands; theme files put it at the start of a
// value, where the directory's own backslash separates it from the rest
// ("%WinDir%media\ding.wav"). A value without either macro is returned unchanged.
std::wstring ExpandThemePath(const std::wstring& value, const ThemeDirs& dirs);

// The theme applier's directory from the command registered for theme files (the default
// value of HKEY_CLASSES_ROOT "ThemeFile\Shell\Apply Settings\command"), with a trailing
// backslash; empty when the command is not that of the applier. The text from the first
// "%1" on is dropped and quotation marks are removed; the applier is recognised by
// "PLUS!" and "THEMES.EXE" in the text (any case), and its directory is what stands before
// the last backslash.
std::wstring ApplierDirFromCommand(std::wstring command);

// True when the path's extension, upper-cased, is exactly ".JPG" (".jpeg" is not).
bool IsJpegWallpaper(const std::wstring& path);

// The directory part of a path (up to and including its last backslash or colon) and the
// file-name part after it.
struct PathParts {
    std::wstring directory;
    std::wstring name;
};
PathParts SplitDirectoryPart(const std::wstring& path);

// "TileWallpaper" and "WallpaperStyle" as the registry holds them for a style: "1" and "0"
// for tile, "0" and "2" for stretch, "0" and "0" for centre.
struct WallpaperStyleValues {
    const wchar_t* tileWallpaper;
    const wchar_t* wallpaperStyle;
};
WallpaperStyleValues WallpaperStyleToValues(TWallpaperStyle style);

// The style a pair of values stands for, as the system reads them: tile when
// "TileWallpaper" has any of its low 8 bits set, else stretch when "WallpaperStyle" is 2,
// else centre. An absent value or a text that is not a decimal number counts as 0.
TWallpaperStyle WallpaperStyleFromValues(int tileWallpaper, int wallpaperStyle);

// A decimal number with an optional sign, nothing else; 0 for anything that is not one
// or does not fit in 32 bits.
int DecimalOrZero(std::wstring_view text);

} // namespace lv
