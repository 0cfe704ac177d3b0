// The folders the program works with for the whole run, and the building blocks that find
// them. The settings load fills them in; the main window holds them and hands them to its
// pages.
#pragma once

#include <optional>
#include <string>

namespace lv {

struct ProgramDirectories {
    std::wstring programPath;   // the program file
    std::wstring programFolder; // without a trailing backslash unless a drive root
    std::wstring appData;       // per-user application data (the current directory when unknown)
    std::wstring home;          // HomeDir: work files shared with the companion library
    std::wstring work;          // TempDir of "Glyphsmith7": temporary files
    std::wstring icon;          // IconDir: first folder of the icon file dialog
    std::wstring iconEditor;    // RegDir of "Glyphsmith7": where the icon editor is looked for
    std::wstring windows;       // HKLM "SystemRoot"
    std::wstring programFiles;  // HKLM "ProgramFilesDir"
    std::wstring themes;        // the theme list's folder
};

// Used when the registered theme program names no existing folder.
inline constexpr wchar_t kDefaultThemesDirectory[] = L"c:\\program files\\plus!\\themes\\";

// The per-user application-data folder as the shell reports it; the current directory
// when the shell cannot report it.
std::wstring AppDataFolder();
// The same rule on given inputs: the shell's report when there is one, else currentDir.
std::wstring AppDataFolderOr(const std::optional<std::wstring>& shellReport, const std::wstring& currentDir);

// The folder of the running program file: no trailing backslash unless a drive root.
std::wstring ProgramFolder();
std::wstring ProgramFolderOf(const std::wstring& programFile);
// The full path of the running program file.
std::wstring ProgramFile();

// Defaults below the application-data folder.
std::wstring DefaultWorkDirectory(const std::wstring& appData); // ...\Oakhollow\Glyphsmith\Temp
std::wstring DefaultHomeDirectory(const std::wstring& appData); // ...\Oakhollow\lumivista

// Whether a file can be made in folder: creates (or empties) "test.$$$" there, closes and
// deletes it.
bool CanWriteIn(const std::wstring& folder);
// The home directory the work files go to: home when a file can be made there (CanWriteIn),
// else the root of its drive. The program (at load) and the companion library (for each
// item it hands over) both take the folder by this rule, so they meet in the same place.
std::wstring UsableHomeDirectory(const std::wstring& home);
// The registered theme program's "Path" when it is an existing folder, else the default.
std::wstring ThemesDirectoryFrom(const std::wstring& registeredPath);
// The key below HKEY_LOCAL_MACHINE whose section "currentversion" holds "SystemRoot" and
// "ProgramFilesDir": the NT key on the NT family, the Windows key otherwise.
std::wstring SystemFoldersKey(bool ntFamily);

} // namespace lv
