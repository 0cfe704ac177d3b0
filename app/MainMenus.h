// The main window's menus: the menu bar with its accelerators, and the tray menu. Each
// owns its menu handles; the menu bar passes to the window when the window is made.
#pragma once

#include "base/Handles.h"

#include <windows.h>

namespace lv {

class MainMenu {
public:
    // "&File" (with "Save Look…" and "Open Look…"), "Options" and "&Help", with Alt+X, F1
    // and F2.
    MainMenu();
    // The menu bar for CreateWindowEx: from then on the window destroys it.
    HMENU HandToWindow() { return bar_.release(); }
    HMENU Bar() const { return barSeen_; }
    HACCEL Accelerators() const { return accelerators_.get(); }

    // The check marks of "Run Silent" and "Run then Exit".
    bool RunSilentChecked() const;
    void SetRunSilentChecked(bool checked);
    bool RunThenExitChecked() const;
    void SetRunThenExitChecked(bool checked);

private:
    UniqueMenu bar_;
    HMENU barSeen_ = nullptr;
    HMENU options_ = nullptr; // a submenu of the bar
    UniqueAccelerators accelerators_;
};

class TrayMenu {
public:
    // The fifteen page entries, "Tray Animation" (checked), "Undo All Changes…", "Restore"
    // and "Exit".
    TrayMenu();
    HMENU Handle() const { return menu_.get(); }
    bool AnimationChecked() const;
    void SetAnimationChecked(bool checked);

private:
    UniqueMenu menu_;
};

} // namespace lv
