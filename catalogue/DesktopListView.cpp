#include "catalogue/DesktopListView.h"

#include "base/ShellDesktop.h"

#include <commctrl.h>

namespace lv {

HWND FindDesktopListView() {
    return FindShellDesktopListView();
}

int DesktopItemCount() {
    HWND list = FindDesktopListView();
    if (!list)
        return 0;
    // The list belongs to the shell's process: a hung shell must not hang the start.
    DWORD_PTR count = 0;
    if (!SendMessageTimeoutW(list, LVM_GETITEMCOUNT, 0, 0, SMTO_ABORTIFHUNG, 5000, &count))
        return 0;
    return static_cast<int>(count);
}

} // namespace lv
