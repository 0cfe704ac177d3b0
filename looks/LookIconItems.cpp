/*
 * Maps catalogue item numbers to the place where each icon is stored, and reads the icon now in
 * force from there. The list of homes is built once from the number tables below and the matching
 * tables of the catalogue, paired by position. Lookups by item search that list, and the kind of
 * the home found decides which of its fields is used for reading.
 */
#include "looks/LookIconItems.h"

#include "catalogue/IconPage.h"
#include "catalogue/ShellRegistry.h"

#include <iterator>
#include <vector>

namespace lv {

namespace {

// The catalogue items of each icon page, in the order discovery lists them (and the commit
// pairs them with its homes).
constexpr int kDesktopItems[] = {0, 1, 2, 3, 4, 5, 6, 8, 9, 10};
// Numbers need not be continuous, as the desktop items skip 7, but one number must not appear
// twice: HomeOfIconItem returns the first match.
constexpr int kStartBarItems[] = {11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21};
// Drive items count up from here and the folder items begin at 30, so there is room for eight, 22
// to 29. A ninth would take the number of the first folder item.
constexpr int kFirstDriveItem = 22;
constexpr int kFolderShellItems[] = {30, 31, 32};
constexpr int kFolderClassItems[] = {33, 34, 35, 36};
constexpr int kFavoritesFolderItem = 37;
constexpr int kMiscellaneousItems[] = {38, 39, 40, 41, 42, 43, 44, 45, 46};
constexpr int kZipItem = 47;
// The last range, open at its end: cursors can be added without running into another page's
// numbers.
constexpr int kFirstCursorItem = 48;

// The tables are paired by index, so a length that differs would leave items without a home or
// read past an end. These checks compare lengths only; the order must be kept by hand.
static_assert(std::size(kDesktopItems) == std::size(kDesktopClassHomes));
static_assert(std::size(kStartBarItems) == std::size(kStartBarShellIcons));
static_assert(std::size(kFolderShellItems) == std::size(kFolderShellIcons));
static_assert(std::size(kFolderClassItems) == std::size(kFolderClasses));
static_assert(std::size(kMiscellaneousItems) == std::size(kMiscellaneousShellIcons));

// Fields are filled by position. Each home sets the one its kind needs, and nullptr or -1 stands
// in for those before it.
std::vector<IconItemHome> MakeHomes() {
    std::vector<IconItemHome> homes;
    for (std::size_t i = 0; i < std::size(kDesktopItems); ++i)
        homes.push_back(
            {DesktopIconsPage, kDesktopItems[i], IconHomeKind::DesktopClass, &kDesktopClassHomes[i]});
    for (std::size_t i = 0; i < std::size(kStartBarItems); ++i)
        homes.push_back(
            {StartBarPage, kStartBarItems[i], IconHomeKind::ShellIcon, nullptr, kStartBarShellIcons[i]});
    for (int i = 0; i < kDriveShellIconCount; ++i)
        homes.push_back(
            {DrivesPage, kFirstDriveItem + i, IconHomeKind::ShellIcon, nullptr, kFirstDriveShellIcon + i});
    for (std::size_t i = 0; i < std::size(kFolderShellItems); ++i)
        homes.push_back(
            {FoldersPage, kFolderShellItems[i], IconHomeKind::ShellIcon, nullptr, kFolderShellIcons[i]});
    for (std::size_t i = 0; i < std::size(kFolderClassItems); ++i)
        homes.push_back(
            {FoldersPage, kFolderClassItems[i], IconHomeKind::FolderClass, nullptr, -1, kFolderClasses[i]});
    homes.push_back(
        {FoldersPage, kFavoritesFolderItem, IconHomeKind::FolderClass, nullptr, -1, kFavoritesClass});
    for (std::size_t i = 0; i < std::size(kMiscellaneousItems); ++i)
        homes.push_back({MiscellaneousPage, kMiscellaneousItems[i], IconHomeKind::ShellIcon, nullptr,
                         kMiscellaneousShellIcons[i]});
    homes.push_back({MiscellaneousPage, kZipItem, IconHomeKind::ZipType});
    for (std::size_t i = 0; i < std::size(kCursorHomes); ++i)
        homes.push_back({CursorsPage, kFirstCursorItem + static_cast<int>(i), IconHomeKind::Cursor, nullptr,
                         -1, nullptr, &kCursorHomes[i]});
    return homes;
}

} // namespace

std::span<const IconItemHome> IconItemHomes() {
    // Built on the first call and never changed afterwards, so the spans and the pointers from
    // HomeOfIconItem remain valid. The language makes this first construction safe across threads.
    static const std::vector<IconItemHome> homes = MakeHomes();
    return homes;
}

// Null for a number that no page has, such as 7.
const IconItemHome* HomeOfIconItem(int item) {
    for (const IconItemHome& home : IconItemHomes())
        if (home.item == item)
            return &home;
    return nullptr;
}

// An unknown item belongs to no page; the null test must come before the page is read.
bool IsIconPageItem(int page, int item) {
    const IconItemHome* home = HomeOfIconItem(item);
    return home && home->page == page;
}

// Uses only the field that belongs to the kind. A home marked DesktopClass or Cursor must
// therefore have its pointer set, as it is followed without a test.
std::wstring IconItemInForce(const IconItemHome& home) {
    switch (home.kind) {
    case IconHomeKind::DesktopClass:
        return ReadClassIconThreeHomes(home.desktopClass->classId, home.desktopClass->subkey,
                                       home.desktopClass->value);
    case IconHomeKind::ShellIcon:
        return ReadShellIcon(home.shellIcon);
    case IconHomeKind::FolderClass:
        return ReadClassIconTwoHomes(home.classId);
    case IconHomeKind::ZipType:
        return ReadRegistryText(HKEY_CLASSES_ROOT, L".zip\\defaulticon", L"");
    case IconHomeKind::Cursor:
        return ReadRegistryText(HKEY_CURRENT_USER, L"control panel\\Cursors", home.cursor->valueName);
    }
    return {};
}

} // namespace lv
