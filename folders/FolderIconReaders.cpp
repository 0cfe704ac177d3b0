/*
 * Looks up icon locations afresh on each call, in the registry, an INI file or, for shortcuts and
 * channels, through the lv functions of the same names; nothing is kept between calls.
 */
#include "folders/FolderIconReaders.h"

#include "base/ProfileFile.h"
#include "base/RegIniFile.h"
#include "folders/DriveLetterIcons.h"
#include "folders/FavoriteIcons.h"

namespace lv {

std::wstring FolderIconReaders::DriveIconLocation(wchar_t letter) {
    try {
        TRegIniFile drives;
        drives.RootKey(HKEY_LOCAL_MACHINE);
        if (!drives.OpenKey(kDriveIconsKey + std::wstring(1, letter), false))
            return {};
        return drives.ReadString(L"defaulticon", L"", L"");
    } catch (const RegistryError&) {
        // A registry error gives the same empty answer as a key that does not open.
        return {};
    }
}

std::wstring FolderIconReaders::AutorunIcon(const std::wstring& autorunInf) {
    return ProfileFile(autorunInf).ReadString(L"autorun", L"Icon", L"");
}

std::wstring FolderIconReaders::FolderIconFile(const std::wstring& desktopIni, const std::wstring& def) {
    return ProfileFile(desktopIni).ReadString(L".ShellClassInfo", L"IconFile", def);
}

void FolderIconReaders::ReadShortcutIcon(const std::wstring& shortcut, std::wstring& file, int& index) {
    ChannelIcon icon{file, index};
    // Without lv:: the name would find this method, which hides the free function. icon starts
    // with the caller's values, so a field left alone goes back unchanged.
    lv::ReadShortcutIcon(shortcut, icon);
    file = icon.file;
    index = icon.index;
}

void FolderIconReaders::ReadChannelIcon(const std::wstring& desktopIni, std::wstring& file, int& index) {
    ChannelIcon icon{file, index};
    lv::ReadChannelIcon(desktopIni, icon);
    file = icon.file;
    index = icon.index;
}

} // namespace lv
