// A drive's icon on the NT family: the per-letter keys under "DriveIcons" in the machine
// part of the registry. No undo is kept and the shell sees the change after a restart.
// Keys that cannot be opened or created (no administrator rights) are skipped silently.
#pragma once

#include "base/WindowsVersion.h"

#include <string>

namespace lv {

inline constexpr wchar_t kDriveIconsKey[] =
    L"software\\microsoft\\windows\\currentversion\\Explorer\\DriveIcons\\";
// The label Windows XP shows for a drive given its own icon.
inline constexpr wchar_t kDriveLabel[] = L"Drive";

// The key of one letter's icon or label below HKEY_LOCAL_MACHINE ("...\DriveIcons\c\defaulticon").
std::wstring DriveIconKey(wchar_t letter);
std::wstring DriveLabelKey(wchar_t letter);

// On XP (5.1 and 5.2) the label "Drive" first; on the NT family the icon "file,index".
void SetDriveLetterIcon(wchar_t letter, const std::wstring& iconFile, int iconIndex,
                        const WindowsVersionFlags& version);

// On XP an empty label; then the icon value is deleted (the key stays, made if missing).
void ResetDriveLetterIcon(wchar_t letter, const WindowsVersionFlags& version);

} // namespace lv
