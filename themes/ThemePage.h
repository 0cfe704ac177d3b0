// The "Desktop Themes" page (page 11): a mock desktop with the wallpaper preview, four
// desktop icons and three sample windows, the wallpaper field and style box, the theme
// box and "Apply", which applies the chosen theme file or the wallpaper alone.
#pragma once

#include "catalogue/IconCatalogue.h"
#include "editing/PageContext.h"
#include "themes/DesktopTheme.h"
#include "themes/MockDesktop.h"

#include <functional>
#include <memory>
#include <string>

namespace lv {

// "Apply" waits this long after the commit, handling messages, before the companion
// reloads its animated icons.
inline constexpr DWORD kApplyPauseMs = 10000;
inline constexpr wchar_t kWallpaperDialogTitle[] = L"Select an Image";
inline constexpr wchar_t kWallpaperDialogFilter[] = L"Bitmap File (BMP)|*.Bmp|All files (*.*)|*.*";
// What "Apply" shows when some of a theme could not be written: this line, then one line
// for each thing not written.
inline constexpr wchar_t kThemeNotWrittenHeading[] =
    L"The theme was applied, but these of its settings could not be written:";

// The alert's text for what a theme's Apply could not write.
std::wstring ThemeNotWrittenText(const NotWritten& notWritten);

class ThemePage {
public:
    explicit ThemePage(PageContext& context) : context_(context) {}
    void Create(HWND panel, HFONT font);

    // The wallpaper in force into the wallpaper field (its change action runs when the text
    // is not empty); a wallpaper that cannot be read leaves the field empty.
    void ShowDesktopWallpaper();
    // The Themes directory (the registered theme program's folder, else the default) and
    // its "*.Theme" files after the fixed first item of the theme box; the first item is
    // selected.
    void ListThemes();
    // The style box shows how the wallpaper in force is laid out.
    void ShowWallpaperStyle();
    // Where the icons of My Computer, Network Neighborhood, the full Recycle Bin and My
    // Documents come from: asked for when the mock desktop is made.
    void TakeDesktopIconsFrom(std::function<const ThemePreviewPictures*()> source);
    // Those icons on the mock desktop (once it is made).
    void ShowDesktopIcons(const ThemePreviewPictures& pictures);

    void Edit1Change();
    void TempDirBrowseClick();
    void ComboBox1Change();
    void spSkinButton31Click();

private:
    // What could not be written; the rest of the theme is in force.
    NotWritten ApplyThemeFile(const std::wstring& fileName);
    void ApplyWallpaperAlone();
    // The wallpaper in force shown in the preview and its style in the style box.
    void ShowAppliedWallpaper();
    void CreateMockDesktop(HWND panel);
    // Loads the file named in the wallpaper field unless it is the one shown already.
    void PreviewWallpaperField();
    TWallpaperStyle ChosenStyle() const;

    PageContext& context_;
    std::unique_ptr<TDesktopTheme> theme_; // DesktopTheme1
    MockDesktop* desktop_ = nullptr;
    std::function<const ThemePreviewPictures*()> desktopIcons_;
    // The wallpaper field's file as last previewed, with its time of writing: a style change
    // previews it again only when it is another file or has changed.
    std::wstring previewedPath_;
    FILETIME previewedTime_{};
};

} // namespace lv
