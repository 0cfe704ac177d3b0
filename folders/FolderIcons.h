// The icon of a folder through its "Desktop.Ini", and of a drive root on Windows 95, 98 and
// Me through its "autorun.Inf". The first change keeps the icon in force before it in the
// program's own section of the same file ("Lumivista"), so that it can be put back.
//
// The setters end silently at the first write the system refuses (a read-only medium, a
// folder that is gone): what was written before stays. The restores raise FileError
// "Unable to write to <file>" at a refused write, for the button's action to report.
#pragma once

#include "folders/IconRecord.h"

#include <functional>
#include <string>

namespace lv {

inline constexpr wchar_t kDesktopIniName[] = L"Desktop.Ini";
inline constexpr wchar_t kAutorunInfName[] = L"autorun.Inf";
inline constexpr wchar_t kShellClassInfoSection[] = L".ShellClassInfo";

// Records the folder's icon on the first change, writes the new one, makes the file hidden
// alone and gives the folder the system attribute (which tells the shell to read the file).
void SetFolderIcon(const std::wstring& desktopIni, const std::wstring& iconFile, int iconIndex);

// Writes the recorded icon back (an empty file and 0 when none was recorded), drops the
// record, and takes the folder's system attribute away.
void RestoreFolderIcon(const std::wstring& desktopIni);

// The root's "autorun.Inf" names the icon file (its name alone: the shell looks in the root).
void SetDriveAutorunIcon(const std::wstring& autorunInf, const std::wstring& iconFile);

// Removes the icon and the program's mark; deletes the file when nothing but the empty
// "[autorun]" line is left. The icon file itself stays. redrawList repaints the list that
// shows the drive (may be empty).
void RemoveDriveAutorunIcon(const std::wstring& autorunInf, const std::function<void()>& redrawList);

// Sets the attributes of an INI file the program writes to hidden alone.
void MakeHiddenAlone(const std::wstring& file);
// The system refuses to write a read-only file, and the program leaves its files hidden
// alone after writing anyway: a read-only file is made hidden alone before the writes.
void LetWriteReadOnly(const std::wstring& file);

} // namespace lv
