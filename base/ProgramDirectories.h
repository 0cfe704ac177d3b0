// The folders the program works with for the whole run. The settings load finds them; the
// main window holds them and hands them to its pages.
#pragma once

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

} // namespace lv
