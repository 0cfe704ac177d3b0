// The eight icon pages, numbered like the first eight pages of the main window.
#pragma once

namespace lv {

enum IconPage : int {
    DesktopIconsPage = 1,     // "Desktop Icons"
    StartBarPage = 2,         // "Start Bar Menu Items"
    DrivesPage = 3,           // "Drives"
    FoldersPage = 4,          // "Folders"
    MiscellaneousPage = 5,    // "Miscellaneous"
    CursorsPage = 6,          // "Cursors"
    DesktopAnimationPage = 7, // "Desktop Animation"
    SystemIconsPage = 8,      // "Default System Icons"
};

constexpr int kFirstIconPage = DesktopIconsPage;
constexpr int kLastIconPage = SystemIconsPage;
constexpr int kIconPageCount = kLastIconPage - kFirstIconPage + 1;

constexpr bool IsIconPage(int page) {
    return page >= kFirstIconPage && page <= kLastIconPage;
}

} // namespace lv
