// The items of the icon pages 1 to 6 by their catalogue numbers, each with the registry home
// the commit writes it to (editing/CommitHomes.h) and discovery reads it from: how a place
// the journal names is known as an item, and how an item's value in force is read.
#pragma once

#include "editing/CommitHomes.h"

#include <span>
#include <string>

namespace lv {

enum class IconHomeKind {
    DesktopClass, // a desktop item's class, in its three homes
    ShellIcon,    // a "Shell Icons" value of the machine's Explorer key
    FolderClass,  // a class in its two homes (the Folders page's and the Favorites folder's)
    ZipType,      // the ".zip" file type
    Cursor,       // a value of "control panel\Cursors"
};

struct IconItemHome {
    int page = 0;
    int item = -1; // the catalogue number
    IconHomeKind kind = IconHomeKind::ShellIcon;
    const DesktopClassHome* desktopClass = nullptr; // DesktopClass
    int shellIcon = -1;                             // ShellIcon
    const wchar_t* classId = nullptr;               // FolderClass
    const CursorHome* cursor = nullptr;             // Cursor
};

// Every item of pages 1 to 6, in page order and, within a page, in discovery's order.
std::span<const IconItemHome> IconItemHomes();
// Null when the number is no item of pages 1 to 6.
const IconItemHome* HomeOfIconItem(int item);
bool IsIconPageItem(int page, int item);

// The item's location as discovery reads it now ("file,index"; a cursor's file alone);
// empty when its home holds none.
std::wstring IconItemInForce(const IconItemHome& home);

} // namespace lv
