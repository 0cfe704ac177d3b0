// "Undo All Changes…" (the "Options" menu, the tray menu, and "/undoall" on the command
// line) and "Export Original Settings…" (the "Options" menu): everything the journal of
// changes holds, put back as it was before Lumivista first changed it, or written out as a
// registry file.
#pragma once

#include "base/PutBack.h"

#include <windows.h>

#include <string>
#include <vector>

namespace lv {

class CompanionLibrary;
class UserInterface;

enum class UndoAllResult {
    NothingToPutBack,
    Declined,
    PutBack,       // everything
    SomeNotPutBack // named to the user; their entries stay for a later try
};

// The question: what will be put back, grouped by what the user changed. inProgram: asked
// in the running program, which discards what it holds unsaved and closes afterwards.
std::wstring UndoAllQuestion(const std::vector<ChangeGroupSummary>& groups, bool inProgram);
// What could not be put back, one place a line.
std::wstring UndoAllFailureMessage(const std::vector<JournalEntry>& failed);

// Asks once (unless ask is false), puts every entry back, and has the shell show what is
// in force again. lines: what was done, for the command line.
UndoAllResult UndoAllChanges(ChangeJournal& journal, UserInterface& ui, const CompanionLibrary& companion,
                             bool ask, bool inProgram, std::vector<std::wstring>& lines);

// The save dialog, then the registry file of the before-state; false when cancelled or
// when the file could not be written (the user is told which).
bool ExportOriginalSettings(ChangeJournal& journal, UserInterface& ui, HWND owner,
                            const std::wstring& folder);

// "/undoall": the question unless silent, the put-back, each step printed; the process's
// exit code: 0 everything is back (or nothing was changed), 1 the user declined, 2 some
// places could not be put back.
int RunUndoAllCommand(ChangeJournal& journal, UserInterface& ui, const CompanionLibrary& companion,
                      bool silent);

} // namespace lv
