// Who may write the homes of the committed changes. From Vista on, a user without
// administrator rights reads the machine's keys (HKEY_LOCAL_MACHINE, and the machine part
// of HKEY_CLASSES_ROOT) but cannot write them. The commit then writes a class's or a file
// type's icon to the user's own classes, which Windows 2000 and later read before the
// machine's; what has no per-user home that the system reads ("Shell Icons") needs
// administrator rights, and the user is told so before anything is written.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

namespace lv {

struct WriteRights {
    // Whether the user may write root\key (its nearest existing key opens for setting
    // values). Asked of the registry itself, not decided from the version: Windows 95 to
    // XP, and a user with administrator rights, can write everywhere.
    std::function<bool(HKEY root, const std::wstring& key)> canWrite = KeyCanBeWritten;
    // The system reads HKEY_CURRENT_USER "Software\Classes" before the machine's classes
    // (Windows 2000 and later).
    bool perUserClasses = false;

    static bool KeyCanBeWritten(HKEY root, const std::wstring& key);
};

// Where a class's or file type's "defaulticon" is written: below HKEY_CLASSES_ROOT when the
// user may write there, else the same key below the user's own classes. needsAdministrator
// when neither is possible.
struct ClassesHome {
    HKEY root = HKEY_CLASSES_ROOT;
    std::wstring key;
    bool needsAdministrator = false;
};

// classesKey: the key below HKEY_CLASSES_ROOT ("CLSID\{...}", ".zip", "txtfile").
ClassesHome ChooseClassesHome(const WriteRights& rights, const std::wstring& classesKey);

// The machine's "Shell Icons" key, which only the machine's own key holds.
bool ShellIconsWritable(const WriteRights& rights);

} // namespace lv
