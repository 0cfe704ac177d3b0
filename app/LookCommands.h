// "Save Look…" and "Open Look…" (the "&File" menu), "/savelook FILE" and "/apply FILE" on
// the command line: the results they report, and the command-line save, which needs no
// main window. Applying always goes through the main window's pages and commit (a
// command-line apply makes the window and never shows it): the same rules, the same journal.
#pragma once

#include "base/ChangeJournal.h"

#include <string>

namespace lv {

class CompanionLibrary;

// What a look command did; the exit code of "/savelook" and "/apply".
enum class LookResult : int {
    Done = 0,          // the look was saved; or everything in it was applied (or was so already)
    Declined = 1,      // the user did not apply it ("Open Look…" only)
    NotALook = 2,      // the file is no look this program opens: nothing was written
    NotAllTaken = 3,   // applied, but this Windows or machine cannot take some items (each named)
    NotAllWritten = 4, // some items could not be written (each named)
    NotSaved = 5,      // the look could not be written to its file
};

// "/savelook FILE": the look in force, saved with no window; each step printed. home: the
// program's home directory (where the companion library hands desktop items over).
int RunSaveLookCommand(const std::wstring& file, const CompanionLibrary& companion, ChangeJournal& journal,
                       const std::wstring& settingsKey, const std::wstring& home);

// The file dialogs' filter and extension of look files.
inline constexpr wchar_t kLookFilter[] = L"Lumivista looks (*.lvlook)|*.lvlook|All files (*.*)|*.*";
inline constexpr wchar_t kLookExtension[] = L"lvlook";

} // namespace lv
