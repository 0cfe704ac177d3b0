// The places the journal of changes names (base/ChangeJournal.h), known again as the items
// of a look: a "Shell Icons" value as the Start-menu, drive, folder or miscellaneous item it
// belongs to, a class's "DefaultIcon" as a desktop item or a file type, a "Desktop.Ini" as a
// folder's or a channel's icon, a colour as the theme's. The commit's homes
// (editing/CommitHomes.h) and the pages' own writes, read backwards.
#pragma once

#include "base/ChangeJournal.h"
#include "looks/LookItems.h"
#include "looks/LookMachine.h"

#include <string>
#include <vector>

namespace lv {

struct JournalItems {
    // Each item once (its value not yet read), in page order and within a page in the order
    // first changed. Values that hold again what they held before are left out.
    std::vector<LookItem> items;
    // The theme last applied, as the Themes page names it; empty when none was.
    std::wstring theme;
    // Places the program changed that no item of a look stands for, described.
    std::vector<std::wstring> notCarried;
};

// iconDir: where looks' files are unpacked (their copies are carried as the values that
// name them, not as places of their own).
JournalItems ItemsOfJournal(const std::vector<JournalEntry>& entries, const LookMachine& machine,
                            const std::wstring& iconDir);

} // namespace lv
