// Theme files: the INI text as ProfileFile reads it (IniText), every key the theme model
// reads, and the rules that turn the values into what is applied (colours, metrics
// structures, paths, the wallpaper style).
#include "FuzzCheck.h"
#include "base/IniText.h"
#include "themes/ThemeFile.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace lv;
    // The bytes as an 8-bit text, one character each, as a theme file in the ANSI code
    // page reads.
    std::wstring text(data, data + size);
    const IniText file(text);
    const ThemeFields theme =
        ReadThemeFile(file, ThemeDirs{L"C:\\WINDOWS\\", L"C:\\Program Files\\Plus!\\Themes\\"});

    for (const NamedColor& color : kColorNames)
        lvfuzz::Require(ParseColorTriple(theme.colors.*color.field) <= 0xFFFFFFu);
    for (std::size_t bytes : {kNonClientMetricsSize, kIconMetricsSize}) {
        const std::wstring& metrics =
            bytes == kIconMetricsSize ? theme.metrics.IconMetrics : theme.metrics.NonClientMetrics;
        std::vector<std::uint8_t> structure = ParseMetricsBytes(metrics, bytes);
        lvfuzz::Require(structure.size() == bytes);
        lvfuzz::Require(structure[0] == (bytes & 0xFF) && structure[1] == (bytes >> 8) && structure[2] == 0 &&
                        structure[3] == 0);
        // What the system reports comes back as the same bytes.
        lvfuzz::Require(ParseMetricsBytes(FormatSpaceBeforeBytes(structure), bytes) == structure);
    }
    for (const std::wstring* path : {&theme.desktop.Wallpaper, &theme.screenSaver.ScreenSaver,
                                     &theme.cursors.Arrow, &theme.sounds.Default, &theme.icons.MyComputer}) {
        const PathParts parts = SplitDirectoryPart(*path);
        lvfuzz::Require(parts.directory + parts.name == *path);
        IsJpegWallpaper(*path);
    }
    const WallpaperStyleValues style = WallpaperStyleToValues(theme.desktop.WallpaperStyle);
    lvfuzz::Require(
        WallpaperStyleFromValues(DecimalOrZero(style.tileWallpaper), DecimalOrZero(style.wallpaperStyle)) ==
        theme.desktop.WallpaperStyle);
    ApplierDirFromCommand(theme.cursors.Help);
    return 0;
}
