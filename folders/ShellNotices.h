// The notices that tell the shell a file or folder got or lost its own icon, and the
// attribute change that goes with them. The shell redraws a folder's icon only when the
// folder's attributes change, the picture it drew is marked stale, and the associations
// are reported changed, in that order.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

namespace lv {

// One shell change notification as the program sends it.
struct ShellNotice {
    LONG event = 0;    // SHCNE_...
    UINT flags = 0;    // SHCNF_...
    std::wstring path; // for SHCNF_PATHW
    DWORD number = 0;  // for SHCNF_DWORD
};

// Where the notices go: the shell (SHChangeNotify) unless a test listens instead.
using ShellNoticeSink = std::function<void(const ShellNotice&)>;
void SendShellNotice(const ShellNotice& notice);
// Null puts the shell back.
void InstallShellNoticeSink(const ShellNoticeSink* sink);

// Adds (on) or removes (off) the system attribute of path, keeping its other attributes,
// and tells the shell: the path's attributes changed (delivered at once), the system
// image-list entry it showed before must be redrawn, and the associations changed.
// Returns whether the attribute is now as asked; a failed attribute change is not
// reported otherwise, and the notices are sent all the same.
bool MarkCustomised(const std::wstring& path, bool on);

} // namespace lv
