#include "folders/FolderIconReaders.h"

#include "base/FileUtils.h"
#include "base/ProfileFile.h"
#include "base/RegIniFile.h"
#include "catalogue/IconLocation.h"

namespace lv {

namespace {

constexpr wchar_t kDriveIconsKey[] = L"software\\microsoft\\windows\\currentversion\\Explorer\\DriveIcons\\";

} // namespace

std::wstring FolderIconReaders::DriveIconLocation(wchar_t letter) {
    try {
        TRegIniFile drives;
        drives.RootKey(HKEY_LOCAL_MACHINE);
        if (!drives.OpenKey(kDriveIconsKey + std::wstring(1, letter), false))
            return {};
        return drives.ReadString(L"defaulticon", L"", L"");
    } catch (const RegistryError&) {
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
    if (!FileExists(shortcut))
        return;
    const ProfileFile link(shortcut);
    file = link.ReadString(L"InternetShortcut", L"IconFile", L"");
    index = link.ReadInteger(L"InternetShortcut", L"IconIndex", 0);
}

void FolderIconReaders::ReadChannelIcon(const std::wstring& desktopIni, std::wstring& file, int& index) {
    if (!FileExists(desktopIni))
        return;
    SplitChannelIcon(ProfileFile(desktopIni).ReadString(L"Channel", L"Icon", L""), file, index);
}

void SplitChannelIcon(const std::wstring& icon, std::wstring& file, int& index) {
    const std::size_t slashes = icon.find(L"//");
    const std::wstring address =
        slashes != std::wstring::npos ? icon.substr(slashes + 2) : (icon.empty() ? icon : icon.substr(1));
    const std::size_t comma = address.find(L',');
    index = 0;
    if (comma == std::wstring::npos) {
        file = address;
        return;
    }
    file = address.substr(0, comma);
    int parsed = 0;
    if (ParseIconIndex(address.substr(comma + 1), parsed))
        index = parsed;
}

} // namespace lv
