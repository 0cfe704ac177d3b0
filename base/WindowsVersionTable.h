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
      "as XP (these versions' logon screen does not show it)", "as Vista", "as Vista"}},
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
     {"the taskbar's Start button", "as 95", "as 95", "no effect: the Start button is no taskbar child",
      "as Vista", "the page says so; its options are disabled"}},
};

// The table in the README's form: a Markdown table, one line per command, "\n" after each.
std::string VersionTableMarkdown();

} // namespace lv
