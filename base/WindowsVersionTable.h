// What each command does on each Windows version, where the versions differ: the table the
// README shows (a test keeps the two the same). The program's branches on the version
// flags are what this describes; a command not named here acts alike everywhere.
#pragma once

#include <string>

namespace lv {

// One column per group of versions that act alike, oldest first.
inline constexpr const char* kVersionColumns[] = {"Windows 95, 98, Me", "NT 4",   "2000, XP",
                                                  "Vista, 7",           "8, 8.1", "10, 11"};

struct VersionBehaviour {
    const char* command;
    const char* onVersion[6]; // in the order of kVersionColumns
};

inline constexpr VersionBehaviour kVersionBehaviours[] = {
    {"Icon pages: the system folder of \"%SystemDir%\" and of Shell32.dll",
     {"\"System\"", "\"System32\"", "\"System32\"", "\"System32\"", "\"System32\"", "\"System32\""}},
    {"Windows and Program Files folders, read at start",
     {"\"software\\microsoft\\windows\"", "\"software\\microsoft\\windows NT\"", "as NT 4", "as NT 4",
      "as NT 4", "as NT 4"}},
    {"Icon cache size, written at close",
     {"\"Max Cached Icons\" of the \"windows\" key", "of the \"windows NT\" and \"windows\" keys", "as NT 4",
      "as NT 4; needs administrator rights", "as Vista", "as Vista"}},
    {"Directories page: a drive's icon",
     {"\"autorun.Inf\" in the drive's root", "the letter's \"DriveIcons\" key",
      "as NT 4; XP also sets the label \"Drive\"", "as XP; needs administrator rights", "as Vista",
      "as Vista"}},
    {"Start-Up Options page: the start-up screen",
     {"\"Logo.Sys\", \"Logow.Sys\", \"LogoS.Sys\"", "\"WinNT256.Bmp\"", "the logon desktop's \"WallPaper\"",
      "Vista: says the screens are for older systems, writes nothing; 7: the logon background "
      "(\"OEMBackground\" and a JPEG of at most 256 KB), not in a 32-bit program on 64-bit Windows",
      "as Vista", "as Vista"}},
    {"Start-Up Options page: the browser logos",
     {"the browser's \"Toolbar\" values \"brandbitmap\" and \"smbrandbitmap\"", "as 95", "as 95",
      "disabled: the browser no longer shows them", "as Vista", "as Vista"}},
    {"Commit of the icon pages: a class's or file type's icon",
     {"HKEY_CLASSES_ROOT", "as 95",
      "as 95; where the user may not write it, the user's own \"Software\\Classes\"",
      "as XP (a user without administrator rights)", "as Vista", "as Vista"}},
    {"Commit of the icon pages: a change the user may not write (\"Shell Icons\"; classes on 95 and NT 4)",
     {"named before anything is written; the commit goes on only if the user agrees", "as 95", "as 95",
      "as 95", "as 95", "as 95"}},
    {"Commit of the settings pages: a changed value the user may not write (the shortcut overlay; the logon "
     "background, the logon desktop's wallpaper, the browser logos)",
     {"named with the icon pages' changes before anything is written; the page stays marked as changed",
      "as 95", "as 95",
      "as 95; the shortcut overlay and Windows 7's logon background need administrator rights", "as Vista",
      "as Vista"}},
    {"Rebuild Icon Cache",
     {"deletes the Windows directory's \"ShellIconCache\" and restarts Windows", "as 95",
      "2000 as 95; XP deletes the profile's \"IconCache.db\" and restarts Windows",
      "deletes \"IconCache.db\" of the local application data and restarts the shell only",
      "as Vista, and also \"Microsoft\\Windows\\Explorer\\iconcache_*.db\" there", "as 8"}},
    {"Desktop icons: positions, colours, hiding, animation",
     {"the list view of the \"Progman\" window", "as 95", "as 95",
      "as 95, or the one under a \"WorkerW\" window", "as Vista", "as Vista"}},
    {"Autostart entry (placed on the tray)",
     {"the machine's \"Run\" key", "as 95", "as 95", "as 95; needs administrator rights", "as Vista",
      "as Vista"}},
    {"Start Button page",
     {"the taskbar's Start button", "as 95", "as 95",
      "the Start button's own top-level \"Button\" window beside the taskbar", "as Vista",
      "the page says so; its options are disabled"}},
};

// The table in the README's form: a Markdown table, one line per command, "\n" after each.
std::string VersionTableMarkdown();

} // namespace lv
