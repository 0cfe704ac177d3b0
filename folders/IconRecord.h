// The icon an INI file names in one of its sections (a folder's ".ShellClassInfo", a
// shortcut's "InternetShortcut"), and the record of the icon in force before the program's
// first change, which the file keeps in the program's own section "Lumivista".
#pragma once

#include "base/ProfileFile.h"

#include <string>

namespace lv {

inline constexpr wchar_t kUndoSection[] = L"Lumivista";
inline constexpr wchar_t kUndoIconFileKey[] = L"UndoIconfile";
inline constexpr wchar_t kUndoIconIndexKey[] = L"UndoIconIndex";

// Where the icon stands: its section, and the name its file key is written with (an
// existing key keeps its own spelling; the names match without regard to case).
struct IconKeys {
    const wchar_t* section;
    const wchar_t* fileKey;
};

// Records the icon now named on the first change only (later changes keep the icon from
// before the first), then names iconFile and iconIndex. Stops silently (StopSilently) at a
// refused write.
void WriteIconKeepingRecord(const ProfileFile& file, const IconKeys& keys, const std::wstring& iconFile,
                            int iconIndex);

// Names the recorded icon again (an empty file and 0 when nothing is recorded) and drops
// the record. Raises "Unable to write to <file>" at a refused write.
void WriteRecordBack(const ProfileFile& file, const IconKeys& keys);

} // namespace lv
