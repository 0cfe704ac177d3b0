// The theme in force as a look carries it: the values of the theme model's homes that the
// program changed, each by its name in the theme model (themes/ThemeFields.h) rather than
// by registry path. The cursors a theme sets are items of the Cursors page; the icons of
// the desktop items it sets in the user's own class homes are its own values here (the
// commit writes the same items to the homes that exist, a theme makes them); the window
// metrics are the session's, kept by no home, and are not carried.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lv {

struct LookItem;

// "Colors\<colour>" (the 25 colours), "Sounds\<application>\<event>" (the 20 sound events),
// "Icons\MyComputer", "Icons\NetHood", "Icons\Recycle", "Icons\RecycleFull",
// "Icons\RecycleEmpty", "Wallpaper", "WallpaperStyle" (0 centre, 1 tile, 2 stretch),
// "Pattern", "ScreenSaver".
inline constexpr wchar_t kWallpaperValue[] = L"Wallpaper";
inline constexpr wchar_t kWallpaperStyleValue[] = L"WallpaperStyle";
inline constexpr wchar_t kPatternValue[] = L"Pattern";
inline constexpr wchar_t kScreenSaverValue[] = L"ScreenSaver";
inline constexpr wchar_t kColorsPrefix[] = L"Colors\\";
inline constexpr wchar_t kSoundsPrefix[] = L"Sounds\\";
inline constexpr wchar_t kIconsPrefix[] = L"Icons\\";

bool IsThemeValueName(std::wstring_view name);
// The sounds, the icons, the wallpaper and the screen saver name files; the icons are
// locations ("file,index").
bool ThemeValueNamesFile(std::wstring_view name);
bool ThemeValueIsLocation(std::wstring_view name);

// The icon value of a theme home: a class's "DefaultIcon" key below HKEY_CURRENT_USER (in
// "Software\Classes\CLSID" or the Explorer's "CLSID") and a value name there; empty when
// the place is none of the theme's icons.
std::wstring ThemeIconValueOf(const std::wstring& key, const std::wstring& name);

// The value in force; empty when its home holds none.
std::wstring ThemeValueInForce(const std::wstring& name);

// Writes the values (items of kind ThemeValue) to their homes and has the system show them,
// as the theme model applies its parts: the colours set on the screen, the pattern and the
// wallpaper (a JPEG one converted to "WALL.BMP" first) handed to the desktop, the screen
// saver taken up. Only the values given are written. failed: the names of values that could
// not be written.
void ApplyThemeValues(const std::vector<const LookItem*>& values, std::vector<std::wstring>& failed);

} // namespace lv
