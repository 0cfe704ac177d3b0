// The seven parts of a desktop theme as the system holds them: each part reads its values
// from their homes in the system (ReadCurrent) and writes them there (Apply). Registry
// homes are below HKEY_CURRENT_USER; the screen saver lives in "SYSTEM.INI" of the
// Windows directory.
//
// Failures: a key that cannot be opened or created skips that part's registry step (its
// system calls still run). A value that cannot be written raises RegistryError "Failed to
// set data for '<name>'", and "SYSTEM.INI" that cannot be written raises FileError
// "Unable to write to <path>": the steps already done stay done.
#pragma once

#include "themes/ThemeFields.h"

#include <string>

namespace lv {

class TCursors : public CursorFields {
public:
    // Nothing changes when "Control Panel\Cursors" does not open; a value that is absent
    // (or not text) reads as empty.
    void ReadCurrent();
    // The fourteen registry values, then the thirteen system cursors in kSystemCursors
    // order. An empty path or a file that does not load leaves that cursor as it is.
    void Apply() const;
};

class TColors : public ColorFields {
public:
    void ReadCurrent();
    // The twenty-five registry values, then every system colour in one call.
    void Apply() const;
};

class TIcons : public IconFields {
public:
    // From "Software\Classes\CLSID\<class>\DefaultIcon"; a key that does not open leaves
    // its fields as they are.
    void ReadCurrent();
    // My Computer and Network Neighborhood into both class homes (created when missing);
    // the Recycle Bin only into the homes whose "DefaultIcon" key already exists.
    void Apply() const;
};

class TSounds : public SoundFields {
public:
    void ReadCurrent();
    void Apply() const;
};

class TDesktop : public DesktopFields {
public:
    void ReadCurrent();
    // The four registry values, the pattern reloaded, a ".jpg" wallpaper converted to
    // "WALL.BMP" in the Windows directory (Wallpaper then names the bitmap), and the
    // wallpaper handed to the system.
    void Apply();
};

class TScreenSaver : public ScreenSaverFields {
public:
    void ReadCurrent();
    // "SCRNSAVE.EXE" of section "boot" of "SYSTEM.INI" := ShortDirPath(ScreenSaver); then the
    // screen saver's active state is set again so that the system takes up the program.
    void Apply() const;
};

class TMetrics : public MetricsFields {
public:
    void ReadCurrent();
    // Both structures to the system for this session (not stored in the user profile).
    void Apply() const;
};

// The Windows directory as the system reports it (no trailing backslash unless a root).
std::wstring SystemWindowsDirectory();
// "SYSTEM.INI" in the Windows directory.
std::wstring SystemIniPath();

// The directory part of path in its short (8.3) form, followed by the file name unchanged.
// A directory the system gives no short form for (a missing one, say) is kept as it is.
std::wstring ShortDirPath(const std::wstring& path);

} // namespace lv
