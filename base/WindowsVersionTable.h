// What each command does on each Windows version, where the versions differ: the table the
// README shows (a test keeps the two the same). The program's branches on the version
// flags are what this describes; a command not named here acts alike everywhere.
#pragma once

#include <string>

namespace lv {

// One column per group of versions that act alike, oldest first. The program does not load
// on the first two (the first row says why), so their other cells are "—": the roads the
// code keeps for them are reached only under Wine's version setting.
inline constexpr const char* kVersionColumns[] = {"Windows 95, 98, Me", "NT 4, 2000", "XP",
                                                  "Vista, 7",           "8, 8.1",     "10, 11"};

struct VersionBehaviour {
    const char* command;
    const char* onVersion[6]; // in the order of kVersionColumns
};

inline constexpr VersionBehaviour kVersionBehaviours[] = {
    {"The program loads",
     {"no: a Unicode program, which these systems cannot run",
      "no: it calls functions that came with Windows XP", "the 32-bit program (on 64-bit XP too)",
      "both programs (the 64-bit one on 64-bit Windows)", "as Vista", "as Vista"}},
    {"Icon pages: the system folder of \"%SystemDir%\" and of Shell32.dll",
     {"—", "—", "\"System32\"", "\"System32\"", "\"System32\"", "\"System32\""}},
    {"Windows and Program Files folders, read at start",
     {"—", "—", "\"software\\microsoft\\windows NT\"", "as XP", "as XP", "as XP"}},
    {"Icon cache size, written at close",
     {"—", "—", "\"Max Cached Icons\" of the \"windows NT\" and \"windows\" keys",
      "as XP; needs administrator rights", "as Vista", "as Vista"}},
    {"Directories page: a drive's icon",
     {"—", "—", "the letter's \"DriveIcons\" key and the label \"Drive\"",
      "as XP; needs administrator rights", "as Vista", "as Vista"}},
    {"Start-Up Options page: the start-up screen",
     {"—", "—", "the logon desktop's \"WallPaper\"",
      "Vista: says the screens are for older systems, writes nothing; 7: the logon background "
      "(\"OEMBackground\" and a JPEG of at most 256 KB; a picture already in its place is kept beside it "
      "and put back when the field is emptied), not in a 32-bit program on 64-bit Windows",
      "as Vista", "as Vista"}},
    {"Start-Up Options page: the browser logos",
     {"—", "—",
      "the browser's \"Toolbar\" values \"brandbitmap\" and \"smbrandbitmap\" in the user's own "
      "HKEY_CURRENT_USER key (HKEY_USERS \".default\" is the logon screen's)",
      "disabled: the browser no longer shows them", "as Vista", "as Vista"}},
    {"Desktop Themes page: a theme's screen saver",
     {"—", "—",
      "\"SCRNSAVE.EXE\" of \"[boot]\" of \"SYSTEM.INI\" where the system's \"IniFileMapping\" puts it "
      "(HKEY_CURRENT_USER \"Control Panel\\Desktop\"), the file only where nothing maps it",
      "as XP", "as XP", "as XP"}},
    {"Commit of the icon pages: a class's or file type's icon",
     {"—", "—", "HKEY_CLASSES_ROOT; where the user may not write it, the user's own \"Software\\Classes\"",
      "as XP (a user without administrator rights)", "as Vista", "as Vista"}},
    {"Commit of the icon pages: a change the user may not write (\"Shell Icons\")",
     {"—", "—", "named before anything is written; the commit goes on only if the user agrees", "as XP",
      "as XP", "as XP"}},
    {"Commit of the settings pages: a changed value the user may not write (the shortcut overlay; the logon "
     "background, the logon desktop's wallpaper)",
     {"—", "—",
      "named with the icon pages' changes before anything is written; the page stays marked as changed",
      "as XP; the shortcut overlay and Windows 7's logon background need administrator rights", "as Vista",
      "as Vista"}},
    {"Rebuild Icon Cache",
     {"—", "—", "deletes the profile's \"IconCache.db\" and restarts Windows",
      "7 first runs \"ie4uinit.exe -ClearIconCache\"; then the shell is asked to close as installers ask it "
      "(the Restart Manager: it brings its windows back), \"IconCache.db\" of the local application data is "
      "deleted meanwhile, and the shell starts again; a file still in use is named",
      "as 7, and also \"Microsoft\\Windows\\Explorer\\iconcache_*.db\" there",
      "as 8, with \"ie4uinit.exe -show\" first"}},
    {"Desktop icons: positions, colours, hiding, animation",
     {"—", "—", "the list view of the \"Progman\" window", "as XP, or the one under a \"WorkerW\" window",
      "as Vista", "as Vista"}},
    {"Autostart entry (placed on the tray)",
     {"—", "—", "the machine's \"Run\" key", "as XP; needs administrator rights", "as Vista", "as Vista"}},
    {"Start Button page",
     {"—", "—", "the taskbar's Start button",
      "the Start button's own top-level \"Button\" window beside the taskbar", "as Vista",
      "the page says so; its options are disabled"}},
};

// The table in the README's form: a Markdown table, one line per command, "\n" after each.
std::string VersionTableMarkdown();

} // namespace lv
