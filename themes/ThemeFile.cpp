/*
 * Collects the theme file's keys in one list and, in step with it, the field each one fills, then
 * asks IniText for all values in a single call and stores them by index. Paths are expanded on the
 * way. The two wallpaper layout texts go to locals first, because they become a single style only
 * once both are known.
 */
#include "themes/ThemeFile.h"

#include "base/ProfileFile.h"

#include <optional>
#include <vector>

namespace lv {

// Application "A" and event "E" give "AppEvents\Schemes\Apps\A\E\.Current". TSounds::Apply writes
// to the same path below HKEY_CURRENT_USER, so a change here moves both.
std::wstring SoundEventKey(const SoundEvent& event) {
    return std::wstring(L"AppEvents\\Schemes\\Apps\\") + event.application + L"\\" + event.event +
           L"\\.Current";
}

std::wstring ThemeIconSection(const wchar_t* classId) {
    return std::wstring(L"CLSID\\") + classId + L"\\DefaultIcon";
}

ThemeFields ReadThemeFile(const IniText& file, const ThemeDirs& dirs) {
    ThemeFields theme;
    std::wstring tileWallpaper, wallpaperStyle;
    struct Row {
        // Points into theme or a local of ReadThemeFile, so those must stay in place until the
        // storing loop ends.
        std::wstring* field;
        const wchar_t* def;
        bool path; // goes through ExpandThemePath
    };
    std::vector<IniKey> keys;
    std::vector<Row> rows;
    // Pushes to both vectors together: values[i] is stored through rows[i], so a key added without
    // its row would shift every later field.
    auto add = [&](std::wstring section, const wchar_t* key, std::wstring& field, bool path,
                   const wchar_t* def = L"") {
        keys.push_back({std::move(section), key});
        rows.push_back({&field, def, path});
    };

    add(ThemeIconSection(kMyComputerClass), kThemeDefaultValue, theme.icons.MyComputer, true);
    add(ThemeIconSection(kNetHoodClass), kThemeDefaultValue, theme.icons.NetHood, true);
    const std::wstring recycle = ThemeIconSection(kRecycleBinClass);
    add(recycle, L"full", theme.icons.RecycleFull, true);
    add(recycle, L"empty", theme.icons.RecycleEmpty, true);
    add(recycle, kThemeDefaultValue, theme.icons.Recycle, true);
    for (const NamedColor& color : kColorNames)
        add(kColorsKey, color.name, theme.colors.*color.field, false);
    for (const NamedField<CursorFields>& cursor : kCursorNames)
        add(kCursorsKey, cursor.name, theme.cursors.*cursor.field, true);
    for (const SoundEvent& event : kSoundEvents)
        add(SoundEventKey(event), kThemeDefaultValue, theme.sounds.*event.field, true);
    add(kThemeBootSection, kScreenSaverKey, theme.screenSaver.ScreenSaver, true);
    add(kDesktopKey, L"Wallpaper", theme.desktop.Wallpaper, true);
    add(kDesktopKey, L"Pattern", theme.desktop.Pattern, false, kNoPattern);
    add(kDesktopKey, L"TileWallpaper", tileWallpaper, false);
    add(kDesktopKey, L"WallpaperStyle", wallpaperStyle, false);
    add(kThemeMetricsSection, L"NonclientMetrics", theme.metrics.NonClientMetrics, false);
    add(kThemeMetricsSection, L"IconMetrics", theme.metrics.IconMetrics, false);

    const std::vector<std::optional<std::wstring>> values = file.Values(keys);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // The default stands in only for an absent key; one present with empty text stays empty.
        std::wstring value = values[i] ? *values[i] : std::wstring(rows[i].def);
        // The cut comes before the expansion, so the limit holds for the file's text and not for
        // the expanded path.
        if (value.size() > ProfileFile::kMaxValue)
            value.resize(ProfileFile::kMaxValue);
        *rows[i].field = rows[i].path ? ExpandThemePath(value, dirs) : std::move(value);
    }
    // Must follow the loop, which fills both texts.
    theme.desktop.WallpaperStyle =
        WallpaperStyleFromValues(DecimalOrZero(tileWallpaper), DecimalOrZero(wallpaperStyle));
    return theme;
}

} // namespace lv
