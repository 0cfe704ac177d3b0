/*
 * Builds a ThemeFields value by asking the lookup function for one key at a time, so no file is
 * opened here. The values are kept as text, except the wallpaper style, which is worked out from
 * two numbers. The colour, cursor and sound loops follow the tables, so a row added there is read
 * without new code here.
 */
#include "themes/ThemeFile.h"

namespace lv {

std::wstring SoundEventKey(const SoundEvent& event) {
    return std::wstring(L"AppEvents\\Schemes\\Apps\\") + event.application + L"\\" + event.event +
           L"\\.Current";
}

std::wstring ThemeIconSection(const wchar_t* classId) {
    return std::wstring(L"CLSID\\") + classId + L"\\DefaultIcon";
}

ThemeFields ReadThemeFile(const ThemeValueReader& read, const ThemeDirs& dirs) {
    ThemeFields theme;
    // File locations go through this lambda so that macros such as %ThemeDir% become real
    // directories; colours, the pattern and the metrics are not paths and are read raw.
    auto path = [&](const std::wstring& section, const std::wstring& key) {
        return ExpandThemePath(read(section, key, L""), dirs);
    };

    theme.icons.MyComputer = path(ThemeIconSection(kMyComputerClass), kThemeDefaultValue);
    theme.icons.NetHood = path(ThemeIconSection(kNetHoodClass), kThemeDefaultValue);
    const std::wstring recycle = ThemeIconSection(kRecycleBinClass);
    theme.icons.RecycleFull = path(recycle, L"full");
    theme.icons.RecycleEmpty = path(recycle, L"empty");
    theme.icons.Recycle = path(recycle, kThemeDefaultValue);

    for (const NamedColor& color : kColorNames)
        theme.colors.*color.field = read(kColorsKey, color.name, L"");
    for (const NamedField<CursorFields>& cursor : kCursorNames)
        theme.cursors.*cursor.field = path(kCursorsKey, cursor.name);
    // Each sound has a section of its own, for example
    // AppEvents\Schemes\Apps\.Default\Open\.Current, while the cursors and the colours share one
    // section per part.
    for (const SoundEvent& event : kSoundEvents)
        theme.sounds.*event.field = path(SoundEventKey(event), kThemeDefaultValue);

    theme.screenSaver.ScreenSaver = path(kThemeBootSection, kScreenSaverKey);

    theme.desktop.Wallpaper = path(kDesktopKey, L"Wallpaper");
    theme.desktop.Pattern = read(kDesktopKey, L"Pattern", kNoPattern);
    theme.desktop.WallpaperStyle =
        WallpaperStyleFromValues(DecimalOrZero(read(kDesktopKey, L"TileWallpaper", L"")),
                                 DecimalOrZero(read(kDesktopKey, L"WallpaperStyle", L"")));

    theme.metrics.NonClientMetrics = read(kThemeMetricsSection, L"NonclientMetrics", L"");
    theme.metrics.IconMetrics = read(kThemeMetricsSection, L"IconMetrics", L"");
    return theme;
}

} // namespace lv
