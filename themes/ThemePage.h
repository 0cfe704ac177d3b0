// The "Desktop Themes" page (page 11): a mock desktop with the wallpaper preview, four
// desktop icons and three sample windows, the wallpaper field and style box, the theme
// box and "Apply".
#pragma once

#include "editing/PageContext.h"

namespace lv {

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

    void Edit1Change();
    void TempDirBrowseClick();
    void ComboBox1Change();
    void spSkinButton31Click();

private:
    PageContext& context_;
};

} // namespace lv
