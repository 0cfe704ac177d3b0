#include "themes/ThemePage.h"

#include "base/ControlIds.h"
#include "base/FileUtils.h"
#include "base/RegIniFile.h"
#include "themes/WallpaperStyle.h"

#include <optional>

namespace lv {

namespace {

constexpr wchar_t kDefaultThemesDir[] = L"c:\\program files\\plus!\\themes\\";

const wchar_t* const kStyleItems[] = {L"Tile", L"Center", L"Stretch", nullptr};
const wchar_t* const kThemeItems[] = {L"Current Window Settings", nullptr};

using K = ControlKind;

// Icons and sample windows sit on the preview area (389 x 297 at 38,18). Controls listed
// first are on top.
const ControlSpec kLayout[] = {
    {.id = ctl::Image6, .kind = K::Picture, .x = 60, .y = 30, .w = 32, .h = 32},
    {.id = ctl::Image6Caption,
     .kind = K::Label,
     .caption = L"My Computer",
     .x = 30,
     .y = 64,
     .w = 96,
     .h = 14},
    {.id = ctl::Image7, .kind = K::Picture, .x = 60, .y = 90, .w = 32, .h = 32},
    {.id = ctl::Image7Caption,
     .kind = K::WrapLabel,
     .caption = L"Network Neighborhood",
     .x = 30,
     .y = 124,
     .w = 96,
     .h = 28},
    {.id = ctl::Image8, .kind = K::Picture, .x = 60, .y = 160, .w = 32, .h = 32},
    {.id = ctl::Image8Caption,
     .kind = K::Label,
     .caption = L"Recycle Bin",
     .x = 30,
     .y = 194,
     .w = 96,
     .h = 14},
    {.id = ctl::Image9, .kind = K::Picture, .x = 60, .y = 220, .w = 32, .h = 32},
    {.id = ctl::Image9Caption,
     .kind = K::Label,
     .caption = L"My Documents",
     .x = 30,
     .y = 254,
     .w = 96,
     .h = 14},
    {.id = ctl::InactiveWindowSample,
     .kind = K::GroupBox,
     .caption = L"Inactive Window",
     .x = 140,
     .y = 34,
     .w = 230,
     .h = 70},
    {.id = ctl::ActiveWindowSample,
     .kind = K::GroupBox,
     .caption = L"Active Window",
     .x = 160,
     .y = 110,
     .w = 240,
     .h = 90},
    {.id = ctl::ActiveWindowText,
     .kind = K::Label,
     .caption = L"Window Text",
     .x = 172,
     .y = 134,
     .w = 120,
     .h = 14},
    {.id = ctl::MessageBoxSample,
     .kind = K::GroupBox,
     .caption = L"Message Box",
     .x = 200,
     .y = 210,
     .w = 180,
     .h = 80},
    {.id = ctl::MessageBoxText,
     .kind = K::Label,
     .caption = L"Message Text",
     .x = 212,
     .y = 232,
     .w = 120,
     .h = 14},
    {.id = ctl::MessageBoxButton, .kind = K::Button, .caption = L"OK", .x = 262, .y = 254, .w = 56, .h = 22},
    {.id = ctl::Image5, .kind = K::Picture, .x = 38, .y = 18, .w = 389, .h = 297},
    {.id = ctl::WallpaperLabel,
     .kind = K::Label,
     .caption = L"Wallpaper:",
     .x = 38,
     .y = 334,
     .w = 70,
     .h = 16},
    {.id = ctl::Edit1, .kind = K::Edit, .x = 110, .y = 330, .w = 290, .h = 22},
    {.id = ctl::TempDirBrowse, .kind = K::Button, .caption = L"...", .x = 403, .y = 330, .w = 24, .h = 22},
    {.id = ctl::ComboBox1, .kind = K::DropList, .x = 110, .y = 360, .w = 120, .h = 22, .items = kStyleItems},
    {.id = ctl::ComboBox5, .kind = K::DropList, .x = 110, .y = 392, .w = 220, .h = 22, .items = kThemeItems},
    {.id = ctl::spSkinButton31, .kind = K::Button, .caption = L"Apply", .x = 340, .y = 391, .w = 87, .h = 25},
};

} // namespace

void ThemePage::Create(HWND panel, HFONT font) {
    ControlSet& controls = context_.Controls();
    controls.CreateAll(panel, kLayout, font);
    controls.OnChange(ctl::Edit1, [this] { Edit1Change(); });
    controls.OnChange(ctl::TempDirBrowse, [this] { TempDirBrowseClick(); });
    controls.OnChange(ctl::ComboBox1, [this] { ComboBox1Change(); });
    controls.OnChange(ctl::spSkinButton31, [this] { spSkinButton31Click(); });
}

void ThemePage::ShowDesktopWallpaper() {
    try {
        TRegIniFile desktop;
        desktop.RootKey(HKEY_CURRENT_USER);
        if (desktop.OpenKey(L"Control Panel", false))
            context_.Controls().SetText(ctl::Edit1, desktop.ReadString(L"Desktop", L"Wallpaper", L""));
    } catch (const RegistryError&) {
        // A wallpaper that cannot be read leaves the field empty.
    }
}

void ThemePage::ListThemes() {
    std::wstring& themes = context_.Directories().themes;
    try {
        TRegIniFile appPaths;
        appPaths.RootKey(HKEY_LOCAL_MACHINE);
        std::wstring path;
        if (appPaths.OpenKey(L"software\\microsoft\\windows\\currentversion\\App Paths", false))
            path = appPaths.ReadString(L"Themes.Exe", L"Path", L"");
        themes = IsDirectory(path) ? path : kDefaultThemesDir;
    } catch (const RegistryError&) {
        themes = kDefaultThemesDir;
    }
    ControlSet& controls = context_.Controls();
    WIN32_FIND_DATAW found;
    UniqueFind find(FindFirstFileW(JoinPath(themes, L"*.Theme").c_str(), &found));
    if (find) {
        do
            controls.AddComboItem(ctl::ComboBox5, found.cFileName);
        while (FindNextFileW(find.get(), &found));
    }
    SendMessageW(controls.Get(ctl::ComboBox5), CB_SETCURSEL, 0, 0);
}

void ThemePage::ShowWallpaperStyle() {
    // The preview of the wallpaper file comes with the theme page.
    std::optional<int> tile = 0;
    std::optional<int> style = 0;
    try {
        TRegIniFile desktop;
        if (desktop.OpenKey(L"Control Panel", false)) {
            tile = desktop.ReadInteger(L"Desktop", L"TileWallpaper", 0);
            style = desktop.ReadInteger(L"Desktop", L"WallpaperStyle", 0);
        }
    } catch (const RegistryError&) {
        tile.reset();
    }
    context_.Controls().SetComboIndex(ctl::ComboBox1, WallpaperStyleItemFor(tile, style));
}

// The preview, the wallpaper browse and "Apply" come with the theme feature.
void ThemePage::Edit1Change() {}
void ThemePage::TempDirBrowseClick() {}
void ThemePage::ComboBox1Change() {}
void ThemePage::spSkinButton31Click() {}

} // namespace lv
