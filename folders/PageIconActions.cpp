#include "folders/PageIconActions.h"

#include "base/FileSystem.h"
#include "base/PathText.h"
#include "base/SystemChanges.h"
#include "editing/PageTable.h"
#include "folders/DriveLetterIcons.h"
#include "folders/FavoriteIcons.h"
#include "folders/FolderIcons.h"
#include "folders/ShellNotices.h"

namespace lv {

namespace {

// A path that no longer exists is not a file either, so it is handled as a folder by both favorite
// functions.
bool NamesAFile(const std::wstring& path) {
    return !path.empty() && PathExists(path) && !IsDirectory(path);
}

// A folder's favorite: the list's folder when the favorites folder holds nothing.
std::wstring FavoriteFolder(const std::wstring& favorite, const std::wstring& listDirectory) {
    return favorite.empty() ? listDirectory : favorite;
}

} // namespace

bool IsDriveEntryPath(const std::wstring& path) {
    // Only length and colon are tested: "c:" and "c:\" pass, "c:\a" is too long, and an empty path
    // fails for want of a colon. A path that passes is never empty, so its first character can be
    // read as the drive letter.
    return path.size() <= 3 && path.find(L':') != std::wstring::npos;
}

void ChangeDirectoryIcon(const std::wstring& selectedPath, const std::wstring& currentDirectory,
                         const PictureChoice& choice, const WindowsVersionFlags& version,
                         const PageAction& refreshShellIcons, const PageAction& redrawList) {
    ChangeGroup group(
        ChangeGroupName(kDirectoriesPage, IsDriveEntryPath(selectedPath) ? selectedPath : currentDirectory));
    if (version.IsNTFamily() && IsDriveEntryPath(selectedPath)) {
        SetDriveLetterIcon(selectedPath[0], choice.file, choice.index, version);
        return;
    }
    if (currentDirectory.size() > 3) {
        SetFolderIcon(JoinPath(currentDirectory, kDesktopIniName), choice.file, 0);
        return;
    }
    const std::wstring autorun = JoinPath(currentDirectory, kAutorunInfName);
    RemoveDriveAutorunIcon(autorun, redrawList);
    SetDriveAutorunIcon(autorun, choice.file);
    if (refreshShellIcons)
        refreshShellIcons();
    MarkCustomised(autorun, true);
}

void RestoreDirectoryIcon(const std::wstring& selectedPath, const std::wstring& currentDirectory,
                          const WindowsVersionFlags& version) {
    ChangeGroup group(
        ChangeGroupName(kDirectoriesPage, IsDriveEntryPath(selectedPath) ? selectedPath : currentDirectory));
    if (version.IsNTFamily() && IsDriveEntryPath(selectedPath))
        ResetDriveLetterIcon(selectedPath[0], version);
    else
        RestoreFolderIcon(JoinPath(currentDirectory, kDesktopIniName));
}

std::wstring ChangeFavoriteIcon(const std::wstring& favorite, const std::wstring& listDirectory,
                                const PictureChoice& choice, const PageAction& redrawList) {
    ChangeGroup group(ChangeGroupName(kFavoritesPage, FavoriteFolder(favorite, listDirectory)));
    if (NamesAFile(favorite)) {
        SetShortcutIcon(favorite, choice.file, 0, redrawList);
    } else {
        const std::wstring folder = FavoriteFolder(favorite, listDirectory);
        const std::wstring desktopIni = JoinPath(folder, kDesktopIniName);
        RestoreChannelIcon(desktopIni, redrawList);
        SetChannelIcon(desktopIni, choice.file, 0);
        if (redrawList)
            redrawList();
        return folder;
    }
    if (redrawList)
        redrawList();
    return favorite;
}

void RestoreFavoriteIcon(const std::wstring& favorite, const std::wstring& listDirectory,
                         const PageAction& redrawList) {
    ChangeGroup group(ChangeGroupName(kFavoritesPage, FavoriteFolder(favorite, listDirectory)));
    if (NamesAFile(favorite))
        RestoreShortcutIcon(favorite, redrawList);
    else
        RestoreChannelIcon(JoinPath(FavoriteFolder(favorite, listDirectory), kDesktopIniName), redrawList);
}

} // namespace lv
