// Putting the machine back as the journal of changes says it was before the program first
// changed it: every registry value with its type and bytes (or absent), the keys and
// folders the program made removed when nothing else was put in them, every file with its
// bytes and attributes (or removed, when it was not there). And the same before-state
// written as a registry file, for a user who rather keeps it than applies it.
#pragma once

#include "base/ChangeJournal.h"

#include <string>
#include <vector>

namespace lv {

struct PutBackOutcome {
    std::vector<JournalEntry> putBack; // back as they were; their entries closed
    std::vector<JournalEntry> failed;  // could not be put back; their entries stay
};

// The live entries, newest first (values before the keys they were made in), each put
// back and its entry closed at once, so a put-back cut short goes on where it stopped.
PutBackOutcome PutEverythingBack(ChangeJournal& journal);
// Closes the entries of registry values that hold again exactly what they held before (a
// change made and undone by the program itself, such as the icon size toggled to make the
// shell reload its icons).
void CloseEntriesAlreadyAsTheyWere(ChangeJournal& journal);
// One entry; false when its place could not be put back.
bool PutBack(const ChangeJournal& journal, const JournalEntry& entry);

// What the user changed, each named once, in the order first changed, with how many
// values and files each will put back.
struct ChangeGroupSummary {
    std::wstring group;
    std::size_t registryPlaces = 0;
    std::size_t filePlaces = 0;
};
std::vector<ChangeGroupSummary> SummarizeGroups(const std::vector<JournalEntry>& entries);

// The place in words: "HKEY_CURRENT_USER\Control Panel\Desktop\WindowMetrics, Shell Icon
// BPP", or the file's path.
std::wstring DescribePlace(const JournalEntry& entry);

// A registry file ("Windows Registry Editor Version 5.00", UTF-16 with a byte-order mark)
// that sets every value back as it was (a value that was absent is deleted, a key that
// was absent too), followed by the files that would be put back, as comments.
std::string OriginalsAsRegistryFile(const std::vector<JournalEntry>& entries, const std::wstring& originals);

} // namespace lv
