/*
 * Writes the shell's display settings into the registry, and reads stored text to tell whether a
 * write would change it. Each function opens its own TRegIniFile objects, so calls share no state.
 * The two icon metrics let RegistryError reach the caller; the other writers catch it, and
 * whatever was written before the failure stays. For the shortcut overlay,
 * ShortcutOverlayNeedingAdministrator is the dry run of WriteShortcutOverlay: both ask
 * ShellIconsWritable about the same rights and look at the same value.
 */
#include "settings/ShellValues.h"

#include "base/RegIniFile.h"
#include "catalogue/ShellRegistry.h"

#include <optional>

namespace lv {

namespace {

// Raises RegistryError itself when the key did not open, so a caller has one kind of failure to
// handle for both icon metrics.
void WriteWindowMetric(const wchar_t* name, const wchar_t* text) {
    TRegIniFile desktop(L"Control Panel\\Desktop");
    // Without the key the section would land below the root.
    if (!desktop.HasCurrentKey())
        throw RegistryError(L"Failed to create key Control Panel\\Desktop");
    desktop.WriteString(L"WindowMetrics", name, text);
}

} // namespace

void WriteShellIconColourDepth(bool allColours) {
    WriteWindowMetric(L"Shell Icon BPP", allColours ? L"24" : L"4");
}

void WriteShellIconSize(bool largeIcons) {
    WriteWindowMetric(L"Shell Icon Size", largeIcons ? L"48" : L"32");
}

namespace {

constexpr wchar_t kShellIconsSection[] = L"Shell Icons";

bool ExplorerKeyExists() {
    TRegIniFile machine;
    machine.RootKey(HKEY_LOCAL_MACHINE);
    return machine.KeyExists(L"\\" + std::wstring(kExplorerKey));
}

} // namespace

std::optional<std::wstring> StoredRegistryText(HKEY root, const std::wstring& key,
                                               const std::wstring& section, const std::wstring& name) {
    try {
        TRegIniFile reg;
        reg.RootKey(root);
        if (!reg.OpenKeyReadOnly(key))
            return std::wstring();
        return reg.ReadString(section, name, L"");
    } catch (const RegistryError&) {
        return std::nullopt;
    }
}

bool WriteShortcutOverlay(const std::wstring& location, const WriteRights& rights) {
    try {
        if (!ShellIconsWritable(rights))
            return false;
        TRegIniFile machine;
        machine.RootKey(HKEY_LOCAL_MACHINE);
        if (!machine.OpenKey(kExplorerKey, false))
            return false;
        machine.WriteString(kShellIconsSection, std::to_wstring(kShortcutOverlayShellIcon), location);
        return true;
    } catch (const RegistryError&) {
        return false;
    }
}

std::vector<std::wstring> ShortcutOverlayNeedingAdministrator(const std::wstring& location, bool systemArrow,
                                                              const WriteRights& rights) {
    // Without the Explorer key the commit would write nothing whatever the rights, so no item is
    // named for an administrator.
    if (!ExplorerKeyExists() || ShellIconsWritable(rights))
        return {};
    // Without a value (or with an empty one) the shell shows its own arrow.
    const std::optional<std::wstring> stored = StoredRegistryText(
        HKEY_LOCAL_MACHINE, kExplorerKey, kShellIconsSection, std::to_wstring(kShortcutOverlayShellIcon));
    // A stored value that raised RegistryError on reading is nullopt, fails this test and counts
    // as a change. With empty text stored, Windows' own arrow needs no write, while a location
    // ending in ",58" does.
    if (stored && (*stored == location || (stored->empty() && systemArrow)))
        return {};
    return {L"Shortcut overlay"};
}

void WriteFileListPictures(const FileListPictures& kind, bool shown) {
    try {
        TRegIniFile classes;
        classes.RootKey(HKEY_CLASSES_ROOT);
        if (!classes.OpenKey(kind.classKey, false))
            return;
        classes.WriteString(L"DefaultIcon", L"", shown ? L"%1" : L"");
        // Turning the pictures off leaves the extension key alone, so a class name written there
        // while they were on stays.
        if (!shown)
            return;
        TRegIniFile extension;
        extension.RootKey(HKEY_CLASSES_ROOT);
        if (extension.OpenKey(kind.extension, false))
            extension.WriteString(L"", L"", kind.extensionClass);
    } catch (const RegistryError&) {
    }
}

void WriteToolTipsShown(bool shown) {
    try {
        TRegIniFile explorer(kUserExplorerKey);
        if (explorer.HasCurrentKey())
            explorer.WriteDWord(L"advanced", L"showinfotip", shown ? 1 : 0);
    } catch (const RegistryError&) {
    }
}

// One try spans the three homes: a missing key skips only its own home, while a RegistryError
// leaves the later homes unwritten.
void WriteRecycleBinCaption(const std::wstring& name) {
    try {
        TRegIniFile user;
        if (user.OpenKey(std::wstring(kUserExplorerKey) + L"CLSID", false))
            user.WriteString(kRecycleBinClass, L"", name);
        TRegIniFile classes;
        classes.RootKey(HKEY_CLASSES_ROOT);
        if (classes.OpenKey(L"CLSID", false)) {
            classes.WriteString(kRecycleBinClass, L"", name);
            // Read first because the new text keeps the old one's start; an absent value reads as
            // empty and becomes the bare name.
            const std::wstring localized = classes.ReadString(kRecycleBinClass, L"LocalizedString", L"");
            classes.WriteString(kRecycleBinClass, L"LocalizedString", LocalizedStringWith(localized, name));
        }
        TRegIniFile machine;
        machine.RootKey(HKEY_LOCAL_MACHINE);
        if (machine.OpenKey(L"Software\\Classes\\CLSID", false))
            machine.WriteString(kRecycleBinClass, L"", name);
    } catch (const RegistryError&) {
    }
}

std::wstring LocalizedStringWith(const std::wstring& localized, const std::wstring& name) {
    // For "@shell32.dll,-8964" and the name "Bin" the comma is at 12, so 13 characters are kept:
    // "@shell32.dll,Bin".
    const std::size_t comma = localized.rfind(L',');
    return comma == std::wstring::npos ? name : localized.substr(0, comma + 1) + name;
}

} // namespace lv
