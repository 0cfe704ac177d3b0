#include "catalogue/Discovery.h"

#include "base/FileSystem.h"
#include "base/PathText.h"
#include "base/RegIniFile.h"
#include "catalogue/Catalogue.h"
#include "catalogue/DesktopListView.h"
#include "catalogue/HandOverFiles.h"
#include "catalogue/IconPicture.h"
#include "catalogue/ShellRegistry.h"

namespace lv {

namespace {

struct ClassItem {
    int item;
    const wchar_t* classId;
    const wchar_t* subkey;
    const wchar_t* value;
};

// Items 0 and 1 share one class and differ only in the value read, Full or Empty. There is no row
// for item 7, so a row's position does not give its item number.
constexpr ClassItem kDesktopItems[] = {
    {0, L"{645FF040-5081-101B-9F08-00AA002F954E}", L"DefaultIcon", L"Full"},
    {1, L"{645FF040-5081-101B-9F08-00AA002F954E}", L"DefaultIcon", L"Empty"},
    {2, L"{00028B00-0000-0000-C000-000000000046}", L"defaulticon", L""},
    {3, L"{00020D75-0000-0000-C000-000000000046}", L"defaulticon", L""},
    {4, L"{20D04FE0-3AEA-1069-A2D8-08002B30309D}", L"defaulticon", L""},
    {5, L"{208D2C60-3AEA-1069-A2D7-08002B30309D}", L"defaulticon", L""},
    {6, L"{871C5380-42A0-1069-A2EA-08002B30309D}", L"defaulticon", L""},
    {8, L"{85BBD920-42A0-1069-A2E4-08002B30309D}", L"defaulticon", L""},
    {9, L"{4B876A40-4EE8-11D1-811E-00C04FB98EEC}", L"defaulticon", L""},
    {10, L"{450D8FBA-AD25-11D0-98A8-0800361B1103}", L"defaulticon", L""},
};
constexpr int kBriefCaseItem = 8;

struct ShellIconItem {
    // Serves also as the fallback icon index, so changing it changes both the registry value read
    // and the picture taken from Shell32.
    int number; // Shell Icons value name
    int item;
};

constexpr ShellIconItem kStartBarItems[] = {
    {19, 11}, {20, 12}, {21, 13}, {22, 14}, {23, 15}, {24, 16}, {25, 17}, {26, 18}, {27, 19},
};
constexpr ShellIconItem kLogOffItem = {44, 20};
constexpr ShellIconItem kFavoritesMenuItem = {43, 21};
constexpr ShellIconItem kFolderShellItems[] = {{3, 30}, {4, 31}, {36, 32}};
constexpr ShellIconItem kMiscellaneousShellItems[] = {
    {0, 38}, {1, 39}, {2, 40}, {13, 41}, {18, 42}, {28, 43}, {29, 44}, {34, 45}, {40, 46},
};

struct FolderClassItem {
    int item;
    const wchar_t* classId;
};
constexpr FolderClassItem kFolderClassItems[] = {
    {33, L"{992CFFA0-F557-101A-88EC-00DD010CCC48}"},
    {34, L"{21EC2020-3AEA-1069-A2DD-08002B30309D}"},
    {35, L"{2227A280-3AEA-1069-A2DE-08002B30309D}"},
    {36, L"{FF393560-C2A7-11CF-BFF4-444553540000}"},
};
constexpr FolderClassItem kFavoritesFolder = {37, L"{1A9BA3A0-143A-11CF-8350-444553540000}"};

struct CursorItem {
    const wchar_t* valueName;
    int item;
};
// The order matters beyond display: DiscoverCursors numbers the rows from 1 as it goes, so a row
// inserted in the middle shifts the built-in picture of the cursors after it.
constexpr CursorItem kCursorItems[] = {
    {L"wait", 48},     {L"AppStarting", 49}, {L"Arrow", 50},   {L"Crosshair", 51}, {L"help", 52},
    {L"ibeam", 53},    {L"no", 54},          {L"sizeall", 55}, {L"sizenesw", 56},  {L"sizens", 57},
    {L"sizenwse", 58}, {L"sizewe", 59},      {L"uparrow", 60}, {L"NWPen", 61},     {L"hand", 62},
};

// A Shell Icons item: the value in force, or the Shell32 path with the item's number as
// the icon index.
void AddShellIcon(IconCatalogue& catalogue, IconPage page, const ShellIconItem& shellItem,
                  const std::wstring& shell32) {
    // For {19, 11}, value 19 is read; if it is empty, the location becomes the bare Shell32 path,
    // the index 19 comes from the fallback argument, and the name comes from catalogue row 11.
    std::wstring location = ReadShellIcon(shellItem.number);
    if (location.empty())
        location = shell32;
    catalogue.AddIconEntry(location, page, shellItem.number, shellItem.item);
}

std::wstring SystemWindowsDirectory() {
    wchar_t buffer[MAX_PATH + 1] = {};
    UINT n = GetWindowsDirectoryW(buffer, MAX_PATH + 1);
    // On success n excludes the terminating null; when the buffer is too short it is the size
    // needed instead, so a result above MAX_PATH means no usable path. That case and 0, a failure,
    // both give an empty string.
    return n > 0 && n <= MAX_PATH ? std::wstring(buffer, n) : std::wstring();
}

} // namespace

std::wstring Shell32Path(const std::wstring& systemWindowsDir, bool ntFamily) {
    return systemWindowsDir + (ntFamily ? L"\\System32\\Shell32.Dll" : L"\\System\\Shell32.Dll");
}

bool HasSwitch(const std::vector<std::wstring>& arguments, const std::wstring& name) {
    std::wstring wanted = AsciiLower(name);
    for (const std::wstring& argument : arguments)
        if (AsciiLower(argument) == wanted)
            return true;
    return false;
}

void DiscoverDesktopIcons(IconCatalogue& catalogue) {
    for (const ClassItem& item : kDesktopItems) {
        std::wstring location = ReadClassIconThreeHomes(item.classId, item.subkey, item.value);
        // Only item 8 has a fallback here. Other classes without a location still get an entry,
        // with an empty location, so the page keeps its ten rows.
        if (location.empty() && item.item == kBriefCaseItem)
            location = JoinPath(catalogue.Paths().windowsDir, L"syncui.dll,0");
        catalogue.AddIconEntry(location, DesktopIconsPage, 0, item.item);
    }
}

void DiscoverStartBar(IconCatalogue& catalogue, const std::wstring& shell32) {
    // Without the Shell32 file the page stays empty, even for items whose registry value would
    // name another file.
    if (IsFile(shell32))
        for (const ShellIconItem& item : kStartBarItems)
            AddShellIcon(catalogue, StartBarPage, item, shell32);
    if (IsFile(shell32))
        AddShellIcon(catalogue, StartBarPage, kLogOffItem, shell32);
    if (IsFile(shell32))
        AddShellIcon(catalogue, StartBarPage, kFavoritesMenuItem, shell32);
}

void DiscoverDrives(IconCatalogue& catalogue, const std::wstring& shell32) {
    // Value number and item run in step: 5 gives item 22 and 12 gives item 29, just before the
    // folder items that start at 30.
    for (int n = 5; n <= 12; ++n)
        AddShellIcon(catalogue, DrivesPage, {n, n + 17}, shell32);
}

void DiscoverFolders(IconCatalogue& catalogue, const std::wstring& shell32) {
    // Only the three Shell Icons rows depend on the Explorer key; the class rows below are added
    // either way. The row of a given item on this page therefore varies between machines.
    if (ExplorerKeyOpens())
        for (const ShellIconItem& item : kFolderShellItems)
            AddShellIcon(catalogue, FoldersPage, item, shell32);
    for (const FolderClassItem& item : kFolderClassItems)
        catalogue.AddIconEntry(ReadClassIconTwoHomes(item.classId), FoldersPage, 0, item.item);
    // The Favorites folder is listed only where its class names an icon.
    std::wstring favorites = ReadClassIconTwoHomes(kFavoritesFolder.classId);
    if (!favorites.empty())
        catalogue.AddIconEntry(favorites, FoldersPage, 0, kFavoritesFolder.item);
}

void DiscoverMiscellaneous(IconCatalogue& catalogue, const std::wstring& shell32) {
    if (ExplorerKeyOpens())
        for (const ShellIconItem& item : kMiscellaneousShellItems)
            AddShellIcon(catalogue, MiscellaneousPage, item, shell32);
    // Outside the Explorer check, so this row appears even when the nine above are skipped.
    catalogue.AddIconEntry(ReadRegistryText(HKEY_CLASSES_ROOT, L".zip\\defaulticon", L""), MiscellaneousPage,
                           0, 47);
}

void DiscoverCursors(IconCatalogue& catalogue) {
    int k = 1;
    for (const CursorItem& item : kCursorItems) {
        // ",0" appended: an absent value gives ",0", whose empty path selects the built-in
        // picture "zicon_k" through the fallback index.
        std::wstring location =
            ReadRegistryText(HKEY_CURRENT_USER, L"control panel\\Cursors", item.valueName) + L",0";
        // k is the fallback index and advances together with the item: "wait" gets 1 with item 48,
        // "hand" gets 15 with item 62.
        catalogue.AddIconEntry(location, CursorsPage, k++, item.item);
    }
}

bool DesktopItemsWanted(const DiscoveryOptions& options) {
    return !HasSwitch(options.arguments, L"/a") && !options.loadFaster;
}

bool SystemIconsWanted(const DiscoveryOptions& options) {
    return !HasSwitch(options.arguments, L"/r") && !options.loadFaster;
}

// Gathers the reader's inputs so that ReadDesktopItems is never given the catalogue itself. The
// source stays a raw pointer, so the object behind it must outlive the reading.
DesktopItemsReading DesktopItemsReadingFor(const IconCatalogue& catalogue, const DiscoveryOptions& options) {
    DesktopItemsReading reading;
    reading.homeDir = catalogue.HomeDir();
    reading.paths = catalogue.Paths();
    reading.pictures = catalogue.PictureModule();
    reading.source = options.desktopIcons;
    reading.count = options.desktopItemCount;
    return reading;
}

void ReadDesktopItems(const DesktopItemsReading& reading, const FoundIconSink& found, std::stop_token stop) {
    int count = reading.count ? reading.count() : DesktopItemCount();
    const std::wstring iconFile = JoinPath(reading.homeDir, kHandOverIconFile);
    const std::wstring textFile = JoinPath(reading.homeDir, kHandOverTextFile);
    for (int j = 0; j < count && !stop.stop_requested(); ++j) {
        FoundIcon item;
        // The location is the hand-over file, split and expanded like any location; the
        // picture and the name are taken before anyone may ask for another item.
        SplitLocation split = SplitIconLocation(iconFile, 0);
        {
            std::lock_guard<std::mutex> handOver(HandOverFilesLock());
            const bool handedOver = HandOverDesktopItem(reading.homeDir, [&] {
                if (reading.source)
                    reading.source->GetIconFromList(j);
            });
            if (handedOver) {
                item.name = ReadFirstLine(textFile);
                item.picture =
                    LoadIconPicture(DesktopAnimationPage, ExpandIconPath(split.path, reading.paths),
                                    split.index, reading.pictures);
            }
        }
        // An item not handed over still has its row, for the rows are the desktop's items
        // in order (an animation is recorded by its row). It shows nothing of another
        // item: no name, and an empty location, whose picture is the program's own.
        if (item.picture) {
            item.location = iconFile;
            item.defaultLocation = iconFile;
        }
        found(std::move(item));
    }
}

// Each box has three outcomes: no class key leaves nullopt, a DefaultIcon of exactly "%1" gives
// true, and any other text gives false. With "%1" the shell uses the file itself as its icon.
InterfaceCheckBoxes ReadInterfaceCheckBoxes() {
    InterfaceCheckBoxes boxes;
    TRegIniFile reg;
    reg.RootKey(HKEY_CLASSES_ROOT);
    if (reg.KeyExists(L"icofile"))
        boxes.icoPictures = ReadRegistryText(HKEY_CLASSES_ROOT, L"icofile\\DefaultIcon", L"") == L"%1";
    if (reg.KeyExists(L"Paint.Picture"))
        boxes.bmpPictures = ReadRegistryText(HKEY_CLASSES_ROOT, L"Paint.Picture\\DefaultIcon", L"") == L"%1";
    return boxes;
}

void DiscoverFixedPage(IconCatalogue& catalogue, IconPage page, const DiscoveryOptions& options) {
    const std::wstring windowsDir =
        options.systemWindowsDir.empty() ? SystemWindowsDirectory() : options.systemWindowsDir;
    const std::wstring shell32 = Shell32Path(windowsDir, options.version.IsNTFamily());
    switch (page) {
    case DesktopIconsPage:
        DiscoverDesktopIcons(catalogue);
        break;
    case StartBarPage:
        DiscoverStartBar(catalogue, shell32);
        break;
    case DrivesPage:
        DiscoverDrives(catalogue, shell32);
        break;
    case FoldersPage:
        DiscoverFolders(catalogue, shell32);
        break;
    case MiscellaneousPage:
        DiscoverMiscellaneous(catalogue, shell32);
        break;
    case CursorsPage:
        DiscoverCursors(catalogue);
        break;
    default:
        break;
    }
}

void DiscoverFixedPages(IconCatalogue& catalogue, const DiscoveryOptions& options) {
    for (IconPage page :
         {DesktopIconsPage, StartBarPage, DrivesPage, FoldersPage, MiscellaneousPage, CursorsPage}) {
        DiscoverFixedPage(catalogue, page, options);
        if (options.pageDone)
            options.pageDone(page, catalogue.Count(page));
    }
}

void DiscoverDesktopAnimation(IconCatalogue& catalogue, const DiscoveryOptions& options) {
    // The sink may refer to the catalogue directly because the reader finishes on this thread
    // before returning. An empty stop token never reports a stop, so the reading runs through all
    // items.
    if (DesktopItemsWanted(options))
        ReadDesktopItems(
            DesktopItemsReadingFor(catalogue, options),
            [&catalogue](FoundIcon&& icon) { catalogue.AddFoundIcon(DesktopAnimationPage, std::move(icon)); },
            {});
}

void DiscoverSystemIcons(IconCatalogue& catalogue, const DiscoveryOptions& options) {
    // Only the home directory is set, so registryWritten stays null. The walk's result is not
    // passed on; entries handed over before a failure remain on the page.
    if (SystemIconsWanted(options))
        WalkSystemIcons(
            {catalogue.HomeDir()},
            [&catalogue](FoundIcon&& icon) { catalogue.AddFoundIcon(SystemIconsPage, std::move(icon)); }, {});
}

InterfaceCheckBoxes DiscoverCurrentIcons(IconCatalogue& catalogue, const DiscoveryOptions& options) {
    DiscoverFixedPages(catalogue, options);
    DiscoverDesktopAnimation(catalogue, options);
    // Reported even when the page was skipped; the count is then 0, and the listener still learns
    // that this page is finished.
    if (options.pageDone)
        options.pageDone(DesktopAnimationPage, catalogue.Count(DesktopAnimationPage));
    DiscoverSystemIcons(catalogue, options);
    if (options.pageDone)
        options.pageDone(SystemIconsPage, catalogue.Count(SystemIconsPage));
    return ReadInterfaceCheckBoxes();
}

} // namespace lv
