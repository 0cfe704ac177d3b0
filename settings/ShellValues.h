// The values of Windows that the settings pages write into the registry, apart from any
// window, so that each rule stands once and can be checked on its own.
#pragma once

#include "catalogue/ShellClassIds.h"
#include "editing/WriteRights.h"

#include <optional>
#include <string>
#include <vector>

namespace lv {

// The per-user Explorer key whose "CLSID" subkey names desktop items for this user.
inline constexpr wchar_t kUserExplorerKey[] = L"Software\\microsoft\\windows\\currentversion\\explorer\\";

// Colour depth and size of the shell's icons ("Shell Icon BPP" 24 or 4, "Shell Icon Size"
// 48 or 32), each on its own. Raise RegistryError when the value cannot be written.
void WriteShellIconColourDepth(bool allColours);
void WriteShellIconSize(bool largeIcons);

// The "Shell Icons" value of the shortcut overlay.
inline constexpr int kShortcutOverlayShellIcon = 29;
// Icon 58 of the program file, fully transparent: the shell draws it in place of the arrow.
inline constexpr int kNoArrowIconIndex = 58;
// "Shell Icons" value 29 (the shortcut overlay) of the Explorer key, which is never created,
// and is passed over when rights says the user may not write it. False when nothing was
// written; failures are not reported.
bool WriteShortcutOverlay(const std::wstring& location, const WriteRights& rights = {});
// A text value as stored, read to tell whether a commit would change it: an absent value or
// key reads as empty, a value of another type as nothing (whatever is written replaces it).
std::optional<std::wstring> StoredRegistryText(HKEY root, const std::wstring& key,
                                               const std::wstring& section, const std::wstring& name);
// {"Shortcut overlay"} when writing location would change the overlay and rights says the
// user may not write it; else none. systemArrow: location is Windows' own arrow, which the
// shell shows as well while the value is absent. Writes nothing.
std::vector<std::wstring> ShortcutOverlayNeedingAdministrator(const std::wstring& location, bool systemArrow,
                                                              const WriteRights& rights);

// The file-type classes whose icons can show each file's own picture in file lists.
struct FileListPictures {
    const wchar_t* classKey;       // the class whose "DefaultIcon" is "%1" while on
    const wchar_t* extension;      // the extension key made to name that class
    const wchar_t* extensionClass; // the class name written there
};
inline constexpr FileListPictures kIconFilePictures{L"icofile", L".ico", L"icofile"};
inline constexpr FileListPictures kBitmapFilePictures{L"Paint.Picture", L".bmp", L"paint.picture"};
// On: the class's "DefaultIcon" is "%1" and the extension names the class (each key only
// when it exists). Off: "DefaultIcon" is emptied. Failures end it silently.
void WriteFileListPictures(const FileListPictures& kind, bool shown);

// "showinfotip" of the Explorer's "advanced" section, a double-word: 1 shows the desktop
// icons' tool tips, 0 hides them. Failures are ignored.
void WriteToolTipsShown(bool shown);

// The Recycle Bin's caption in its three homes (the per-user Explorer key's CLSID, the
// classes root with its "LocalizedString", the machine's classes), each only when its
// "CLSID" key exists. Failures end it silently.
void WriteRecycleBinCaption(const std::wstring& name);

// "LocalizedString" with a new name: everything up to and including its last comma (a
// resource reference such as "@shell32.dll,-8964"), then the name; without a comma, the
// name alone.
std::wstring LocalizedStringWith(const std::wstring& localized, const std::wstring& name);

} // namespace lv
