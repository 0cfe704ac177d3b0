// What a desktop theme file ("*.Theme") says: exactly the sections and keys the theme
// model reads, with their defaults and the macro expansion of paths. The file itself is
// read through a lookup function (ProfileFile in the program), so the rules here stay free
// of file access and are tested and fuzzed on their own.
#pragma once

#include "themes/ThemeFields.h"
#include "themes/ThemeText.h"

#include <functional>
#include <string>

namespace lv {

// The value of key in section, or def when the file has no such key; section and key
// names match without regard to case.
using ThemeValueReader = std::function<std::wstring(const std::wstring& section, const std::wstring& key,
                                                    const std::wstring& def)>;

// Every field from the file: an absent key gives empty text ("(None)" for the pattern),
// paths go through ExpandThemePath. Nothing is validated here; colours and metrics are
// parsed when the theme is applied. The wallpaper style follows "TileWallpaper" and
// "WallpaperStyle" of "Control Panel\Desktop" as the system reads the same pair from the
// registry (WallpaperStyleFromValues), both 0 when absent or not a number.
ThemeFields ReadThemeFile(const ThemeValueReader& read, const ThemeDirs& dirs);

// The section of a class's icon in a theme file: "CLSID\<class>\DefaultIcon". The default
// value is the key "DefaultValue".
std::wstring ThemeIconSection(const wchar_t* classId);
inline constexpr wchar_t kThemeDefaultValue[] = L"DefaultValue";
inline constexpr wchar_t kThemeMetricsSection[] = L"Metrics";
inline constexpr wchar_t kThemeBootSection[] = L"boot";
inline constexpr wchar_t kScreenSaverKey[] = L"SCRNSAVE.EXE";

} // namespace lv
