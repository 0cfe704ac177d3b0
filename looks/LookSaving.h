// "Save Look…" and "/savelook": every value the program has changed from what Windows had
// (the journal's live entries, known again as items), every choice of the settings pages
// that differs from the program's default, the animated desktop icons, and a copy of each
// file those values name, as one look file.
#pragma once

#include "base/ChangeJournal.h"
#include "looks/LookItems.h"
#include "looks/LookMachine.h"

#include <string>
#include <vector>

namespace lv {

struct LookSources {
    std::vector<JournalEntry> entries; // the journal's live entries
    LookMachine machine;
    std::wstring iconDir; // where looks are unpacked (their copies are not places of their own)
    std::wstring name;    // the look's name: its folder on the machine it is opened on
};

struct MadeLook {
    Look look;
    std::vector<formats::LookFileEntry> files;
    // What the look does not carry, each said in a line: places no item stands for, files
    // too large to carry, items this machine has lost since.
    std::vector<std::wstring> notCarried;
};

MadeLook MakeLook(const LookSources& sources);

// The look's archive; empty when it could not be made.
std::string LookArchive(const MadeLook& made);

// Writes the look to path (replacing what is there: the user's own file, not the machine's,
// so it is not journaled). lines: what was saved, for the command line. False, with the
// reason in lines, when the file could not be written.
bool SaveLookFile(const std::wstring& path, const LookSources& sources, std::vector<std::wstring>& lines);

} // namespace lv
