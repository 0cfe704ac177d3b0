// What a look is made from and applied to on this machine, apart from the registry and the
// files themselves: the Windows version, the folders the locations' macros stand for, the
// program file, the user's Favorites folder, the program's own stored choices and the
// desktop's items. The program fills it from its main window or, on the command line,
// from what it reads itself.
#pragma once

#include "base/SettingsTable.h"
#include "base/WindowsVersion.h"
#include "catalogue/IconLocation.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace lv {

struct LookMachine {
    WindowsVersionFlags version;
    IconPathContext paths;
    std::wstring programPath;     // the program file: its transparent icon hides the shortcut arrow
    std::wstring favoritesFolder; // without a trailing backslash; empty when the user has none
    // The program's own choice as stored text; nullopt when it is not stored. number: of a
    // numbered value ("AniIconName" 3), 0 for the others.
    std::function<std::optional<std::wstring>(Setting id, int number)> setting;
    // The labels of the desktop's items, in the desktop's order (the rows of page 7).
    std::vector<std::wstring> desktopItems;
};

// The Windows and Program Files folders as the program reads them at start (the system
// folders key), and the user's Favorites folder ("Shell Folders").
IconPathContext SystemIconPaths(const WindowsVersionFlags& version);
std::wstring UserFavoritesFolder();

// The machine as a command-line run sees it: the program's choices read from the settings
// store; no desktop items unless given.
// A value of the settings store below HKEY_CURRENT_USER settingsKey, as stored text.
std::optional<std::wstring> ReadStoredChoice(const std::wstring& settingsKey, Setting id, int number);

LookMachine CommandLineMachine(const WindowsVersionFlags& version, const std::wstring& programPath,
                               const std::wstring& settingsKey);

} // namespace lv
