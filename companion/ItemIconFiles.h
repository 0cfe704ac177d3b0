// GetIconFromList's work: the picture the desktop shows for one item and its label, taken
// inside the shell's process (the list view's image list exists only there) and written by
// the caller as "TempIcon.ico" and the first line of "TempIcon.txt". The shell's thread
// writes no file: the home folder may lie on a slow share.
#pragma once

#include "companion/AgentParcels.h"

#include <windows.h>

#include <optional>
#include <string>

namespace lvcompanion {

// Inside the shell: the label and the icon of row index of listView (a list view of the
// calling thread); nullopt for an index outside the list or an icon that cannot be read.
std::optional<ItemParcel> ReadDesktopItem(HWND listView, int index);

// In the caller: both files written into folder. False when one could not be written.
bool WriteItemIconFiles(const ItemParcel& item, const std::wstring& folder);

// The folder both this library and the program hand items over in: the program's home
// directory as stored ("HomeDir"), or the root of its drive when no file can be made there
// (the program's own rule at load, which is not written back). Empty without a home.
std::wstring HandOverFolder();

} // namespace lvcompanion
