// The journal of the program's changes to the machine: before the first change of each
// registry value, registry key, file or file's attributes, what was there is appended to
// "Journal.txt" in the program's home directory and flushed to the disk; a file about to be
// replaced or deleted is first copied whole into the folder "Originals" beside it. Only the
// first change of each place is recorded, across runs, so the journal always holds what
// Windows had before Lumivista changed it; putting a place back appends a line that closes
// its entry, and the place's next change is recorded anew.
//
// The file is UTF-8 text, a first line naming the format, then one entry a line, its
// fields separated by tabs (base/TextFields.h) and ending with a check of the line, so a
// line cut short by a program ended half-way through writing it is known and passed over.
// It is only ever appended to (or emptied once everything in it was put back), so it
// survives the program being killed at any point. Two instances of the program share it:
// each record is made under a lock of the file, after reading what the other appended.
#pragma once

#include "base/Handles.h"
#include "base/RegistryValue.h"

#include <windows.h>

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace lv {

enum class JournalEntryKind {
    Value,      // a registry value, with what it held (or that it was absent)
    Key,        // a registry key that was absent and was created
    File,       // a file, with a copy of its bytes and its attributes (or that it was absent)
    Attributes, // the attributes of a file or folder whose contents were not changed
    Folder,     // a folder that was absent and was created
};

struct JournalEntry {
    JournalEntryKind kind = JournalEntryKind::Value;
    // What the user changed, as the list of "Undo All Changes…" groups it ("Desktop Icons:
    // My Computer", "Theme: Sunset.Theme").
    std::wstring group;
    // Value and Key: the place, the key's path from the root.
    HKEY root = nullptr;
    std::wstring key;
    std::wstring name; // Value: the value's name, "" for the key's default value
    RegistryValueState before;
    // File, Attributes and Folder.
    std::wstring path;
    bool existed = false; // File: the file was there
    DWORD attributes = 0; // File that existed, and Attributes
    std::wstring copy;    // File that existed: the copy of its bytes, in the originals folder

    // What names the place, without regard to case: one live entry per place.
    std::wstring Place() const;
};

// The place of a registry value as JournalEntry::Place names it.
std::wstring ValuePlace(HKEY root, const std::wstring& key, const std::wstring& name);

// One journal per home directory and process; its calls may come from several threads.
class ChangeJournal {
public:
    static constexpr wchar_t kFileName[] = L"Journal.txt";
    static constexpr wchar_t kOriginalsFolder[] = L"Originals";

    // The journal of the home directory; nothing is made until the first record.
    explicit ChangeJournal(std::wstring homeDirectory);
    ChangeJournal(const ChangeJournal&) = delete;
    ChangeJournal& operator=(const ChangeJournal&) = delete;
    ~ChangeJournal();

    const std::wstring& Path() const { return path_; }
    const std::wstring& OriginalsFolder() const { return originals_; }

    // Each record is on the disk when it returns true; a place that has a live entry
    // already is not recorded again (true). False when the journal cannot be written: the
    // change it would describe must not be made then.
    bool RecordValue(HKEY root, const std::wstring& key, const std::wstring& name,
                     const RegistryValueState& before, const std::wstring& group);
    bool RecordKeyCreated(HKEY root, const std::wstring& key, const std::wstring& group);
    // bytes: the file's contents, nullopt for a file that is not there.
    bool RecordFile(const std::wstring& path, const std::optional<std::string>& bytes, DWORD attributes,
                    const std::wstring& group);
    bool RecordAttributes(const std::wstring& path, DWORD attributes, const std::wstring& group);
    bool RecordFolderCreated(const std::wstring& path, const std::wstring& group);

    // Whether the place has a live entry.
    bool HasEntry(const JournalEntry& place);
    // What the value held before the program first changed it, when the journal has it.
    std::optional<RegistryValueState> OriginalValue(HKEY root, const std::wstring& key,
                                                    const std::wstring& name);
    // The live entries, in the order they were recorded.
    std::vector<JournalEntry> Entries();
    // The entry's place is back as it was: its entry is closed (and its copy removed). When
    // no live entry is left the journal is emptied.
    bool MarkPutBack(const JournalEntry& entry);

    // The bytes of an entry's copy; nullopt when it cannot be read.
    std::optional<std::string> ReadCopy(const JournalEntry& entry) const;

    // One entry as a line of the file and back (the check included), for the tests.
    static std::string EntryLine(const JournalEntry& entry);
    static std::optional<JournalEntry> ParseEntryLine(std::string_view line);

private:
    // Opens the file on first use (made only with create); false when it cannot be opened.
    bool Open(bool create);
    // Reads what was appended since the last read (all of it when the file shrank); call
    // with the lock held.
    bool CatchUp();
    void Take(std::string_view line);
    // Appends the line (after a line end when the file's last line was cut short) and
    // flushes it; call with the lock held.
    bool Append(const std::string& line);
    // Runs step with the file locked and read up to its end; a look (create false) at a
    // journal that is not there runs it with no entries.
    template <typename Step> bool Locked(bool create, Step step);
    bool Record(const JournalEntry& entry);

    // One thread at a time: the window's records, a background reader's lookups.
    std::mutex threads_;
    std::wstring home_;
    std::wstring path_;
    std::wstring originals_;
    UniqueFile file_;
    std::uint64_t readUpTo_ = 0;
    bool endsWithLineEnd_ = true;
    std::string partial_;
    // Live entries by place, and the order they came in.
    std::map<std::wstring, JournalEntry> live_;
    std::vector<std::wstring> order_;
};

} // namespace lv
