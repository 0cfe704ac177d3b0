// Seeds a Wine prefix (or, for tests, scratch keys and a scratch folder) with a realistic
// Windows XP shell configuration to work on: registered file types and classes with
// their icons, "Shell Icons", the cursor scheme, theme files with wallpapers, favorites
// with a channel, a folder with its own icon, icon and cursor files, and the version and
// folder values the program reads at start. Everything goes through the real registry
// and file APIs of the process that calls it.
#pragma once

#include <windows.h>

#include <string>

namespace lvseed {

// Where the registry part goes. Tests hand redirected or scratch keys here.
struct RegistryRoots {
    HKEY classes = HKEY_CLASSES_ROOT;
    HKEY machine = HKEY_LOCAL_MACHINE;
    HKEY user = HKEY_CURRENT_USER;
    HKEY users = HKEY_USERS;
};

struct SeedOptions {
    RegistryRoots roots;
    // Empty: the machine's own folders (Windows directory, Program Files, the user's
    // Favorites, a folder at the root of the system drive). Otherwise every file and
    // folder goes below this folder, and the registry values point there.
    std::wstring filesRoot;
    bool shell = true;      // the XP shell configuration
    int extraFileTypes = 0; // synthetic ".lvsyn00001" ... types, each with a DefaultIcon
    int extraClasses = 0;   // synthetic CLSID entries, each with a DefaultIcon
};

// The folders the seeding made or used, and how much it wrote.
struct SeedReport {
    std::wstring windows, programFiles, themes, icons, favorites, channel, customFolder;
    long keys = 0;   // keys created or opened for writing
    long values = 0; // values written
    long files = 0;  // files written
    DWORD firstError = ERROR_SUCCESS;
    std::wstring firstErrorWhere;
    bool Ok() const { return firstError == ERROR_SUCCESS; }
};

SeedReport Seed(const SeedOptions& options);

// The synthetic types and classes alone, added to report's counts (also part of Seed).
void SeedSynthetic(const RegistryRoots& roots, int fileTypes, int classes, const std::wstring& iconsFolder,
                   SeedReport& report);

// Names of what the synthetic seeding makes, for tests and benchmarks that look for it.
std::wstring SyntheticExtension(int n); // ".lvsyn00001"
std::wstring SyntheticProgId(int n);    // "LvSynthetic.Type00001"
std::wstring SyntheticClsid(int n);     // "{4C565359-4E00-0000-0000-000000000001}"

} // namespace lvseed
