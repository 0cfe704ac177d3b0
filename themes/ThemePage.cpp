#include "themes/ThemePage.h"

#include "base/ControlIds.h"
#include "base/FileSystem.h"
#include "base/MessagePump.h"
#include "base/PathText.h"
#include "base/ProgramDirectories.h"
#include "base/RegIniFile.h"
#include "base/SystemChanges.h"
#include "controls/ErrorReporting.h"
#include "controls/WaitPointer.h"
#include "editing/EditingCompanion.h"
#include "editing/IconChoice.h"
#include "editing/PageTable.h"
#include "editing/ShellRefresh.h"
#include "themes/ThemeText.h"
#include "themes/WallpaperLayout.h"
#include "themes/WallpaperStyle.h"

#include <exception>
#include <optional>

namespace lv {

namespace {

const wchar_t* const kStyleItems[] = {L"Tile", L"Center", L"Stretch", nullptr};
// The fixed item keeps index 0 and the theme files follow from 1, which is how spSkinButton31Click
// tells a wallpaper-only apply from a theme.
const wchar_t* const kThemeItems[] = {L"Current Window Settings", nullptr};

using K = ControlKind;

// The mock desktop (Image5, with the icons and sample windows drawn on it) takes the
// preview area, 389 x 297 at 38,18.
const ControlSpec kLayout[] = {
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

// Gives no value for a path that does not exist or names a directory, so PreviewWallpaperField can
// leave the preview alone while the field holds such text.
std::optional<FILETIME> LastWriteTime(const std::wstring& path) {
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data) ||
        (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
        return std::nullopt;
    return data.ftLastWriteTime;
}

TWallpaperStyle StyleOfItem(int item) {
    switch (item) {
    case kStyleTile:
        return TWallpaperStyle::wlpsTile;
    case kStyleStretch:
        return TWallpaperStyle::wlpsStretch;
    default:
        return TWallpaperStyle::wlpsCenter;
    }
}

} // namespace

void ThemePage::Create(HWND panel, HFONT font) {
    ControlSet& controls = context_.Controls();
    controls.WhenCreated(panel, [this, panel] { CreateMockDesktop(panel); });
    controls.CreateAll(panel, kLayout, font);
    controls.OnChange(ctl::Edit1, [this] { Edit1Change(); });
    controls.OnChange(ctl::TempDirBrowse, [this] { TempDirBrowseClick(); });
    controls.OnChange(ctl::ComboBox1, [this] { ComboBox1Change(); });
    controls.OnChange(ctl::spSkinButton31, [this] { spSkinButton31Click(); });
    // The theme component reads every setting in force: made with the page, whose "Apply"
    // is the only use of it.
    controls.WhenCreated(panel, [this] { theme_ = std::make_unique<TDesktopTheme>(); });
}

// The preview shows the desktop icons and what the page's fields said before it was made:
// the wallpaper field's picture in the chosen style.
void ThemePage::CreateMockDesktop(HWND panel) {
    const Box& area = kPreviewArea;
    desktop_ = ControlWindow::From<MockDesktop>(
        MockDesktop::Create(panel, ctl::Image5, {area.left, area.top, area.Right(), area.Bottom()}));
    if (!desktop_)
        return;
    if (const ThemePreviewPictures* pictures = desktopIcons_ ? desktopIcons_() : nullptr)
        ShowDesktopIcons(*pictures);
    if (context_.Controls().Has(ctl::ComboBox1))
        ComboBox1Change();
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
        themes = ThemesDirectoryFrom(path);
    } catch (const RegistryError&) {
        themes = kDefaultThemesDirectory;
    }
    ControlSet& controls = context_.Controls();
    WIN32_FIND_DATAW found;
    UniqueFind find(FindFirstFileW(JoinPath(themes, L"*.Theme").c_str(), &found));
    if (find) {
        do
            controls.AddComboItem(ctl::ComboBox5, found.cFileName);
        while (FindNextFileW(find.get(), &found));
    }
    controls.SetComboIndex(ctl::ComboBox5, 0);
}

void ThemePage::ShowWallpaperStyle() {
    // The zeros stand when the key does not open. A failed read of either value empties tile, and
    // WallpaperStyleItemFor picks the item for that case.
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

void ThemePage::TakeDesktopIconsFrom(std::function<const ThemePreviewPictures*()> source) {
    desktopIcons_ = std::move(source);
}

void ThemePage::ShowDesktopIcons(const ThemePreviewPictures& pictures) {
    if (!desktop_)
        return;
    desktop_->SetIcon(MockDesktop::MyComputer, pictures.myComputer.get());
    desktop_->SetIcon(MockDesktop::NetworkNeighborhood, pictures.networkNeighborhood.get());
    desktop_->SetIcon(MockDesktop::RecycleBin, pictures.recycleBin.get());
    desktop_->SetIcon(MockDesktop::MyDocuments, pictures.myDocuments.get());
}

TWallpaperStyle ThemePage::ChosenStyle() const {
    return StyleOfItem(context_.Controls().ComboIndex(ctl::ComboBox1));
}

void ThemePage::PreviewWallpaperField() {
    const std::wstring path = context_.Controls().Text(ctl::Edit1);
    const std::optional<FILETIME> time = LastWriteTime(path);
    if (!time || !desktop_)
        return;
    // Path and write time must both match: a picture saved again under the same name has another
    // time and is decoded anew.
    if (path == previewedPath_ && CompareFileTime(&*time, &previewedTime_) == 0)
        return; // decoded already
    // The path and time are recorded only after a successful load, so a file that failed to decode
    // is tried again on the next call.
    if (desktop_->Wallpaper().Load(path)) {
        previewedPath_ = path;
        previewedTime_ = *time;
    }
}

void ThemePage::ComboBox1Change() {
    PreviewWallpaperField();
    if (!desktop_ || !desktop_->Wallpaper().HasPicture())
        return;
    desktop_->Wallpaper().SetStyle(ChosenStyle());
    desktop_->Invalidate();
}

void ThemePage::Edit1Change() {
    if (!IsFile(context_.Controls().Text(ctl::Edit1)))
        return;
    PreviewWallpaperField();
    ComboBox1Change();
    context_.ChangedPages().SetPageChanged(kThemesPage, true);
}

void ThemePage::TempDirBrowseClick() {
    const std::wstring current = context_.Controls().Text(ctl::Edit1);
    PictureRequest request;
    request.title = kWallpaperDialogTitle;
    request.filter = kWallpaperDialogFilter;
    request.initialDir = FolderOfPath(current);
    request.fileName = current;
    request.backgroundPicture =
        SaveBackgroundPicture(context_.BackgroundPicture(), context_.Directories().work);
    if (context_.UI().ChoosePicture(context_.Window(), request))
        context_.Controls().SetText(ctl::Edit1, request.fileName);
}

std::wstring ThemeNotWrittenText(const NotWritten& notWritten) {
    std::wstring text = kThemeNotWrittenHeading;
    for (const std::wstring& item : notWritten)
        text += L"\r" + item;
    return text;
}

NotWritten ThemePage::ApplyThemeFile(const std::wstring& fileName) {
    const std::wstring& themes = context_.Directories().themes;
    // The theme model's "%ThemeDir%" must end with a backslash, or the macro would run into
    // the file name.
    theme_->ThemeDir = WithTrailingBackslash(themes);
    theme_->LoadFromFile(JoinPath(themes, fileName));
    const ThemeApplyOutcome applied = theme_->Apply();
    LibraryEditingCompanion companion(context_.Companion());
    RefreshShellIcons(companion);
    TDesktopTheme::NotifyAllWindows();
    ShowAppliedWallpaper();
    return applied.notWritten;
}

void ThemePage::ShowAppliedWallpaper() {
    // The theme's wallpaper (the converted bitmap of a JPEG one) in the preview; the
    // wallpaper field keeps its text.
    TRegIniFile panel;
    const bool opened = panel.OpenKey(L"Control Panel", false);
    try {
        const std::wstring wallpaper = opened ? panel.ReadString(L"Desktop", L"Wallpaper", L"") : L"";
        if (desktop_ && IsFile(wallpaper))
            desktop_->Wallpaper().Load(wallpaper);
    } catch (const RegistryError&) {
        // No wallpaper to show: the preview stays as it was.
    }
    ControlSet& controls = context_.Controls();
    controls.SetComboIndex(ctl::ComboBox1, kStyleCenter);
    if (!opened)
        return;
    try {
        if (panel.ReadInteger(L"Desktop", L"TileWallpaper", 0) == 1)
            controls.SetComboIndex(ctl::ComboBox1, kStyleTile);
        else if (panel.ReadInteger(L"Desktop", L"WallpaperStyle", 0) == 2)
            controls.SetComboIndex(ctl::ComboBox1, kStyleStretch);
    } catch (const RegistryError&) {
        // A value that cannot be read leaves the box as it is.
    }
}

void ThemePage::ApplyWallpaperAlone() {
    // Cleared here so that the CommitChanges that follows in spSkinButton31Click already finds
    // this page unmarked.
    context_.ChangedPages().SetPageChanged(kThemesPage, false);
    const std::wstring wallpaper = context_.Controls().Text(ctl::Edit1);
    const WallpaperStyleValues values = WallpaperStyleToValues(ChosenStyle());
    TRegIniFile panel(L"Control Panel");
    panel.WriteString(L"Desktop", L"Wallpaper", wallpaper);
    panel.WriteString(L"Desktop", L"TileWallpaper", values.tileWallpaper);
    panel.WriteString(L"Desktop", L"WallpaperStyle", values.wallpaperStyle);
    // The layout values must be in the registry before this call, because the system reads them
    // when it takes the new wallpaper.
    SystemParametersInfoW(SPI_SETDESKWALLPAPER, 0, const_cast<wchar_t*>(wallpaper.c_str()),
                          SPIF_UPDATEINIFILE | SPIF_SENDCHANGE);
}

void ThemePage::spSkinButton31Click() {
    // A close asked while "Apply" handles messages waits for it: the window, the mock
    // desktop and the companion's hook stay until it is over.
    CommandInProgress command;
    ProcessMessages();
    std::exception_ptr failure;
    // A theme's values that could not be written stop nothing: the rest of the theme, the
    // commit and the companion's reload still run, and the user is told afterwards.
    NotWritten notWritten;
    {
        WaitPointer busy;
        try {
            const int chosen = context_.Controls().ComboIndex(ctl::ComboBox5);
            {
                ChangeGroup group(ChangeGroupName(
                    kThemesPage, chosen > 0 ? context_.Controls().ComboText(ctl::ComboBox5) : L"Wallpaper"));
                if (chosen > 0)
                    notWritten = ApplyThemeFile(context_.Controls().ComboText(ctl::ComboBox5));
                else
                    ApplyWallpaperAlone();
            }
            context_.CommitChanges(true);
            ProcessMessages();
            PauseWithMessages(kApplyPauseMs);
            // A closing program brings no animation back into the shell: the close removes
            // the hook right after.
            if (!CommandInProgress::StopRequested())
                context_.Companion().ReloadAniIcons();
        } catch (...) {
            failure = std::current_exception();
        }
    }
    // Always, whatever failed above.
    context_.ChangedPages().SetPageChanged(kThemesPage, false);
    if (!CommandInProgress::StopRequested())
        context_.Companion().SetStartBtn();
    if (desktop_)
        desktop_->Invalidate(); // the sample windows show the colours now in force
    if (!notWritten.empty())
        ShowErrorText(ThemeNotWrittenText(notWritten));
    if (failure)
        ReportError(failure);
}

} // namespace lv
