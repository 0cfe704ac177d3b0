// Discovery of the icons in force: at start, every icon page receives one entry per item
// with the location Windows now uses for it.
#pragma once

#include "base/WindowsVersion.h"
#include "catalogue/FoundIcons.h"
#include "catalogue/IconCatalogue.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace lv {

struct DiscoveryOptions {
    WindowsVersionFlags version;
    // The Windows directory as the system reports it (GetWindowsDirectory), for the Shell32
    // path; empty: asked of the system.
    std::wstring systemWindowsDir;
    // The command line's arguments: "/a" skips the Desktop Animation page, "/r" the walk of
    // the Default System Icons page (either case, any position).
    std::vector<std::wstring> arguments;
    // "Reduce Lumivista capabilities in favor of faster load times" (setting LoadFaster).
    bool loadFaster = false;
    // Hands desktop items over; null: each item keeps what the hand-over files hold.
    DesktopIconSource* desktopIcons = nullptr;
    // Counts the desktop items; empty: the shell's desktop list view is asked.
    std::function<int()> desktopItemCount;
    // Called after each page with its entry count: the main window refills that page's list
    // box with one empty row per entry.
    std::function<void(IconPage, int)> pageDone;
};

// What discovery found for the two Interface check boxes; nullopt when the class key does
// not open (the box is then left as it is). Setting a box from these must write nothing.
struct InterfaceCheckBoxes {
    std::optional<bool> icoPictures; // "Display a picture of the icon (.ICO) in all file lists"
    std::optional<bool> bmpPictures; // "Display a picture of the bitmap (.BMP) in all file lists"
};

// Fills pages 1 to 8 of the catalogue, which must be empty, in page order, on the calling
// thread. The program itself fills pages 1 to 6 this way and reads pages 7 and 8 in the
// background (FoundIcons.h).
InterfaceCheckBoxes DiscoverCurrentIcons(IconCatalogue& catalogue, const DiscoveryOptions& options);
// Pages 1 to 6, whose items are fixed: a few dozen registry values.
void DiscoverFixedPages(IconCatalogue& catalogue, const DiscoveryOptions& options);
// One of them, which must be empty (another page is left alone); pageDone is not called.
void DiscoverFixedPage(IconCatalogue& catalogue, IconPage page, const DiscoveryOptions& options);

// Whether the slow pages are read at all: "/a" skips the Desktop Animation page, "/r" the
// Default System Icons page, and the faster start skips both.
bool DesktopItemsWanted(const DiscoveryOptions& options);
bool SystemIconsWanted(const DiscoveryOptions& options);
// What the readers of pages 7 and 8 need of the options and the catalogue.
DesktopItemsReading DesktopItemsReadingFor(const IconCatalogue& catalogue, const DiscoveryOptions& options);

// The Shell32 path: the system's Windows directory followed by "\System32\Shell32.Dll" on
// the NT family and "\System\Shell32.Dll" otherwise.
std::wstring Shell32Path(const std::wstring& systemWindowsDir, bool ntFamily);

// Whether the arguments hold the switch (e.g. "/r"), compared without regard to case.
bool HasSwitch(const std::vector<std::wstring>& arguments, const std::wstring& name);

// The pages one by one, in the order DiscoverCurrentIcons runs them.
void DiscoverDesktopIcons(IconCatalogue& catalogue);
void DiscoverStartBar(IconCatalogue& catalogue, const std::wstring& shell32);
void DiscoverDrives(IconCatalogue& catalogue, const std::wstring& shell32);
void DiscoverFolders(IconCatalogue& catalogue, const std::wstring& shell32);
void DiscoverMiscellaneous(IconCatalogue& catalogue, const std::wstring& shell32);
void DiscoverCursors(IconCatalogue& catalogue);
// Pages 7 and 8 read on the calling thread, with the readers of FoundIcons.h.
void DiscoverDesktopAnimation(IconCatalogue& catalogue, const DiscoveryOptions& options);
void DiscoverSystemIcons(IconCatalogue& catalogue, const DiscoveryOptions& options);
InterfaceCheckBoxes ReadInterfaceCheckBoxes();

} // namespace lv
