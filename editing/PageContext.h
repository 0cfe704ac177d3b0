// What the main window gives its pages. Each page is an object of its own folder that owns
// its state and its controls' handlers; whatever it needs of the window (the controls, the
// companion library, the dialogs, the settings, what the load found about Windows, the program's folders,
// the pages' changed-flags, which page is current) reaches it through this context. The
// window implements it and outlives every page.
#pragma once

#include "base/ProgramDirectories.h"
#include "base/WindowsVersion.h"
#include "companion/CompanionLibrary.h"
#include "controls/ControlSet.h"
#include "controls/SettingBindings.h"
#include "controls/UserInterface.h"
#include "editing/PageFlags.h"

#include <array>

namespace lv {

// The panel of each page, indexed by page number (index 0 unused).
using PagePanels = std::array<HWND, kPageCount + 1>;

class PageContext {
public:
    virtual ~PageContext() = default;

    virtual ControlSet& Controls() = 0;
    // Where the settings store's values live between load and save: a page holds its own
    // there when it creates its controls.
    virtual SettingBindings& Settings() = 0;
    virtual const CompanionLibrary& Companion() const = 0;
    virtual UserInterface& UI() = 0;
    // The main window: the owner of the dialogs the pages open.
    virtual HWND Window() const = 0;
    virtual const WindowsVersionFlags& Version() const = 0;
    // The desktop is shown as a web page (read at load); the commit refuses to write then.
    virtual bool DesktopIsWebPage() const = 0;
    virtual ProgramDirectories& Directories() = 0;
    // PageChanged: the page holds changes not yet written.
    virtual PageFlags& ChangedPages() = 0;
    // The page number (1 to 15) of the page list's selected entry; 0 when none is.
    virtual int CurrentPage() const = 0;
    // The skin's tiled background, which the picture dialog shows too; may be null.
    virtual HBITMAP BackgroundPicture() const = 0;
    // The commit of every page that holds changes, in page order; with refreshAfter the
    // shell reloads its icons afterwards.
    virtual void CommitChanges(bool refreshAfter) = 0;
    // The tray icon shown or removed.
    virtual void ShowTrayIcon(bool visible) = 0;
    // The settings load is setting the controls from what it read. A handler that runs
    // then acts only where its action keeps a chosen option in force, and only when the
    // option differs from what is in force: reading never turns into writing.
    virtual bool LoadingSettings() const = 0;

    void MarkCurrentPageChanged() { ChangedPages().SetPageChanged(CurrentPage(), true); }
};

} // namespace lv
