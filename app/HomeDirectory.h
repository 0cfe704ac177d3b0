// The home directory: where the program and the companion library keep their work files.
#pragma once

#include "base/ProgramDirectories.h"
#include "base/RegIniFile.h"

#include <string>

namespace lv {

// Reads HomeDir from the store; when it names no existing directory, writes the
// application-data folder joined with "Oakhollow\lumivista" and reads again; when that is
// no directory either, writes and takes the program's folder with a trailing backslash.
// Write failures are ignored. No write test here: the drive root when home cannot take a
// file is UsableHomeDirectory's (base/ProgramDirectories.h), for this run only, not
// written back.
std::wstring DetermineHomeDirectory(TRegIniFile& store, const std::wstring& appData,
                                    const std::wstring& programFolder);

} // namespace lv
