// The home directory: where the program and the companion library keep their work files.
#pragma once

#include "base/RegIniFile.h"

#include <string>

namespace lv {

// Reads HomeDir from the store; when it names no existing directory, writes the
// application-data folder joined with "Oakhollow\lumivista" and reads again; when that is
// no directory either, writes and takes the program's folder with a trailing backslash.
// Write failures are ignored. No write test here (see UsableHomeDirectory).
std::wstring DetermineHomeDirectory(TRegIniFile& store, const std::wstring& appData,
                                    const std::wstring& programFolder);

// The write test: "test.$$$" is created in home, closed and deleted. When that fails the
// drive root of home is used for this run (not written back).
std::wstring UsableHomeDirectory(const std::wstring& home);

// Both: the home directory this run works in.
std::wstring FindHomeDirectory(TRegIniFile& store, const std::wstring& appData,
                               const std::wstring& programFolder);

} // namespace lv
