// Apply of the theme parts: the registry values below HKEY_CURRENT_USER, the screen saver
// of "SYSTEM.INI", and the system's cursors, colours, wallpaper, screen saver and metrics.
#include "base/FileErrors.h"
#include "base/MappedProfileFile.h"
#include "base/PathText.h"
#include "base/RegIniFile.h"
#include "themes/ThemeFile.h"
#include "themes/ThemeParts.h"
#include "themes/ThemeText.h"
#include "themes/UserKey.h"
#include "themes/WallpaperBitmap.h"

#include <windows.h>

#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <vector>

namespace lv {

namespace {

// The text that names an error of a write; a registry error says which key it was meant for.
std::wstring NameOf(const RegistryError& error) {
    return error.Key().empty() ? error.Message() : error.Message() + L" (" + error.Key() + L")";
}

// Runs write; what it could not write is named in notWritten, and the Apply goes on.
template <typename Write> void WriteOrName(NotWritten& notWritten, Write write) {
    try {
        write();
    } catch (const RegistryError& error) {
        NameNotWritten(notWritten, {NameOf(error)});
    } catch (const FileError& error) {
        NameNotWritten(notWritten, {error.Message()});
    }
}

// The key below HKEY_CURRENT_USER, created when missing. A key that cannot be made makes
// each write of it raise "Failed to create key <key>", named once.
std::unique_ptr<TRegIniFile> UserKeyToWrite(const std::wstring& path) {
    auto reg = std::make_unique<TRegIniFile>();
    reg->OpenKey(L"\\" + path, true);
    return reg;
}

template <typename Fields, typename Table>
NotWritten WriteNamedValues(const std::wstring& key, const Fields& fields, const Table& table) {
    NotWritten notWritten;
    std::unique_ptr<TRegIniFile> reg = UserKeyToWrite(key);
    for (const auto& named : table)
        WriteOrName(notWritten, [&] { reg->WriteString(L"", named.name, fields.*named.field); });
    return notWritten;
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

void NameNotWritten(NotWritten& into, const NotWritten& more) {
    for (const std::wstring& named : more)
        if (std::find(into.begin(), into.end(), named) == into.end())
            into.push_back(named);
}

NotWritten TCursors::Apply() const {
    NotWritten notWritten = WriteNamedValues(kCursorsKey, *this, kCursorNames);
    for (const SystemCursor& cursor : kSystemCursors) {
        const std::wstring& path = this->*cursor.field;
        if (path.empty())
            continue;
        HCURSOR loaded = LoadCursorFromFileW(path.c_str());
        // The system takes the cursor over when it accepts it.
        if (loaded && !SetSystemCursor(loaded, cursor.id))
            DestroyCursor(loaded);
    }
    return notWritten;
}

NotWritten TColors::Apply() const {
    // An empty colour (a theme without it) keeps the colour in force, in the registry and
    // on the screen: black for every element would leave black text on black.
    NotWritten notWritten;
    std::unique_ptr<TRegIniFile> reg;
    std::vector<INT> elements;
    std::vector<COLORREF> values;
    for (const NamedColor& color : kColorNames) {
        const std::wstring& text = this->*color.field;
        if (text.empty())
            continue;
        if (!reg)
            reg = UserKeyToWrite(kColorsKey);
        WriteOrName(notWritten, [&] { reg->WriteString(L"", color.name, text); });
        elements.push_back(color.element);
        values.push_back(ParseColorTriple(text));
    }
    if (!elements.empty())
        SetSysColors(static_cast<int>(elements.size()), elements.data(), values.data());
    return notWritten;
}

NotWritten TIcons::Apply() const {
    // A theme without an icon section has empty fields: writing them would blank the
    // desktop's icons (and turn an expandable location into plain text).
    NotWritten notWritten;
    const std::array<const wchar_t*, 2> homes = {kUserClassesKey, kExplorerClassesKey};
    for (auto [classId, location] :
         {std::pair{kMyComputerClass, &MyComputer}, std::pair{kNetHoodClass, &NetHood}}) {
        if (location->empty())
            continue;
        for (const wchar_t* home : homes) {
            std::unique_ptr<TRegIniFile> reg = UserKeyToWrite(DefaultIconKey(home, classId));
            WriteOrName(notWritten, [&] { reg->WriteString(L"", L"", *location); });
        }
    }
    const std::array<std::pair<const wchar_t*, const std::wstring*>, 3> recycleBin = {
        {{L"", &Recycle}, {L"full", &RecycleFull}, {L"empty", &RecycleEmpty}}};
    for (const wchar_t* home : homes) {
        std::unique_ptr<TRegIniFile> reg = OpenUserKey(DefaultIconKey(home, kRecycleBinClass), false);
        if (!reg)
            continue;
        for (const auto& [name, location] : recycleBin)
            if (!location->empty())
                WriteOrName(notWritten, [&] { reg->WriteString(L"", name, *location); });
    }
    return notWritten;
}

NotWritten TSounds::Apply() const {
    NotWritten notWritten;
    for (const SoundEvent& event : kSoundEvents) {
        std::unique_ptr<TRegIniFile> reg = UserKeyToWrite(SoundEventKey(event));
        WriteOrName(notWritten, [&] { reg->WriteString(L"", L"", this->*event.field); });
    }
    return notWritten;
}

NotWritten TDesktop::Apply() {
    NotWritten notWritten;
    {
        std::unique_ptr<TRegIniFile> reg = UserKeyToWrite(kDesktopKey);
        const WallpaperStyleValues style = WallpaperStyleToValues(WallpaperStyle);
        for (const auto& [name, value] : {std::pair<const wchar_t*, std::wstring>{L"Pattern", Pattern},
                                          {L"Wallpaper", Wallpaper},
                                          {L"TileWallpaper", style.tileWallpaper},
                                          {L"WallpaperStyle", style.wallpaperStyle}})
            WriteOrName(notWritten, [&] { reg->WriteString(L"", name, value); });
    }
    // No text: the system reloads the pattern from the value just written.
    SystemParametersInfoW(SPI_SETDESKPATTERN, 0, nullptr, SPIF_UPDATEINIFILE);
    if (IsJpegWallpaper(Wallpaper)) {
        const std::wstring bitmap = JoinPath(SystemWindowsDirectory(), L"WALL.BMP");
        bool converted = false;
        // A file that is not a JPEG picture writes nothing; the desktop is still given the
        // bitmap path, showing whatever bitmap is there. One that cannot be read, or a
        // bitmap that cannot be written, is named, and the desktop keeps what it shows.
        WriteOrName(notWritten, [&] {
            MakeWallpaperBitmap(Wallpaper, bitmap);
            converted = true;
        });
        if (!converted)
            return notWritten;
        Wallpaper = bitmap;
    }
    SystemParametersInfoW(SPI_SETDESKWALLPAPER, 0, const_cast<wchar_t*>(Wallpaper.c_str()),
                          SPIF_UPDATEINIFILE);
    return notWritten;
}

NotWritten TScreenSaver::Apply() const {
    NotWritten notWritten;
    WriteOrName(notWritten, [&] {
        MappedProfileFile(SystemIniPath())
            .WriteString(kThemeBootSection, kScreenSaverKey, ShortDirPath(ScreenSaver));
    });
    BOOL active = FALSE;
    SystemParametersInfoW(SPI_GETSCREENSAVEACTIVE, 0, &active, 0);
    SystemParametersInfoW(SPI_SETSCREENSAVEACTIVE, active, nullptr, SPIF_SENDCHANGE);
    return notWritten;
}

NotWritten TMetrics::Apply() const {
    ApplyMetrics(NonClientMetrics, kNonClientMetricsSize, SPI_SETNONCLIENTMETRICS);
    ApplyMetrics(IconMetrics, kIconMetricsSize, SPI_SETICONMETRICS);
    return {};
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
