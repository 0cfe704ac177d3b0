/*
 * Finds the value each item of a look has in force by sending it, by kind, to a reader for the
 * place where that value is kept: the registry, an ini or shortcut file, the animation table or
 * the theme values. ItemInForce is the way in. Its result keeps two cases apart: nullopt means
 * this machine has no such item, an empty string means the item is there with nothing set. Choice
 * returns plain text and reports the first case through a flag, which ItemInForce turns into
 * nullopt. What differs between machines comes in through LookMachine, and no state is kept
 * between calls.
 */
#include "looks/LookValues.h"

#include "base/FileSystem.h"
#include "base/PathText.h"
#include "base/ProfileFile.h"
#include "base/RegIniFile.h"
#include "base/TextFields.h"
#include "catalogue/Catalogue.h"
#include "catalogue/ShellClassIds.h"
#include "catalogue/ShellRegistry.h"
#include "companion/ProcessBitness.h"
#include "editing/LocationText.h"
#include "folders/FavoriteIcons.h"
#include "folders/FolderIconReaders.h"
#include "folders/FolderIcons.h"
#include "looks/LookIconItems.h"
#include "looks/LookThemeValues.h"
#include "settings/DesktopControlsRules.h"
#include "settings/ShellValues.h"

namespace lv {

namespace {

// SystemArrowLocation uses the item found under this number directly, so the catalogue must hold
// it.
constexpr int kShortcutItem = 44;
// More records than a desktop has items: a count beyond it is damage, not a table to walk.
constexpr int kMostAnimationRecords = 4096;
constexpr wchar_t kMetricsKey[] = L"Control Panel\\Desktop\\WindowMetrics";

// Check box choices are carried as the texts "1" and "0".
std::wstring Flag(bool on) {
    return on ? L"1" : L"0";
}

bool KeyThere(HKEY root, const std::wstring& key) {
    TRegIniFile reg;
    reg.RootKey(root);
    return reg.KeyExists(L"\\" + key);
}

// Without a file the result is empty whatever the index, so "no icon set" never turns into text
// such as ",0".
std::wstring Location(const std::wstring& file, int index) {
    return file.empty() ? std::wstring() : JoinLocation(file, index);
}

// HKEY_CLASSES_ROOT merges the machine's classes with the user's, so this one test also finds a
// type registered for the user alone.
std::optional<std::wstring> FileTypeInForce(const std::wstring& key) {
    const std::wstring home = key + L"\\defaulticon";
    if (!KeyThere(HKEY_CLASSES_ROOT, home))
        return std::nullopt;
    // The user's own classes, which the system reads first, where the commit wrote the
    // type for a user who may not write the machine's.
    const std::wstring user = L"Software\\Classes\\" + home;
    // The presence of the user's key decides, not its content: once it exists, the machine's value
    // is not consulted, even if the user's is empty.
    if (KeyThere(HKEY_CURRENT_USER, user))
        return ReadRegistryText(HKEY_CURRENT_USER, user, L"");
    return ReadRegistryText(HKEY_CLASSES_ROOT, home, L"");
}

// A folder without an IconFile entry gives an empty string; only a missing folder gives nullopt.
// An absent IconIndex counts as 0.
std::optional<std::wstring> FolderInForce(const std::wstring& folder) {
    if (!IsDirectory(folder))
        return std::nullopt;
    const ProfileFile ini(JoinPath(folder, kDesktopIniName));
    return Location(ini.ReadString(kShellClassInfoSection, L"IconFile", L""),
                    ini.ReadInteger(kShellClassInfoSection, L"IconIndex", 0));
}

// The NT family and the older systems get their drive icon from different sources, so the version
// has to be tested before anything is read.
std::optional<std::wstring> DriveInForce(wchar_t letter, const LookMachine& machine) {
    if (!DriveExists(letter))
        return std::nullopt;
    FolderIconReaders readers;
    if (machine.version.IsNTFamily())
        return readers.DriveIconLocation(letter);
    // The icon named in the autorun file is taken relative to the drive: for letter D, "disc.ico"
    // becomes "D:\disc.ico". Without an icon entry the result stays empty instead of becoming the
    // bare root.
    const std::wstring root = std::wstring(1, letter) + L":\\";
    const std::wstring icon = readers.AutorunIcon(JoinPath(root, kAutorunInfName));
    return icon.empty() ? std::wstring() : JoinPath(root, icon);
}

// The key is relative to the favorites folder. A file is read as a shortcut and a directory
// through its desktop.ini; anything else counts as a favorite this machine lacks.
std::optional<std::wstring> FavoriteInForce(const std::wstring& relative, const LookMachine& machine) {
    if (machine.favoritesFolder.empty())
        return std::nullopt;
    const std::wstring path = JoinPath(machine.favoritesFolder, relative);
    ChannelIcon icon;
    if (IsFile(path))
        ReadShortcutIcon(path, icon);
    else if (IsDirectory(path))
        ReadChannelIcon(JoinPath(path, kDesktopIniName), icon);
    else
        return std::nullopt;
    return Location(icon.file, icon.index);
}

// Works in two steps: the label gives a zero-based row among the desktop items, then the record
// naming that row gives the animation. If the label stands at row 3 and record 2 holds
// DesktopIconIndex 3, the answer is AniIconName 2. Case is ignored, and the first row or record
// that matches wins.
std::optional<std::wstring> AnimationInForce(const std::wstring& label, const LookMachine& machine) {
    const std::wstring wanted = CaselessKey(label);
    for (std::size_t row = 0; row < machine.desktopItems.size(); ++row) {
        if (CaselessKey(machine.desktopItems[row]) != wanted)
            continue;
        if (!machine.setting)
            return std::wstring();
        // The animation table: NumofAnis records, each naming its desktop row.
        const int count = StoredInt(machine.setting(Setting::NumofAnis, 0).value_or(L"0"));
        // Records count from 1 while rows count from 0. A record without an index reads as -1,
        // which matches no row.
        for (int k = 1; k <= count && k <= kMostAnimationRecords; ++k)
            if (StoredInt(machine.setting(Setting::DesktopIconIndex, k).value_or(L"-1")) ==
                static_cast<int>(row))
                return machine.setting(Setting::AniIconName, k).value_or(L"");
        return std::wstring();
    }
    return std::nullopt;
}

// A missing key and a registry failure both give an empty caption, so one unreadable value does
// not stop the reading of a look.
std::wstring RecycleBinCaption() {
    try {
        TRegIniFile explorer;
        if (explorer.OpenKey(std::wstring(kUserExplorerKey) + L"CLSID", false))
            return explorer.ReadString(kRecycleBinClass, L"", L"");
    } catch (const RegistryError&) {
    }
    return {};
}

// The caller must look at onMachine before using the text, since an empty string is also a valid
// value. A choice backed by a setting falls back to that setting's fixed default, also when the
// machine supplies no settings reader.
std::wstring Choice(const LookChoiceSpec& spec, const LookMachine& machine, bool& onMachine) {
    onMachine = true;
    if (spec.setting) {
        const std::optional<std::wstring> stored =
            machine.setting ? machine.setting(*spec.setting, 0) : std::nullopt;
        return stored.value_or(FixedTextDefault(*spec.setting));
    }
    const ScreenSystem screens = ScreenSystemOfMachine(machine);
    switch (spec.id) {
    case LookChoiceId::AllColours:
        // A depth of 4 means the option is off, and so does a missing value; 16 or 32 gives "1".
        // DesktopControlsPage reads its box by the same rule.
        return Flag(WholeNumberOr(ReadRegistryText(HKEY_CURRENT_USER, kMetricsKey, L"Shell Icon BPP"), 4) !=
                    4);
    case LookChoiceId::LargeIcons:
        // Only a size above 32 counts as large: 48 gives "1", 32 gives "0".
        return Flag(WholeNumberOr(ReadRegistryText(HKEY_CURRENT_USER, kMetricsKey, L"Shell Icon Size"), 32) >
                    32);
    case LookChoiceId::IconCacheSize: {
        const std::wstring size =
            ReadRegistryText(HKEY_LOCAL_MACHINE, L"software\\microsoft\\windows\\currentversion\\explorer",
                             L"Max Cached Icons");
        // Passing through the list item and back yields a size the page's box can show, so a
        // stored 3000 is not reported as 3000. An absent value counts as 1024.
        return std::to_wstring(
            CacheSizeOfItem(CacheSizeItem(size.empty() ? 1024 : WholeNumberOr(size, 1024))));
    }
    case LookChoiceId::StartUpScreen:
        // The kind of system decides where the screen is kept: a registry value, the logon
        // background or a fixed file. In the fixed file case the value is the path, whether or not
        // the file exists.
        switch (screens) {
        case ScreenSystem::Win2000XP:
            return ReadRegistryText(HKEY_USERS, kLogonDesktopKey, L"WallPaper");
        case ScreenSystem::Windows7:
            return LogonBackgroundInForce(machine.paths.windowsDir);
        case ScreenSystem::None:
            onMachine = false;
            return {};
        default:
            return ScreenFile(machine, spec.id);
        }
    case LookChoiceId::ShutDownScreen:
    case LookChoiceId::SafeScreen:
        onMachine = screens == ScreenSystem::Windows9x;
        return onMachine ? ScreenFile(machine, spec.id) : std::wstring();
    case LookChoiceId::ExplorerLogo:
    case LookChoiceId::MailLogo: {
        // The registry is read even when the logos do not apply; ItemInForce then drops the text
        // because of the flag.
        onMachine = BrowserLogosRead(screens);
        const BrowserKey browser = BrowserKeyOf(screens);
        return ReadRegistryText(browser.root, std::wstring(browser.key) + L"\\Toolbar",
                                spec.id == LookChoiceId::ExplorerLogo ? L"brandbitmap" : L"smbrandbitmap");
    }
    case LookChoiceId::ShortcutOverlay: {
        const std::wstring arrow = ReadShellIcon(kShortcutOverlayShellIcon);
        // The option is on unless the stored icon is the program's transparent one, so an empty
        // value counts as the arrow being shown.
        return Flag(CaselessKey(arrow) != CaselessKey(NoArrowLocation(machine)));
    }
    case LookChoiceId::IconPictures:
    case LookChoiceId::BitmapPictures: {
        const FileListPictures& kind =
            spec.id == LookChoiceId::IconPictures ? kIconFilePictures : kBitmapFilePictures;
        // "%1" makes each file its own icon. The comparison is exact, so a fixed icon location
        // gives "0".
        return Flag(ReadRegistryText(HKEY_CLASSES_ROOT, std::wstring(kind.classKey) + L"\\DefaultIcon",
                                     L"") == L"%1");
    }
    case LookChoiceId::NoToolTips:
        // As the page reads it at load.
        try {
            TRegIniFile explorer;
            // The sense is reversed: showinfotip 0 gives "1". A missing value, a missing key or a
            // failure leaves the tips on and gives "0".
            if (explorer.OpenKey(kUserExplorerKey, false))
                return Flag(explorer.ReadDWord(L"advanced", L"showinfotip", 1) == 0);
        } catch (const RegistryError&) {
        }
        return Flag(false);
    case LookChoiceId::RecycleBinText:
        return RecycleBinCaption();
    default:
        return {};
    }
}

} // namespace

ScreenSystem ScreenSystemOfMachine(const LookMachine& machine) {
    return ScreenSystemOf(machine.version, IsWow64(GetCurrentProcess()));
}

// Choice compares the stored overlay with this text, so its "path,index" form has to match what is
// written to the registry.
std::wstring NoArrowLocation(const LookMachine& machine) {
    return machine.programPath + L"," + std::to_wstring(kNoArrowIconIndex);
}

std::wstring SystemArrowLocation(const LookMachine& machine) {
    // Only the path part is expanded for this machine; the index is split off first and put back
    // afterwards.
    const SplitLocation arrow = SplitIconLocation(FindCatalogueItem(kShortcutItem)->windowsDefault, 0);
    return ExpandIconPath(arrow.path, machine.paths) + L"," + std::to_wstring(arrow.index);
}

std::wstring ScreenFile(const LookMachine& machine, LookChoiceId screen) {
    const std::wstring& windows = machine.paths.windowsDir;
    switch (screen) {
    case LookChoiceId::SafeScreen:
        return JoinPath(windows, kSafeScreenFile);
    case LookChoiceId::ShutDownScreen:
        return JoinPath(windows, kShutDownScreenFile);
    default:
        return machine.version.isNT4 ? JoinPath(windows, kNT4ScreenFile)
                                     : JoinPath(DriveRootOf(windows), kStartUpScreenFile);
    }
}

std::optional<std::wstring> ItemInForce(const LookItem& item, const LookMachine& machine) {
    switch (item.kind) {
    case LookItemKind::Icon: {
        const IconItemHome* home = HomeOfIconItem(item.number);
        if (!home)
            return std::nullopt;
        return IconItemInForce(*home);
    }
    case LookItemKind::FileType:
        return FileTypeInForce(item.key);
    case LookItemKind::Animation:
        return AnimationInForce(item.key, machine);
    case LookItemKind::Folder:
        return FolderInForce(item.key);
    case LookItemKind::Drive:
        // Only the first character counts, so "D" and "D:" name the same drive.
        return item.key.empty() ? std::nullopt : DriveInForce(item.key[0], machine);
    case LookItemKind::Favorite:
        return FavoriteInForce(item.key, machine);
    case LookItemKind::ThemeValue:
        return ThemeValueInForce(item.key);
    case LookItemKind::Choice: {
        const LookChoiceSpec* spec = FindLookChoice(item.page, item.key);
        if (!spec)
            return std::nullopt;
        bool onMachine = true;
        std::wstring value = Choice(*spec, machine, onMachine);
        if (!onMachine)
            return std::nullopt;
        return value;
    }
    }
    return std::nullopt;
}

} // namespace lv
