// Apply of the theme parts: the registry values below HKEY_CURRENT_USER, "SYSTEM.INI",
// and the system's cursors, colours, wallpaper, screen saver and metrics.
#include "base/FileUtils.h"
#include "base/ProfileFile.h"
#include "base/RegIniFile.h"
#include "themes/ThemeFile.h"
#include "themes/ThemeParts.h"
#include "themes/ThemeText.h"
#include "themes/UserKey.h"
#include "themes/WallpaperBitmap.h"

#include <windows.h>

#include <array>
#include <memory>
#include <optional>
#include <vector>

namespace lv {

namespace {

// Writes every named field of fields; raises "Failed to set data for '<name>'".
template <typename Fields, typename Table>
void WriteNamedValues(const std::wstring& key, const Fields& fields, const Table& table) {
    if (std::unique_ptr<TRegIniFile> reg = OpenUserKey(key, true))
        for (const auto& named : table)
            reg->WriteString(L"", named.name, fields.*named.field);
}

std::wstring DefaultIconKey(const wchar_t* home, const wchar_t* classId) {
    return std::wstring(home) + classId + L"\\DefaultIcon";
}

void ApplyMetrics(const std::wstring& text, std::size_t size, UINT action) {
    // A theme without the structure leaves the one in force: a structure of zeros would
    // take the captions, menus and fonts down to nothing.
    if (text.empty())
        return;
    std::vector<std::uint8_t> bytes = ParseMetricsBytes(text, size);
    SystemParametersInfoA(action, static_cast<UINT>(size), bytes.data(), SPIF_SENDCHANGE);
}

} // namespace

void TCursors::Apply() const {
    WriteNamedValues(kCursorsKey, *this, kCursorNames);
    for (const SystemCursor& cursor : kSystemCursors) {
        const std::wstring& path = this->*cursor.field;
        if (path.empty())
            continue;
        HCURSOR loaded = LoadCursorFromFileW(path.c_str());
        // The system takes the cursor over when it accepts it.
        if (loaded && !SetSystemCursor(loaded, cursor.id))
            DestroyCursor(loaded);
    }
}

void TColors::Apply() const {
    // An empty colour (a theme without it) keeps the colour in force, in the registry and
    // on the screen: black for every element would leave black text on black.
    std::unique_ptr<TRegIniFile> reg = OpenUserKey(kColorsKey, true);
    std::vector<INT> elements;
    std::vector<COLORREF> values;
    for (const NamedColor& color : kColorNames) {
        const std::wstring& text = this->*color.field;
        if (text.empty())
            continue;
        if (reg)
            reg->WriteString(L"", color.name, text);
        elements.push_back(color.element);
        values.push_back(ParseColorTriple(text));
    }
    if (!elements.empty())
        SetSysColors(static_cast<int>(elements.size()), elements.data(), values.data());
}

void TIcons::Apply() const {
    const std::array<const wchar_t*, 2> homes = {kUserClassesKey, kExplorerClassesKey};
    for (auto [classId, location] :
         {std::pair{kMyComputerClass, &MyComputer}, std::pair{kNetHoodClass, &NetHood}})
        for (const wchar_t* home : homes)
            if (std::unique_ptr<TRegIniFile> reg = OpenUserKey(DefaultIconKey(home, classId), true))
                reg->WriteString(L"", L"", *location);
    for (const wchar_t* home : homes) {
        if (std::unique_ptr<TRegIniFile> reg = OpenUserKey(DefaultIconKey(home, kRecycleBinClass), false)) {
            reg->WriteString(L"", L"", Recycle);
            reg->WriteString(L"", L"full", RecycleFull);
            reg->WriteString(L"", L"empty", RecycleEmpty);
        }
    }
}

void TSounds::Apply() const {
    for (const SoundEvent& event : kSoundEvents)
        if (std::unique_ptr<TRegIniFile> reg = OpenUserKey(SoundEventKey(event), true))
            reg->WriteString(L"", L"", this->*event.field);
}

void TDesktop::Apply() {
    if (std::unique_ptr<TRegIniFile> reg = OpenUserKey(kDesktopKey, true)) {
        const WallpaperStyleValues style = WallpaperStyleToValues(WallpaperStyle);
        reg->WriteString(L"", L"Pattern", Pattern);
        reg->WriteString(L"", L"Wallpaper", Wallpaper);
        reg->WriteString(L"", L"TileWallpaper", style.tileWallpaper);
        reg->WriteString(L"", L"WallpaperStyle", style.wallpaperStyle);
    }
    // No text: the system reloads the pattern from the value just written.
    SystemParametersInfoW(SPI_SETDESKPATTERN, 0, nullptr, SPIF_UPDATEINIFILE);
    if (IsJpegWallpaper(Wallpaper)) {
        const std::wstring bitmap = JoinPath(SystemWindowsDirectory(), L"WALL.BMP");
        // A file that is not a JPEG picture writes nothing; the desktop is still given the
        // bitmap path, showing whatever bitmap is there.
        MakeWallpaperBitmap(Wallpaper, bitmap);
        Wallpaper = bitmap;
    }
    SystemParametersInfoW(SPI_SETDESKWALLPAPER, 0, const_cast<wchar_t*>(Wallpaper.c_str()),
                          SPIF_UPDATEINIFILE);
}

void TScreenSaver::Apply() const {
    const std::wstring systemIni = SystemIniPath();
    if (!ProfileFile(systemIni).WriteString(kThemeBootSection, kScreenSaverKey, ShortDirPath(ScreenSaver)))
        throw FileError(L"Unable to write to " + systemIni);
    BOOL active = FALSE;
    SystemParametersInfoW(SPI_GETSCREENSAVEACTIVE, 0, &active, 0);
    SystemParametersInfoW(SPI_SETSCREENSAVEACTIVE, active, nullptr, SPIF_SENDCHANGE);
}

void TMetrics::Apply() const {
    ApplyMetrics(NonClientMetrics, kNonClientMetricsSize, SPI_SETNONCLIENTMETRICS);
    ApplyMetrics(IconMetrics, kIconMetricsSize, SPI_SETICONMETRICS);
}

std::wstring ShortDirPath(const std::wstring& path) {
    const PathParts parts = SplitDirectoryPart(path);
    if (parts.directory.empty())
        return path;
    wchar_t shortDir[256] = {};
    DWORD n = GetShortPathNameW(parts.directory.c_str(), shortDir, 256);
    // No short form (a directory that does not exist) or one too long: keep the directory
    // as it is rather than lose it.
    if (n == 0 || n >= 256)
        return path;
    return std::wstring(shortDir, n) + parts.name;
}

} // namespace lv
