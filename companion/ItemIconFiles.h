// GetIconFromList's work inside the shell's process: the picture the desktop shows for
// one item, as "TempIcon.ico", and its label, as the first line of "TempIcon.txt".
#pragma once

#include <windows.h>

#include <string>

namespace lvcompanion {

// Writes both files into folder for row index of listView (a list view of the calling
// thread). An index outside the list, an empty folder or an icon that cannot be read
// leaves both files as they were. True when both were written.
bool WriteItemIconFiles(HWND listView, int index, const std::wstring& folder);

} // namespace lvcompanion
