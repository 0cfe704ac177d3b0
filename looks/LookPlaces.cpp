#include "looks/LookPlaces.h"

#include "base/PathText.h"
#include "base/PutBack.h"
#include "base/RegistryValue.h"
#include "base/TextFields.h"
#include "catalogue/IconPage.h"
#include "catalogue/ShellClassIds.h"
#include "catalogue/ShellRegistry.h"
#include "editing/PageFlags.h"
#include "editing/PageTable.h"
#include "folders/DriveLetterIcons.h"
#include "folders/FolderIcons.h"
#include "looks/LookChoices.h"
#include "looks/LookIconItems.h"
#include "looks/LookThemeValues.h"
#include "looks/LookValues.h"
#include "settings/ShellValues.h"
#include "settings/StartupScreens.h"
#include "themes/ThemeFields.h"
#include "themes/ThemeParts.h"

#include <algorithm>
#include <optional>

namespace lv {

namespace {

// What a place is to a look: an item, a place that only follows another's change (a key
// made for a value, a drive's label, a converted wallpaper), or one no item stands for.
enum class PlaceIs { Item, Follows, Unknown };

struct PlaceItem {
    PlaceIs is = PlaceIs::Unknown;
    LookItem item;
};

PlaceItem Follows() {
    return {PlaceIs::Follows, {}};
}

PlaceItem Item(LookItemKind kind, int page, std::wstring key, int number = -1) {
    LookItem item;
    item.kind = kind;
    item.page = page;
    item.key = std::move(key);
    item.number = number;
    return {PlaceIs::Item, item};
}

PlaceItem IconItem(int number) {
    const IconItemHome* home = HomeOfIconItem(number);
    return home ? Item(LookItemKind::Icon, home->page, L"", number) : PlaceItem{};
}

PlaceItem ChoiceItem(LookChoiceId id) {
    const LookChoiceSpec& spec = SpecOfChoice(id);
    return Item(LookItemKind::Choice, spec.page, spec.name);
}

std::wstring Up(std::wstring_view text) {
    return CaselessKey(text);
}

bool StartsWith(const std::wstring& text, const std::wstring& start) {
    return text.compare(0, start.size(), start) == 0;
}

bool EndsWith(const std::wstring& text, const std::wstring& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

const std::wstring kDefaultIconSuffix = L"\\DEFAULTICON";

// The desktop item of a class's "DefaultIcon" value (the Recycle Bin's two icons by name).
PlaceItem DesktopClassItem(const std::wstring& classUp, const std::wstring& nameUp) {
    for (const IconItemHome& home : IconItemHomes()) {
        if (home.kind != IconHomeKind::DesktopClass || Up(home.desktopClass->classId) != classUp)
            continue;
        const std::wstring value = Up(home.desktopClass->value);
        // The full bin's value is also the class's default value.
        if (value == nameUp || (nameUp.empty() && home.desktopClass->alsoDefault))
            return IconItem(home.item);
    }
    return {};
}

// A key below HKEY_CLASSES_ROOT (or the same below the user's own classes): a class or a
// file type, written by the commit or by the Interface page.
PlaceItem ClassesPlace(const std::wstring& key, const std::wstring& name) {
    const std::wstring keyUp = Up(key);
    const std::wstring nameUp = Up(name);
    const std::wstring clsid = L"CLSID\\";
    if (keyUp == Up(clsid + kRecycleBinClass))
        return nameUp.empty() || nameUp == L"LOCALIZEDSTRING" ? ChoiceItem(LookChoiceId::RecycleBinText)
                                                              : PlaceItem{};
    // The picture options also make the extension name its class: that follows the option.
    for (const FileListPictures* kind : {&kIconFilePictures, &kBitmapFilePictures})
        if (keyUp == Up(kind->extension) && nameUp.empty())
            return Follows();
    if (!EndsWith(keyUp, kDefaultIconSuffix))
        return {};
    const std::wstring owner = key.substr(0, key.size() - kDefaultIconSuffix.size());
    const std::wstring ownerUp = Up(owner);
    if (StartsWith(ownerUp, Up(clsid)) && ownerUp.find(L'\\', clsid.size()) == std::wstring::npos) {
        const std::wstring classUp = ownerUp.substr(clsid.size());
        PlaceItem desktop = DesktopClassItem(classUp, nameUp);
        if (desktop.is == PlaceIs::Item)
            return desktop;
        for (const IconItemHome& home : IconItemHomes())
            if (home.kind == IconHomeKind::FolderClass && Up(home.classId) == classUp)
                return nameUp.empty() ? IconItem(home.item) : PlaceItem{};
        for (const StartMenuClass& menu : kStartMenuClasses)
            if (Up(menu.classKey) == ownerUp)
                for (const IconItemHome& home : IconItemHomes())
                    if (home.page == StartBarPage && home.shellIcon == menu.shellIcon)
                        return IconItem(home.item);
    }
    if (!nameUp.empty())
        return {};
    if (ownerUp == L".ZIP")
        for (const IconItemHome& home : IconItemHomes())
            if (home.kind == IconHomeKind::ZipType)
                return IconItem(home.item);
    // The Interface page's pictures in file lists: its own "%1" or empty; another icon there
    // is the file type's, chosen on the Default System Icons page.
    for (auto [kind, choice] : {std::pair{kIconFilePictures, LookChoiceId::IconPictures},
                                std::pair{kBitmapFilePictures, LookChoiceId::BitmapPictures}}) {
        if (ownerUp != Up(kind.classKey))
            continue;
        const std::wstring now = ReadRegistryText(HKEY_CLASSES_ROOT, key, L"");
        if (now == L"%1" || now.empty())
            return ChoiceItem(choice);
    }
    return Item(LookItemKind::FileType, SystemIconsPage, owner);
}

PlaceItem ShellIconPlace(const std::wstring& name, const LookMachine& machine) {
    int n = -1;
    if (!ParseIconIndex(name, n) || name.empty())
        return {};
    if (n == kShortcutOverlayShellIcon) {
        // The overlay option writes the program's transparent icon or Windows' own arrow;
        // any other arrow is the Miscellaneous page's item.
        const std::wstring now = Up(ReadShellIcon(n));
        if (now == Up(NoArrowLocation(machine)) || now == Up(SystemArrowLocation(machine)))
            return ChoiceItem(LookChoiceId::ShortcutOverlay);
    }
    for (const IconItemHome& home : IconItemHomes())
        if (home.kind == IconHomeKind::ShellIcon && home.shellIcon == n)
            return IconItem(home.item);
    return {};
}

PlaceItem MachinePlace(const std::wstring& key, const std::wstring& name, const LookMachine& machine) {
    const std::wstring keyUp = Up(key);
    const std::wstring nameUp = Up(name);
    if (keyUp == Up(std::wstring(kExplorerKey) + L"\\Shell Icons"))
        return ShellIconPlace(name, machine);
    const std::wstring drives = Up(kDriveIconsKey);
    if (StartsWith(keyUp, drives)) {
        const std::wstring rest = keyUp.substr(drives.size());
        if (rest.size() >= 2 && rest[1] == L'\\') {
            if (Up(rest.substr(1)) == kDefaultIconSuffix && nameUp.empty())
                return Item(LookItemKind::Drive, kDirectoriesPage, std::wstring(1, key[drives.size()]));
            return Follows(); // the drive's label goes with its icon
        }
        return {};
    }
    if ((keyUp == L"SOFTWARE\\MICROSOFT\\WINDOWS\\CURRENTVERSION\\EXPLORER" ||
         keyUp == L"SOFTWARE\\MICROSOFT\\WINDOWS NT\\CURRENTVERSION\\EXPLORER") &&
        nameUp == L"MAX CACHED ICONS")
        return ChoiceItem(LookChoiceId::IconCacheSize);
    if (keyUp == Up(kLogonBackgroundKey) && nameUp == Up(kLogonBackgroundValue))
        return ChoiceItem(LookChoiceId::StartUpScreen);
    if (keyUp == L"SOFTWARE\\MICROSOFT\\WINDOWS\\CURRENTVERSION\\RUN")
        return Follows(); // the program's own start with Windows
    const std::wstring classes = L"SOFTWARE\\CLASSES\\";
    if (StartsWith(keyUp, classes))
        return ClassesPlace(key.substr(classes.size()), name);
    return {};
}

// The browser's tool bar, in the user's own key (NT family) or in ".default" (Windows 95 to Me).
PlaceItem BrowserLogoPlace(const std::wstring& keyUp, const std::wstring& browserKey,
                           const std::wstring& nameUp) {
    if (keyUp != Up(browserKey + L"\\Toolbar"))
        return {};
    if (nameUp == L"BRANDBITMAP")
        return ChoiceItem(LookChoiceId::ExplorerLogo);
    if (nameUp == L"SMBRANDBITMAP")
        return ChoiceItem(LookChoiceId::MailLogo);
    return {};
}

PlaceItem UserPlace(const std::wstring& key, const std::wstring& name) {
    const std::wstring keyUp = Up(key);
    const std::wstring nameUp = Up(name);
    const std::wstring explorerClasses = L"SOFTWARE\\MICROSOFT\\WINDOWS\\CURRENTVERSION\\EXPLORER\\CLSID\\";
    if (StartsWith(keyUp, explorerClasses)) {
        const std::wstring rest = keyUp.substr(explorerClasses.size());
        if (rest == Up(kRecycleBinClass))
            return nameUp.empty() ? ChoiceItem(LookChoiceId::RecycleBinText) : PlaceItem{};
        if (EndsWith(rest, kDefaultIconSuffix))
            return DesktopClassItem(rest.substr(0, rest.size() - kDefaultIconSuffix.size()), nameUp);
        return {};
    }
    if (keyUp == L"SOFTWARE\\MICROSOFT\\WINDOWS\\CURRENTVERSION\\EXPLORER\\ADVANCED" &&
        nameUp == L"SHOWINFOTIP")
        return ChoiceItem(LookChoiceId::NoToolTips);
    const std::wstring classes = L"SOFTWARE\\CLASSES\\";
    if (StartsWith(keyUp, classes))
        return ClassesPlace(key.substr(classes.size()), name);
    if (PlaceItem logo = BrowserLogoPlace(keyUp, kUserBrowserKey, nameUp); logo.is == PlaceIs::Item)
        return logo;
    if (keyUp == Up(kCursorsKey)) {
        for (const IconItemHome& home : IconItemHomes())
            if (home.kind == IconHomeKind::Cursor && Up(home.cursor->valueName) == nameUp)
                return IconItem(home.item);
        return {};
    }
    if (keyUp == Up(kColorsKey)) {
        for (const NamedColor& color : kColorNames)
            if (Up(color.name) == nameUp)
                return Item(LookItemKind::ThemeValue, kThemesPage, std::wstring(kColorsPrefix) + color.name);
        return {};
    }
    if (keyUp == Up(kDesktopKey)) {
        if (nameUp == L"WALLPAPER")
            return Item(LookItemKind::ThemeValue, kThemesPage, kWallpaperValue);
        if (nameUp == L"TILEWALLPAPER" || nameUp == L"WALLPAPERSTYLE")
            return Item(LookItemKind::ThemeValue, kThemesPage, kWallpaperStyleValue);
        if (nameUp == L"PATTERN")
            return Item(LookItemKind::ThemeValue, kThemesPage, kPatternValue);
        // "SYSTEM.INI"'s screen saver, where the NT family keeps it.
        if (nameUp == L"SCRNSAVE.EXE")
            return Item(LookItemKind::ThemeValue, kThemesPage, kScreenSaverValue);
        return {};
    }
    if (keyUp == L"CONTROL PANEL\\DESKTOP\\WINDOWMETRICS") {
        if (nameUp == L"SHELL ICON BPP")
            return ChoiceItem(LookChoiceId::AllColours);
        if (nameUp == L"SHELL ICON SIZE")
            return ChoiceItem(LookChoiceId::LargeIcons);
        return {};
    }
    for (const SoundEvent& event : kSoundEvents)
        if (keyUp == Up(SoundEventKey(event)) && nameUp.empty())
            return Item(LookItemKind::ThemeValue, kThemesPage,
                        std::wstring(kSoundsPrefix) + event.application + L"\\" + event.event);
    return {};
}

PlaceItem UsersPlace(const std::wstring& key, const std::wstring& name) {
    const std::wstring keyUp = Up(key);
    const std::wstring nameUp = Up(name);
    if (keyUp == Up(kLogonDesktopKey) && nameUp == L"WALLPAPER")
        return ChoiceItem(LookChoiceId::StartUpScreen);
    return BrowserLogoPlace(keyUp, kDefaultUserBrowserKey, nameUp);
}

PlaceItem RegistryPlace(const JournalEntry& entry, const LookMachine& machine, bool byTheme) {
    // A key as written: a base key that ends in a backslash makes "explorer\\advanced", and a
    // key taken from the root starts with one.
    std::wstring key;
    for (wchar_t c : entry.key)
        if (c != L'\\' || (!key.empty() && key.back() != L'\\'))
            key += c;
    while (!key.empty() && key.back() == L'\\')
        key.pop_back();
    // The icons a theme put in the user's own class homes are the theme's (it makes keys the
    // commit only writes when they are there); the commit's own writes there are the items'.
    if (byTheme && entry.root == HKEY_CURRENT_USER) {
        const std::wstring icon = ThemeIconValueOf(key, entry.name);
        if (!icon.empty())
            return Item(LookItemKind::ThemeValue, kThemesPage, icon);
    }
    if (entry.root == HKEY_CLASSES_ROOT)
        return ClassesPlace(key, entry.name);
    if (entry.root == HKEY_LOCAL_MACHINE)
        return MachinePlace(key, entry.name, machine);
    if (entry.root == HKEY_CURRENT_USER)
        return UserPlace(key, entry.name);
    if (entry.root == HKEY_USERS)
        return UsersPlace(key, entry.name);
    return {};
}

// Below folder (no trailing backslash): the rest of path after it and its backslash.
std::optional<std::wstring> Below(const std::wstring& path, const std::wstring& folder) {
    if (folder.empty() || path.size() <= folder.size() + 1 ||
        Up(path.substr(0, folder.size())) != Up(folder) || path[folder.size()] != L'\\')
        return std::nullopt;
    return path.substr(folder.size() + 1);
}

PlaceItem FolderPlace(const std::wstring& folder, const LookMachine& machine) {
    if (folder.size() <= 3)
        return Item(LookItemKind::Drive, kDirectoriesPage, std::wstring(1, folder[0]));
    if (std::optional<std::wstring> favorite = Below(folder, machine.favoritesFolder))
        return Item(LookItemKind::Favorite, kFavoritesPage, *favorite);
    return Item(LookItemKind::Folder, kDirectoriesPage, folder);
}

PlaceItem FilePlace(const JournalEntry& entry, const LookMachine& machine, const std::wstring& iconDir) {
    const std::wstring& path = entry.path;
    const std::wstring name = Up(FileNameOfPath(path));
    const std::wstring folder = FolderOfPath(path);
    const std::wstring windows = machine.paths.windowsDir;
    auto inWindows = [&](const wchar_t* file) { return Up(path) == Up(JoinPath(windows, file)); };
    // A folder made, or attributes changed (a folder's or its "Desktop.Ini"'s, a drive's
    // "autorun.Inf"'s): they follow the icon the file names, which the journal holds as a
    // file of its own.
    if (entry.kind == JournalEntryKind::Folder || entry.kind == JournalEntryKind::Attributes)
        return Follows();
    if (entry.kind == JournalEntryKind::File && !entry.existed &&
        Below(path, WithoutTrailingBackslash(iconDir)))
        return Follows(); // a look's file, unpacked: the values naming it carry it
    if (name == Up(kDesktopIniName))
        return folder.empty() ? PlaceItem{} : FolderPlace(folder, machine);
    if (name == Up(kAutorunInfName) && folder.size() <= 3 && !folder.empty())
        return Item(LookItemKind::Drive, kDirectoriesPage, std::wstring(1, folder[0]));
    if (EndsWith(name, L".URL"))
        if (std::optional<std::wstring> favorite = Below(path, machine.favoritesFolder))
            return Item(LookItemKind::Favorite, kFavoritesPage, *favorite);
    if (Up(path) == Up(SystemIniPath()) || inWindows(L"SYSTEM.INI"))
        return Item(LookItemKind::ThemeValue, kThemesPage, kScreenSaverValue);
    const std::wstring logonBackgrounds = JoinPath(windows, kLogonBackgroundFolder);
    if (inWindows(L"WALL.BMP") || inWindows(kSafeScreenBackup) || inWindows(kShutDownScreenBackup) ||
        inWindows(kNT4ScreenBackup) || Up(path) == Up(JoinPath(DriveRootOf(windows), kStartUpScreenBackup)) ||
        Up(path) == Up(JoinPath(logonBackgrounds, kLogonBackgroundBackup)))
        return Follows(); // the screens found before the program's first change, kept beside them
    if (inWindows(kSafeScreenFile))
        return ChoiceItem(LookChoiceId::SafeScreen);
    if (inWindows(kShutDownScreenFile))
        return ChoiceItem(LookChoiceId::ShutDownScreen);
    if (inWindows(kNT4ScreenFile) || Up(path) == Up(JoinPath(DriveRootOf(windows), kStartUpScreenFile)) ||
        Up(path) == Up(JoinPath(logonBackgrounds, kLogonBackgroundFile)))
        return ChoiceItem(LookChoiceId::StartUpScreen);
    return {};
}

// A registry value that holds again what it held before the program first changed it (a
// change undone, the icon size toggled and put back): nothing to carry.
bool BackAsItWas(const JournalEntry& entry) {
    RegKey key;
    RegistryValueState now;
    if (RegOpenKeyExW(entry.root, entry.key.c_str(), 0, KEY_READ, key.put()) == ERROR_SUCCESS)
        now = ReadRegistryValue(key.get(), entry.name);
    else
        key.release();
    return now == entry.before;
}

} // namespace

JournalItems ItemsOfJournal(const std::vector<JournalEntry>& entries, const LookMachine& machine,
                            const std::wstring& iconDir) {
    JournalItems result;
    const std::wstring themeGroup = std::wstring(kPages[kThemesPage - 1].listEntry) + L": ";
    const std::wstring wallpaperAlone = themeGroup + L"Wallpaper";
    for (const JournalEntry& entry : entries) {
        PlaceItem place;
        const bool byTheme = entry.group.rfind(themeGroup, 0) == 0;
        if (entry.kind == JournalEntryKind::Value) {
            if (BackAsItWas(entry))
                continue;
            place = RegistryPlace(entry, machine, byTheme);
        } else if (entry.kind == JournalEntryKind::Key) {
            place = Follows();
        } else {
            place = FilePlace(entry, machine, iconDir);
        }
        if (place.is == PlaceIs::Follows)
            continue;
        if (place.is == PlaceIs::Unknown) {
            result.notCarried.push_back(DescribePlace(entry));
            continue;
        }
        if (place.item.kind == LookItemKind::ThemeValue && byTheme && entry.group != wallpaperAlone)
            result.theme = entry.group.substr(themeGroup.size());
        const bool known = std::any_of(result.items.begin(), result.items.end(),
                                       [&](const LookItem& item) { return item.SameItem(place.item); });
        if (!known)
            result.items.push_back(place.item);
    }
    std::stable_sort(result.items.begin(), result.items.end(),
                     [](const LookItem& a, const LookItem& b) { return a.page < b.page; });
    return result;
}

} // namespace lv
