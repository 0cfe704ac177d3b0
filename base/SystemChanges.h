// The one way the program changes the user's machine: registry values and keys (through
// TRegIniFile, which calls this layer for every write), the files beside the objects
// ("Desktop.Ini", ".url", "autorun.Inf", "SYSTEM.INI") and Windows' own files (start-up
// screens, "WALL.BMP", the logon background). Every change here
//   - is not made when it would change nothing (the same type and bytes, the same file);
//   - keeps a value's registry type unless the caller names another;
//   - replaces a file whole or not at all, keeping its attributes;
//   - is recorded in the journal in force (base/ChangeJournal.h) before it is made: the
//     first change of each place, with what was there, so "Undo All Changes…" can put it
//     back. A change the journal cannot record is not made.
// The program's own settings key (HKEY_CURRENT_USER "Software\Oakhollow") is written
// through here too but never recorded: it is the program's, not the machine's. The
// program's own files (work files in its home and work directories) are not written
// through here at all.
#pragma once

#include "base/Handles.h"

#include <windows.h>

#include <string>
#include <string_view>

namespace lv {

class ChangeJournal;

// The journal every change is recorded in from now on; null: none (changes are then made
// without a record, as by the tools that seed a machine).
void UseChangeJournal(ChangeJournal* journal);
ChangeJournal* JournalInForce();

// What the user changed, named for the changes made while it lives: the innermost group
// names them ("Desktop Icons: My Computer"). Without one they are "Other changes".
class ChangeGroup {
public:
    explicit ChangeGroup(std::wstring name);
    ChangeGroup(const ChangeGroup&) = delete;
    ChangeGroup& operator=(const ChangeGroup&) = delete;
    ~ChangeGroup();
};
const std::wstring& CurrentChangeGroup();

// The status a change returns when the journal could not record it (and it was not made).
inline constexpr LONG kJournalRefused = ERROR_WRITE_FAULT;

// The program's own settings key and what lies below it.
bool IsProgramsOwnKey(HKEY root, const std::wstring& keyPath);

// The key at keyPath below root, opened for every access; the keys missing on the way are
// recorded (as absent) and created. Returns the system's status.
LONG CreateRegistryKey(HKEY root, const std::wstring& keyPath, RegKey& key);
// A value of key (open at keyPath below root) := type and data, unless that changes nothing.
LONG SetRegistryValue(HKEY root, const std::wstring& keyPath, HKEY key, const std::wstring& name, DWORD type,
                      const void* data, DWORD size);
// A string value := text, keeping the type of the value there when it is an expandable
// string (icon and cursor locations hold "%SystemRoot%" and the like, which the system
// expands only then); a new value, or one of another type, becomes a plain string.
LONG SetRegistryString(HKEY root, const std::wstring& keyPath, HKEY key, const std::wstring& name,
                       const std::wstring& text);
// Deletes the value; ERROR_FILE_NOT_FOUND (and nothing recorded) when it is not there.
LONG DeleteRegistryValue(HKEY root, const std::wstring& keyPath, HKEY key, const std::wstring& name);

// Files. Each returns false, with the reason in GetLastError, when nothing was changed
// (kJournalRefused when the journal could not record it); true also when nothing needed
// to change.
// The file := bytes, written beside it and put in its place in one step, with the
// attributes it had (a new file gets the normal ones).
bool WriteFileWhole(const std::wstring& path, std::string_view bytes);
// The file to := a copy of from's bytes (read whole, at most kMaxCopiedFileSize).
bool CopyFileOver(const std::wstring& from, const std::wstring& to);
inline constexpr std::size_t kMaxCopiedFileSize = 64u << 20;
// Deletes the file (a read-only one too); true when it is not there.
bool RemoveFile(const std::wstring& path);
// The attributes of a file or folder (read-only, hidden, system, archive and the like).
bool ChangeFileAttributes(const std::wstring& path, DWORD attributes);
// The folder and its missing parents, each recorded as made; true when it exists.
bool MakeFolder(const std::wstring& path);

} // namespace lv
