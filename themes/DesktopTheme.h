// TDesktopTheme: one complete set of desktop-theme values (cursors, colours, icons,
// sounds, wallpaper and pattern, screen saver, metrics). It fills itself from the settings
// in force or from a theme file ("*.Theme"), writes everything it holds to the system and
// tells every top-level window that the settings changed. The main window owns one; the
// Desktop Themes page sets the theme directory, loads the chosen file and applies it.
#pragma once

#include "themes/ThemeParts.h"
#include "themes/ThemeText.h"

#include <windows.h>

#include <string>

namespace lv {

// How long NotifyAllWindows waits for one window to handle the notice.
inline constexpr UINT kNotifyTimeoutMs = 2000;

struct NotifyOutcome {
    int notified = 0;   // windows that handled the notice
    int unanswered = 0; // windows that did not answer in time, or whose thread had not
};

struct ThemeApplyOutcome {
    // What could not be written, each named once; everything else was.
    NotWritten notWritten;
    NotifyOutcome notices;
};

class TDesktopTheme {
public:
    // Reads the settings in force, then finds the Windows directory and the registered
    // theme applier (ApplierDir, and ThemeDir below it), when there is one.
    TDesktopTheme();
    TDesktopTheme(const TDesktopTheme&) = delete;
    TDesktopTheme& operator=(const TDesktopTheme&) = delete;

    TCursors Cursors;
    TColors Colors;
    TIcons Icons;
    TSounds Sounds;
    TDesktop Desktop;
    TScreenSaver ScreenSaver;
    TMetrics Metrics;

    std::wstring WindowsDir; // with a trailing backslash
    std::wstring ApplierDir; // with a trailing backslash; empty when no applier is registered
    std::wstring ThemeDir;   // ApplierDir + "Themes\" at creation; the host sets it before a load

    // ReadCurrent of every part, in property order.
    void ReadCurrentSettings();
    // Every field from the theme file (a missing file reads as one without keys). Paths
    // are expanded against WindowsDir and ThemeDir.
    void LoadFromFile(const std::wstring& path);
    // Apply of every part in property order, then NotifyAllWindows. A value or file that
    // cannot be written stops nothing: every part is applied, the windows are notified,
    // and what could not be written is named in the outcome (see ThemeParts.h).
    ThemeApplyOutcome Apply();
    // WM_WININICHANGE to every top-level window, each waited for up to kNotifyTimeoutMs.
    // A window that does not answer costs its thread's other windows no further wait:
    // they are skipped, so one hung program cannot hold the caller for long.
    static NotifyOutcome NotifyAllWindows();
    std::wstring ExpandThemePath(const std::wstring& value) const;
};

} // namespace lv
