// Where each entry of the committed icon pages lives in the registry, in the order
// discovery lists the entries. Pure data.
#pragma once

#include <windows.h>

namespace lv {

// Desktop Icons: the class of each entry, and where its location goes below the class key.
struct DesktopClassHome {
    const wchar_t* classId;
    const wchar_t* subkey;
    const wchar_t* value; // "" = the default value
    bool alsoDefault;     // the default value of the subkey is written as well
    bool everyHome;       // all three homes; else the first that applies
};
extern const DesktopClassHome kDesktopClassHomes[10];

// "Shell Icons" numbers of the Start Bar Menu Items entries.
extern const int kStartBarShellIcons[11];
// The Start-menu entries whose class keys carry the same icon.
struct StartMenuClass {
    int shellIcon;
    const wchar_t* classKey; // below HKEY_CLASSES_ROOT
};
extern const StartMenuClass kStartMenuClasses[3];

inline constexpr int kFirstDriveShellIcon = 5; // Drives: "Shell Icons" 5 to 12
inline constexpr int kDriveShellIconCount = 8;

// Folders: the three "Shell Icons" entries, then the four classes, then Favorites.
extern const int kFolderShellIcons[3];
extern const wchar_t* const kFolderClasses[4];
extern const wchar_t kFavoritesClass[];

// Miscellaneous: the nine "Shell Icons" entries; the Zip Archive comes last.
extern const int kMiscellaneousShellIcons[9];

// Cursors: the value below "control panel\Cursors" and the system cursor it stands for
// (0: none, the registry value only).
struct CursorHome {
    const wchar_t* valueName;
    DWORD systemCursor;
};
extern const CursorHome kCursorHomes[15];

} // namespace lv
