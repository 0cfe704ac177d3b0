// What a desktop theme file ("*.Theme") says: exactly the sections and keys the theme
// model reads, with their defaults and the macro expansion of paths. The file's text is
// handed in (read once, base/IniTextFile.h, in the program), so the rules here stay free
// of file access and are tested and fuzzed on their own.
#pragma once

#include "base/IniText.h"
#include "themes/ThemeFields.h"
#include "themes/ThemeText.h"

#include <string>

namespace lv {

// Every field from the file, all of its keys looked up in one pass over its text, each
// value as the profile functions read it (at most ProfileFile::kMaxValue characters): an
// absent key gives empty text ("(None)" for the pattern),
// paths go through ExpandThemePath. Nothing is validated here; colours and metrics are
// parsed when the theme is applied. The wallpaper style follows "TileWallpaper" and
// "WallpaperStyle" of "Control Panel\Desktop" as the system reads the same pair from the
// registry (WallpaperStyleFromValues), both 0 when absent or not a number.
ThemeFields ReadThemeFile(const IniText& file, const ThemeDirs& dirs);

// The section of a class's icon in a theme file: "CLSID\<class>\DefaultIcon". The default
// value is the key "DefaultValue".
std::wstring ThemeIconSection(const wchar_t* classId);
inline constexpr wchar_t kThemeDefaultValue[] = L"DefaultValue";
inline constexpr wchar_t kThemeMetricsSection[] = L"Metrics";
inline constexpr wchar_t kThemeBootSection[] = L"boot";
inline constexpr wchar_t kScreenSaverKey[] = L"SCRNSAVE.EXE";

} // namespace lv
