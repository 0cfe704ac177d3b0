// The home directory: where the program and the companion library keep their work files
// ("Defaults.txt", "TempIcon.ico", "TempIcon.txt").
#pragma once

#include "base/ProgramDirectories.h"
#include "base/RegIniFile.h"

#include <string>

namespace lv {

struct HomeDirectoryChoice {
    std::wstring path;
    // What the user is told, once: the application-data folder could not be made, and the
    // folder taken instead. Empty when there is nothing to tell.
    std::wstring notice;
};

// Reads HomeDir from the store; when it names no existing directory, writes the
// application-data folder joined with "Oakhollow\lumivista", reads again and makes that
// folder (with its parents) when it is not there: a first run. Only when it cannot be made
// does the program's folder, with a trailing backslash, become the home directory (written
// too), and the notice says why. Write failures of the store are ignored. No write test
// here: the drive root when home cannot take a file is UsableHomeDirectory's
// (base/ProgramDirectories.h), for this run only, not written back.
HomeDirectoryChoice DetermineHomeDirectory(TRegIniFile& store, const std::wstring& appData,
                                           const std::wstring& programFolder);

// DetermineHomeDirectory, then the write test; a notice also names the folder finally used.
HomeDirectoryChoice ChooseHomeDirectory(TRegIniFile& store, const std::wstring& appData,
                                        const std::wstring& programFolder);

} // namespace lv
