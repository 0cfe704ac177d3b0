// The seven parts of a desktop theme as the system holds them: each part reads its values
// from their homes in the system (ReadCurrent) and writes them there (Apply). Registry
// homes are below HKEY_CURRENT_USER; the screen saver is "SCRNSAVE.EXE" of "[boot]" in
// "SYSTEM.INI", which NT-family Windows keeps in the registry instead (see
// base/MappedProfileFile.h).
//
// Failures: an Apply never stops at a value it cannot write. It writes every other one and
// runs every system call, and returns what it could not write, each named once (the
// error's own text: "Failed to create key …", "Failed to set data for '<name>'" with the key
// it was meant for, "Unable to write to <file>", "Cannot open file …").
#pragma once

#include "themes/ThemeFields.h"

#include <string>
#include <vector>

namespace lv {

// What an Apply could not write, in the order it was met; empty when everything was.
using NotWritten = std::vector<std::wstring>;
// Adds what is not yet named there.
void NameNotWritten(NotWritten& into, const NotWritten& more);

class TCursors : public CursorFields {
public:
    // Nothing changes when "Control Panel\Cursors" does not open; a value that is absent
    // (or not text) reads as empty.
    void ReadCurrent();
    // The fourteen registry values, then the thirteen system cursors in kSystemCursors
    // order. An empty path or a file that does not load leaves that cursor as it is.
    NotWritten Apply() const;
};

class TColors : public ColorFields {
public:
    void ReadCurrent();
    // The twenty-five registry values, then every system colour in one call. A colour the
    // theme does not have (empty) keeps the one in force.
    NotWritten Apply() const;
};

class TIcons : public IconFields {
public:
    // From "Software\Classes\CLSID\<class>\DefaultIcon"; a key that does not open leaves
    // its fields as they are.
    void ReadCurrent();
    // My Computer and Network Neighborhood into both class homes (created when missing);
    // the Recycle Bin only into the homes whose "DefaultIcon" key already exists. An icon
    // the theme does not have (empty) keeps the one in force: it is not written.
    NotWritten Apply() const;
};

class TSounds : public SoundFields {
public:
    void ReadCurrent();
    NotWritten Apply() const;
};

class TDesktop : public DesktopFields {
public:
    void ReadCurrent();
    // The four registry values, the pattern reloaded, a ".jpg" wallpaper converted to
    // "WALL.BMP" in the Windows directory (Wallpaper then names the bitmap), and the
    // wallpaper handed to the system. A wallpaper that cannot be converted is named and the
    // desktop keeps the one it shows.
    NotWritten Apply();
};

class TScreenSaver : public ScreenSaverFields {
public:
    // Where the running system keeps it.
    void ReadCurrent();
    // "SCRNSAVE.EXE" of section "boot" of "SYSTEM.INI" := ShortDirPath(ScreenSaver), where
    // the running system reads it (the file, or the registry value the system maps it
    // to); then the screen saver's active state is set again so that the system takes up
    // the program.
    NotWritten Apply() const;
};

class TMetrics : public MetricsFields {
public:
    void ReadCurrent();
    // Both structures to the system for this session (not stored in the user profile).
    NotWritten Apply() const;
};

// The Windows directory as the system reports it (no trailing backslash unless a root).
std::wstring SystemWindowsDirectory();
// "SYSTEM.INI" in the Windows directory.
std::wstring SystemIniPath();

// The directory part of path in its short (8.3) form, followed by the file name unchanged.
// A directory the system gives no short form for (a missing one, say) is kept as it is.
std::wstring ShortDirPath(const std::wstring& path);

} // namespace lv
