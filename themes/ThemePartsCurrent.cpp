// ReadCurrent of the theme parts: the values in force, from the registry below
// HKEY_CURRENT_USER, the screen saver of "SYSTEM.INI" and the system's metrics.
#include "base/MappedProfileFile.h"
#include "base/PathText.h"
#include "base/RegIniFile.h"
#include "themes/ThemeFile.h"
#include "themes/ThemeParts.h"
#include "themes/ThemeText.h"
#include "themes/UserKey.h"

#include <windows.h>

#include <cstring>
#include <optional>
#include <vector>

namespace lv {

namespace {

// A value of the open key; a value of another type than text counts as absent, as the
// system's own readers of these keys treat it.
std::wstring ReadValue(const TRegIniFile& reg, const std::wstring& name, const std::wstring& def = L"") {
    try {
        return reg.ReadString(L"", name, def);
    } catch (const RegistryError&) {
        return def;
    }
}

std::optional<std::wstring> ReadPresentValue(const TRegIniFile& reg, const std::wstring& name) {
    // An absent value gives the default: two different defaults tell absent from present.
    std::wstring first = ReadValue(reg, name, L"0");
    // With "0" stored, both reads give "0" and the value is returned; with nothing stored they
    // give "0", then "1", and the result is nullopt. Any other text skips the second read.
    if (first == L"0" && ReadValue(reg, name, L"1") == L"1")
        return std::nullopt;
    return first;
}

// A key that does not open leaves the fields as they were, while a value missing from an open key
// empties its field. Each table entry pairs a value name with a pointer to the member it fills.
template <typename Fields, typename Table>
void ReadNamedValues(const std::wstring& key, Fields& fields, const Table& table) {
    std::unique_ptr<TRegIniFile> reg = OpenUserKey(key, false);
    if (!reg)
        return;
    for (const auto& named : table)
        fields.*named.field = ReadValue(*reg, named.name);
}

// The size must be at least 4, and that of the ANSI structure, since the A form of the call is
// used. An empty result means the call failed.
std::vector<std::uint8_t> SystemMetricsBytes(UINT action, std::size_t size) {
    std::vector<std::uint8_t> bytes(size, 0);
    const UINT cbSize = static_cast<UINT>(size);
    // Windows reads the structure's size from its first field, so it must be in place before the
    // call.
    std::memcpy(bytes.data(), &cbSize, sizeof cbSize);
    if (!SystemParametersInfoA(action, cbSize, bytes.data(), 0))
        return {};
    return bytes;
}

} // namespace

void TCursors::ReadCurrent() {
    ReadNamedValues(kCursorsKey, *this, kCursorNames);
}

void TColors::ReadCurrent() {
    ReadNamedValues(kColorsKey, *this, kColorNames);
}

void TIcons::ReadCurrent() {
    auto defaultIconKey = [](const wchar_t* classId) {
        return std::wstring(kUserClassesKey) + classId + L"\\DefaultIcon";
    };
    if (std::unique_ptr<TRegIniFile> reg = OpenUserKey(defaultIconKey(kMyComputerClass), false))
        MyComputer = ReadValue(*reg, L"");
    if (std::unique_ptr<TRegIniFile> reg = OpenUserKey(defaultIconKey(kNetHoodClass), false))
        NetHood = ReadValue(*reg, L"");
    if (std::unique_ptr<TRegIniFile> reg = OpenUserKey(defaultIconKey(kRecycleBinClass), false)) {
        Recycle = ReadValue(*reg, L"");
        RecycleFull = ReadValue(*reg, L"full");
        RecycleEmpty = ReadValue(*reg, L"empty");
    }
}

void TSounds::ReadCurrent() {
    // Each event has its own key, so one that does not open leaves just that sound's field
    // unchanged.
    for (const SoundEvent& event : kSoundEvents)
        if (std::unique_ptr<TRegIniFile> reg = OpenUserKey(SoundEventKey(event), false))
            this->*event.field = ReadValue(*reg, L"");
}

void TDesktop::ReadCurrent() {
    std::unique_ptr<TRegIniFile> reg = OpenUserKey(kDesktopKey, false);
    if (!reg)
        return;
    Wallpaper = ReadValue(*reg, L"Wallpaper");
    Pattern = ReadValue(*reg, L"Pattern", kNoPattern);
    // Passing 0 as the second value leaves tile or centre as the outcome: "1" gives tile, "0"
    // centre. When absent, the earlier style stays.
    if (std::optional<std::wstring> tile = ReadPresentValue(*reg, L"TileWallpaper"))
        WallpaperStyle = WallpaperStyleFromValues(DecimalOrZero(*tile), 0);
    // This has to follow the tile step, whose result it overrides: "0" then "2" ends as stretch.
    // Other numbers change nothing.
    if (std::optional<std::wstring> style = ReadPresentValue(*reg, L"WallpaperStyle"))
        if (DecimalOrZero(*style) == 2)
            WallpaperStyle = TWallpaperStyle::wlpsStretch;
}

void TScreenSaver::ReadCurrent() {
    ScreenSaver = MappedProfileFile(SystemIniPath()).ReadString(kThemeBootSection, kScreenSaverKey, L"");
}

void TMetrics::ReadCurrent() {
    std::vector<std::uint8_t> nonClient = SystemMetricsBytes(SPI_GETNONCLIENTMETRICS, kNonClientMetricsSize);
    // On failure the earlier text stays, and the icon metrics are still read.
    if (!nonClient.empty())
        NonClientMetrics = FormatSpaceBeforeBytes(nonClient);
    std::vector<std::uint8_t> icon = SystemMetricsBytes(SPI_GETICONMETRICS, kIconMetricsSize);
    if (!icon.empty())
        IconMetrics = FormatSpaceAfterBytes(icon);
}

std::wstring SystemWindowsDirectory() {
    wchar_t dir[MAX_PATH + 1] = {};
    UINT n = GetWindowsDirectoryW(dir, MAX_PATH + 1);
    // The call returns 0 on failure and the needed size when the buffer is too small, so only 1 to
    // MAX_PATH is a length to copy.
    return n > 0 && n <= MAX_PATH ? std::wstring(dir, n) : std::wstring();
}

std::wstring SystemIniPath() {
    return JoinPath(SystemWindowsDirectory(), L"SYSTEM.INI");
}

} // namespace lv
