/*
 * Reads and writes single theme values by name: colours, sounds, icons, the wallpaper with its
 * style and pattern, and the screen saver. A name is a prefix plus a table entry's text, and the
 * lookups find the entry by building that name again. ThemeValueInForce reads the current value,
 * and ThemeIconValueOf goes from a registry place back to an icon's name. ApplyThemeValues writes
 * sounds, icons and the screen saver as it meets them, but holds colours and desktop values until
 * it has seen the whole list. A failure is noted in a list and the remaining values are still
 * tried.
 */
#include "looks/LookThemeValues.h"

#include "base/FileErrors.h"
#include "base/PathText.h"
#include "base/RegIniFile.h"
#include "base/TextFields.h"
#include "catalogue/ShellClassIds.h"
#include "catalogue/ShellRegistry.h"
#include "looks/LookItems.h"
#include "themes/ThemeFile.h"
#include "themes/ThemeParts.h"
#include "themes/ThemeText.h"
#include "themes/WallpaperBitmap.h"

#include <windows.h>

namespace lv {

namespace {

// UserPlace in looks/LookPlaces.cpp puts the same name together itself, so a change of form here
// has to be made there too.
std::wstring ColorValueName(const NamedColor& color) {
    return std::wstring(kColorsPrefix) + color.name;
}

// UserPlace builds this name by hand as well, with the same backslash between application and
// event.
std::wstring SoundValueName(const SoundEvent& event) {
    return std::wstring(kSoundsPrefix) + event.application + L"\\" + event.event;
}

// The match is exact, case included; null means the name is no colour's, which the callers use to
// try the next kind.
const NamedColor* ColorOf(std::wstring_view name) {
    for (const NamedColor& color : kColorNames)
        if (name == ColorValueName(color))
            return &color;
    return nullptr;
}

const SoundEvent* SoundOf(std::wstring_view name) {
    for (const SoundEvent& event : kSoundEvents)
        if (name == SoundValueName(event))
            return &event;
    return nullptr;
}

// The theme's icons: the field, the class and the value of its "DefaultIcon" key, and
// whether the theme makes the key (My Computer and Network Neighborhood) or writes only a
// key that is there (the Recycle Bin).
struct ThemeIcon {
    const wchar_t* field;
    const wchar_t* classId;
    const wchar_t* value;
    bool makesKey;
};
// The three Recycle Bin rows share one class and so one key in each home; only the value tells
// them apart.
constexpr ThemeIcon kThemeIcons[] = {
    {L"MyComputer", kMyComputerClass, L"", true},         {L"NetHood", kNetHoodClass, L"", true},
    {L"Recycle", kRecycleBinClass, L"", false},           {L"RecycleFull", kRecycleBinClass, L"full", false},
    {L"RecycleEmpty", kRecycleBinClass, L"empty", false},
};
// The order matters for reading, where the first home that has the key decides; writing goes
// through both.
constexpr const wchar_t* kThemeIconHomes[] = {kUserClassesKey, kExplorerClassesKey};

std::wstring ThemeIconName(const ThemeIcon& icon) {
    return std::wstring(kIconsPrefix) + icon.field;
}

const ThemeIcon* IconOf(std::wstring_view name) {
    for (const ThemeIcon& icon : kThemeIcons)
        if (name == ThemeIconName(icon))
            return &icon;
    return nullptr;
}

// No separator is put between home and class, so each home has to end in its own backslash.
std::wstring DefaultIconKeyOf(const wchar_t* home, const ThemeIcon& icon) {
    return std::wstring(home) + icon.classId + L"\\DefaultIcon";
}

bool IsDesktopValue(std::wstring_view name) {
    return name == kWallpaperValue || name == kWallpaperStyleValue || name == kPatternValue;
}

int IntegerOr(const std::wstring& text, int def) {
    return text.empty() ? def : ParseRegistryInteger(text, def);
}

} // namespace

// A new kind of value needs a test here and a branch in both ThemeValueInForce and
// ApplyThemeValues, which pass over a name they do not know without an error.
bool IsThemeValueName(std::wstring_view name) {
    return ColorOf(name) || SoundOf(name) || IconOf(name) || IsDesktopValue(name) ||
           name == kScreenSaverValue;
}

// Colours, the pattern and the wallpaper style are plain values and give false.
bool ThemeValueNamesFile(std::wstring_view name) {
    return SoundOf(name) || IconOf(name) || name == kWallpaperValue || name == kScreenSaverValue;
}

// True for icons alone; sounds, the wallpaper and the screen saver name files too but give false
// here.
bool ThemeValueIsLocation(std::wstring_view name) {
    return IconOf(name) != nullptr;
}

// The key is expected without a leading or doubled backslash, as RegistryPlace prepares it. Case
// is ignored in the comparison, but the name returned has the table's spelling, which IconOf needs
// for its exact match.
std::wstring ThemeIconValueOf(const std::wstring& key, const std::wstring& name) {
    const std::wstring keyUp = CaselessKey(key);
    const std::wstring nameUp = CaselessKey(name);
    for (const ThemeIcon& icon : kThemeIcons)
        for (const wchar_t* home : kThemeIconHomes)
            if (keyUp == CaselessKey(DefaultIconKeyOf(home, icon)) && nameUp == CaselessKey(icon.value))
                return ThemeIconName(icon);
    return {};
}

std::wstring ThemeValueInForce(const std::wstring& name) {
    if (const NamedColor* color = ColorOf(name))
        return ReadRegistryText(HKEY_CURRENT_USER, kColorsKey, color->name);
    if (const SoundEvent* event = SoundOf(name))
        return ReadRegistryText(HKEY_CURRENT_USER, SoundEventKey(*event), L"");
    // Where the theme model reads its icons; the Recycle Bin's, which it writes only where
    // the key is there, from the first home that has it.
    if (const ThemeIcon* icon = IconOf(name)) {
        // The first home whose key exists settles it, even if the icon's value is missing there;
        // the second is not asked then. With the key in neither home the result is empty.
        for (const wchar_t* home : kThemeIconHomes) {
            const std::wstring key = DefaultIconKeyOf(home, *icon);
            TRegIniFile reg;
            if (reg.KeyExists(L"\\" + key))
                return ReadRegistryText(HKEY_CURRENT_USER, key, icon->value);
        }
        return {};
    }
    // These two names are also the names of the registry values, so the name is passed straight
    // on.
    if (name == kWallpaperValue || name == kPatternValue)
        return ReadRegistryText(HKEY_CURRENT_USER, kDesktopKey, name);
    // Two registry values are carried as one number, that of TWallpaperStyle, with a missing value
    // read as 0. ApplyThemeValues splits it again, so renumbering the enum would change what looks
    // already saved mean.
    if (name == kWallpaperStyleValue) {
        const int tile = IntegerOr(ReadRegistryText(HKEY_CURRENT_USER, kDesktopKey, L"TileWallpaper"), 0);
        const int style = IntegerOr(ReadRegistryText(HKEY_CURRENT_USER, kDesktopKey, L"WallpaperStyle"), 0);
        return std::to_wstring(static_cast<int>(WallpaperStyleFromValues(tile, style)));
    }
    if (name == kScreenSaverValue) {
        TScreenSaver saver;
        saver.ReadCurrent();
        return saver.ScreenSaver;
    }
    return {};
}

// The items are held by pointer and have to live until the call returns. If a colour or desktop
// value is given twice, the last one wins.
void ApplyThemeValues(const std::vector<const LookItem*>& values, std::vector<std::wstring>& failed) {
    TColors colours;
    bool anyColour = false;
    const LookItem* wallpaper = nullptr;
    const LookItem* style = nullptr;
    const LookItem* pattern = nullptr;
    for (const LookItem* item : values) {
        // The try is inside the loop so that one value that fails does not keep the rest from
        // being applied.
        try {
            if (const NamedColor* color = ColorOf(item->key)) {
                // The table entry holds a pointer to a member of TColors, which picks the field to
                // fill.
                colours.*color->field = item->value;
                anyColour = true;
            } else if (const SoundEvent* event = SoundOf(item->key)) {
                TRegIniFile sound;
                // The key is created when missing; if that fails, the exception goes no further
                // than the handler below, which lists this sound as failed.
                if (!sound.OpenKey(L"\\" + SoundEventKey(*event), true))
                    throw RegistryError(L"Failed to create key " + SoundEventKey(*event));
                sound.WriteString(L"", L"", item->value);
            } else if (const ThemeIcon* icon = IconOf(item->key)) {
                for (const wchar_t* home : kThemeIconHomes) {
                    TRegIniFile reg;
                    // With makesKey false a home without the key is skipped, and that does not
                    // count as a failure.
                    if (reg.OpenKey(L"\\" + DefaultIconKeyOf(home, *icon), icon->makesKey))
                        reg.WriteString(L"", icon->value, item->value);
                }
            } else if (item->key == kWallpaperValue) {
                wallpaper = item;
            } else if (item->key == kWallpaperStyleValue) {
                style = item;
            } else if (item->key == kPatternValue) {
                pattern = item;
            } else if (item->key == kScreenSaverValue) {
                TScreenSaver saver;
                saver.ScreenSaver = item->value;
                if (!saver.Apply().empty())
                    failed.push_back(item->key);
            }
        } catch (const std::exception&) {
            failed.push_back(item->key);
        }
    }
    // All colours go out in one Apply, so a failure is listed once as "Colors" rather than under
    // the single names.
    if (anyColour) {
        try {
            // Only the colours given: the others are empty, which the part leaves as they are.
            if (!colours.Apply().empty())
                failed.push_back(L"Colors");
        } catch (const std::exception&) {
            failed.push_back(L"Colors");
        }
    }
    if (!wallpaper && !style && !pattern)
        return;
    try {
        TRegIniFile panel(L"Control Panel");
        if (pattern)
            panel.WriteString(L"Desktop", kPatternValue, pattern->value);
        if (wallpaper)
            panel.WriteString(L"Desktop", kWallpaperValue, wallpaper->value);
        if (style) {
            // The number comes from the look and may be anything: "7" becomes 2, "-1" becomes 0
            // and an empty text 0, so the cast stays within the range of styles.
            const WallpaperStyleValues written = WallpaperStyleToValues(
                static_cast<TWallpaperStyle>(std::clamp(IntegerOr(style->value, 0), 0, 2)));
            panel.WriteString(L"Desktop", L"TileWallpaper", written.tileWallpaper);
            panel.WriteString(L"Desktop", L"WallpaperStyle", written.wallpaperStyle);
        }
        // Called without a pattern of its own, this makes Windows read the stored one again, so
        // the value must already be written.
        if (pattern)
            SystemParametersInfoW(SPI_SETDESKPATTERN, 0, nullptr, SPIF_UPDATEINIFILE);
        // A new style shows only when the wallpaper is set again, so a style given alone sets the
        // current wallpaper once more. Windows takes the style from the registry, which is why the
        // values above are written first.
        if (wallpaper || style) {
            std::wstring shown = wallpaper ? wallpaper->value : ThemeValueInForce(kWallpaperValue);
            // Windows is handed a bitmap made from the JPEG. Because of SPIF_UPDATEINIFILE the
            // stored wallpaper then names "WALL.BMP" instead of the picture written above.
            if (IsJpegWallpaper(shown)) {
                const std::wstring bitmap = JoinPath(SystemWindowsDirectory(), L"WALL.BMP");
                MakeWallpaperBitmap(shown, bitmap);
                shown = bitmap;
            }
            SystemParametersInfoW(SPI_SETDESKWALLPAPER, 0, const_cast<wchar_t*>(shown.c_str()),
                                  SPIF_UPDATEINIFILE | SPIF_SENDCHANGE);
        }
    } catch (const std::exception&) {
        // Pattern, wallpaper and style share one try, so an exception from any of them is listed
        // under the wallpaper's name.
        failed.push_back(kWallpaperValue);
    }
}

} // namespace lv
