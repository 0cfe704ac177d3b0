// What the change, undo, restore and commit handlers of the icon pages work on: the main
// window's catalogue and page flags, the companion library and the program's folders. The
// main window builds one for each handler call.
#pragma once

#include "catalogue/IconCatalogue.h"
#include "editing/EditingCompanion.h"
#include "editing/PageFlags.h"
#include "editing/WriteRights.h"

#include <functional>
#include <string>

namespace lv {

struct EditingSession {
    IconCatalogue& catalogue;
    PageFlags& flags;
    EditingCompanion& companion;
    // Key below HKEY_CURRENT_USER holding the program's settings and the animation table
    // ("NumofAnis", "AniIconName"n, "DesktopIconIndex"n).
    std::wstring settingsKey;
    // The icon directory ("IconDir"): where the picture dialog opens; follows every choice.
    std::wstring& iconDir;
    // The work directory ("TempDir"): where the dialog's background picture is put.
    std::wstring workDir;
    // Repaints an icon page's list after an entry changed; may be empty.
    std::function<void(int page)> redraw;
    // Who may write the commit's homes, and whether the system reads the user's own classes.
    WriteRights rights;
};

} // namespace lv
