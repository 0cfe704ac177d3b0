// What "Change Icon" and "Restore Default" do on the Directories and Internet Favorites
// pages, apart from the pages themselves: which file or key an entry's icon lives in, and
// in what order it is written. Every change is written at once; nothing waits for a commit.
#pragma once

#include "base/WindowsVersion.h"
#include "editing/IconChoice.h"

#include <functional>
#include <string>

namespace lv {

using PageAction = std::function<void()>;

// A drive entry of the Directories tree ("c:", or a root "c:\"): at most three characters
// holding ":".
bool IsDriveEntryPath(const std::wstring& path);

// Directories page. selectedPath: the path of the tree's selected row; currentDirectory:
// the folder the tree shows as current (the one last opened).
//  - NT family and a drive selected: the drive's per-letter keys, with the marked index.
//  - a current folder longer than three characters: its "Desktop.Ini", index 0.
//  - else (a drive root on Windows 95, 98 and Me): the root's "autorun.Inf", then the
//    shell icon refresh and the file marked once more.
// refreshShellIcons and redrawList may be empty.
void ChangeDirectoryIcon(const std::wstring& selectedPath, const std::wstring& currentDirectory,
                         const PictureChoice& choice, const WindowsVersionFlags& version,
                         const PageAction& refreshShellIcons, const PageAction& redrawList);

// The drive's keys reset (NT family, drive selected), else the current folder's
// "Desktop.Ini" restored (a drive root's "Desktop.Ini" on Windows 95, 98 and Me: its
// "autorun.Inf" stays). Raises "Unable to write to <file>" when the file refuses.
void RestoreDirectoryIcon(const std::wstring& selectedPath, const std::wstring& currentDirectory,
                          const WindowsVersionFlags& version);

// Internet Favorites page. favorite: the selected favorite (a shortcut file or a folder;
// empty in an empty favorites folder, which then stands for listDirectory). Returns the
// favorite acted on. A file gets the shortcut icon; a folder becomes a channel: restored
// first, then set, so the record keeps the icon from before the program's first change.
// The index written is 0 whatever icon was marked.
std::wstring ChangeFavoriteIcon(const std::wstring& favorite, const std::wstring& listDirectory,
                                const PictureChoice& choice, const PageAction& redrawList);

// The shortcut's or the channel's icon put back. Raises "Unable to write to <file>".
void RestoreFavoriteIcon(const std::wstring& favorite, const std::wstring& listDirectory,
                         const PageAction& redrawList);

} // namespace lv
