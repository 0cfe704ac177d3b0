/*
 * Keeps a text record of how each place (a registry value or key, a file, its attributes, a
 * folder) was before its first change, so that it can be put back. Each entry line carries a check
 * of its own bytes; Take replays the lines into live_, the open entries by place, and order_,
 * their sequence. Recording, looking up and closing go through Locked, which takes a mutex and a
 * file lock, lets CatchUp read what other instances appended, then runs the step. A put-back
 * appends a closing line, and closing the last entry empties the file.
 */
#include "base/ChangeJournal.h"

#include "base/FileSystem.h"
#include "base/PathText.h"
#include "base/TextFields.h"
#include "base/Utf8.h"

#include <algorithm>
#include <cwchar>

namespace lv {

namespace {

// Append writes this line when the journal is empty. It has no check field, so Take must recognise
// it by its whole text.
constexpr std::string_view kFormatLine = "Lumivista journal of changes 1";
// A journal is small: one line per place changed. Anything past this is not one.
constexpr std::uint64_t kMaxJournalSize = 256u << 20;
constexpr std::size_t kMaxCopySize = 256u << 20;

// These letters open both the lines and the place strings. A closing line stores a place string,
// so a changed letter would leave older closing lines matching no entry.
constexpr wchar_t kValueMark = L'V';
constexpr wchar_t kKeyMark = L'K';
constexpr wchar_t kFileMark = L'F';
constexpr wchar_t kAttributesMark = L'A';
constexpr wchar_t kFolderMark = L'D';
constexpr wchar_t kPutBackMark = L'P';

// The product is meant to wrap at 32 bits, and the order of the bytes counts. With other constants
// every entry line already on disk would fail its check and be passed over.
std::uint32_t LineCheck(std::string_view bytes) {
    std::uint32_t hash = 2166136261u;
    for (unsigned char c : bytes) {
        hash ^= c;
        hash *= 16777619u;
    }
    return hash;
}

std::wstring Hex(const BYTE* data, std::size_t size) {
    static constexpr wchar_t kDigits[] = L"0123456789abcdef";
    std::wstring text;
    text.reserve(size * 2);
    for (std::size_t i = 0; i < size; ++i) {
        text += kDigits[data[i] >> 4];
        text += kDigits[data[i] & 15];
    }
    return text;
}

// Takes lower-case digits only, as Hex writes them. Empty text gives an empty vector, not a
// failure: a value can exist and hold no data.
std::optional<std::vector<BYTE>> FromHex(std::wstring_view text) {
    if (text.size() % 2)
        return std::nullopt;
    auto digit = [](wchar_t c) -> int {
        if (c >= L'0' && c <= L'9')
            return c - L'0';
        if (c >= L'a' && c <= L'f')
            return c - L'a' + 10;
        return -1;
    };
    std::vector<BYTE> bytes(text.size() / 2);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const int high = digit(text[2 * i]);
        const int low = digit(text[2 * i + 1]);
        if (high < 0 || low < 0)
            return std::nullopt;
        bytes[i] = static_cast<BYTE>(high * 16 + low);
    }
    return bytes;
}

std::wstring HexNumber(DWORD n) {
    wchar_t text[16];
    std::swprintf(text, 16, L"%lx", static_cast<unsigned long>(n));
    return text;
}

// Eight digits are the most a DWORD holds, so the length test also rules out overflow. "1f" gives
// 1 * 16 + 15 = 31.
std::optional<DWORD> ParseHexNumber(std::wstring_view text) {
    if (text.empty() || text.size() > 8)
        return std::nullopt;
    DWORD n = 0;
    for (wchar_t c : text) {
        int d = c >= L'0' && c <= L'9' ? c - L'0' : c >= L'a' && c <= L'f' ? c - L'a' + 10 : -1;
        if (d < 0)
            return std::nullopt;
        n = n * 16 + static_cast<DWORD>(d);
    }
    return n;
}

// A REG_DWORD of 1 becomes "4:01000000": the type in hex, then the bytes in memory order. "-"
// stands for a value that did not exist, which differs from "1:", an existing REG_SZ without data.
std::wstring ValueState(const RegistryValueState& state) {
    if (!state.exists)
        return L"-";
    return HexNumber(state.type) + L":" + Hex(state.data.data(), state.data.size());
}

std::optional<RegistryValueState> ParseValueState(std::wstring_view text) {
    if (text == L"-")
        return RegistryValueState{};
    const std::size_t colon = text.find(L':');
    if (colon == std::wstring_view::npos)
        return std::nullopt;
    std::optional<DWORD> type = ParseHexNumber(text.substr(0, colon));
    std::optional<std::vector<BYTE>> data = FromHex(text.substr(colon + 1));
    if (!type || !data)
        return std::nullopt;
    return RegistryValueState{true, *type, std::move(*data)};
}

std::wstring RootField(HKEY root) {
    const wchar_t* name = RootKeyName(root);
    return name ? name : L"";
}

// The line of the fields, with the check of its bytes appended, and its line end.
std::string CheckedLine(const std::vector<std::wstring>& fields) {
    // The mark goes in as it is, the other fields escaped, because a raw tab in a key or path
    // would shift the fields after it. CheckedFields undoes exactly this.
    std::wstring text;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i)
            text += L'\t';
        text += i == 0 ? fields[i] : EscapeField(fields[i]);
    }
    // The check covers the UTF-8 bytes as they go to the disk, so a reader can test a line before
    // decoding it.
    std::string bytes = ToUtf8(text);
    char check[16];
    std::snprintf(check, sizeof check, "\t%08x", static_cast<unsigned>(LineCheck(bytes)));
    return bytes + check + "\r\n";
}

std::wstring PlaceOfPath(wchar_t mark, const std::wstring& path) {
    return std::wstring(1, mark) + CaselessKey(path);
}

// The line feed keeps key and name apart. A value name may hold a backslash, so with one as the
// separator, value "B\C" of key "A" and value "C" of key "A\B" would share a place.
std::wstring PlaceOfValue(HKEY root, const std::wstring& key, const std::wstring& name) {
    return std::wstring(1, kValueMark) + RootField(root) + L"\\" + CaselessKey(key) + L"\n" +
           CaselessKey(name);
}

std::wstring PlaceOfKey(HKEY root, const std::wstring& key) {
    return std::wstring(1, kKeyMark) + RootField(root) + L"\\" + CaselessKey(key);
}

// A line that fails its check, or names nothing this program writes, is passed over.
std::optional<std::vector<std::wstring>> CheckedFields(std::string_view line) {
    // The check follows the last tab and has eight digits, so tab and check together must be 9
    // characters. A line cut short nearly always fails here or at the comparison below.
    const std::size_t tab = line.rfind('\t');
    if (tab == std::string_view::npos || line.size() - tab != 9)
        return std::nullopt;
    char check[16];
    std::snprintf(check, sizeof check, "%08x", static_cast<unsigned>(LineCheck(line.substr(0, tab))));
    if (line.substr(tab + 1) != check)
        return std::nullopt;
    std::wstring text = FromCodePage(line.substr(0, tab), CP_UTF8);
    std::vector<std::wstring> fields;
    for (std::wstring_view field : SplitFields(text))
        fields.push_back(fields.empty() ? std::wstring(field) : UnescapeField(field));
    return fields;
}

} // namespace

std::wstring ValuePlace(HKEY root, const std::wstring& key, const std::wstring& name) {
    return PlaceOfValue(root, key, name);
}

// The place is an entry's identity: kind and location, without group or before-state. Two entries
// that differ only in those count as the same, and so do spellings that differ only in case.
std::wstring JournalEntry::Place() const {
    switch (kind) {
    case JournalEntryKind::Value:
        return PlaceOfValue(root, key, name);
    case JournalEntryKind::Key:
        return PlaceOfKey(root, key);
    case JournalEntryKind::File:
        return PlaceOfPath(kFileMark, path);
    case JournalEntryKind::Attributes:
        return PlaceOfPath(kAttributesMark, path);
    case JournalEntryKind::Folder:
        return PlaceOfPath(kFolderMark, path);
    }
    return {};
}

// The number and order of the fields here must match what ParseEntryLine expects for the same
// mark, or the line is written but never read back.
std::string ChangeJournal::EntryLine(const JournalEntry& entry) {
    switch (entry.kind) {
    case JournalEntryKind::Value:
        return CheckedLine(
            {L"V", entry.group, RootField(entry.root), entry.key, entry.name, ValueState(entry.before)});
    case JournalEntryKind::Key:
        return CheckedLine({L"K", entry.group, RootField(entry.root), entry.key});
    case JournalEntryKind::File:
        return CheckedLine({L"F", entry.group, entry.path,
                            entry.existed ? HexNumber(entry.attributes) + L":" + entry.copy : L"-"});
    case JournalEntryKind::Attributes:
        return CheckedLine({L"A", entry.group, entry.path, HexNumber(entry.attributes)});
    case JournalEntryKind::Folder:
        return CheckedLine({L"D", entry.group, entry.path});
    }
    return {};
}

std::optional<JournalEntry> ChangeJournal::ParseEntryLine(std::string_view line) {
    std::optional<std::vector<std::wstring>> fields = CheckedFields(line);
    if (!fields || (*fields)[0].size() != 1)
        return std::nullopt;
    const std::vector<std::wstring>& f = *fields;
    JournalEntry entry;
    switch (f[0][0]) {
    case kValueMark: {
        // The mark counts as a field: mark, group, root, key, name and before-state make 6.
        if (f.size() != 6)
            return std::nullopt;
        std::optional<RegistryValueState> before = ParseValueState(f[5]);
        entry.root = RootKeyOfName(f[2]);
        if (!before || !entry.root)
            return std::nullopt;
        entry.kind = JournalEntryKind::Value;
        entry.key = f[3];
        entry.name = f[4];
        entry.before = std::move(*before);
        break;
    }
    case kKeyMark:
        if (f.size() != 4 || !(entry.root = RootKeyOfName(f[2])))
            return std::nullopt;
        entry.kind = JournalEntryKind::Key;
        entry.key = f[3];
        break;
    case kFileMark: {
        if (f.size() != 4)
            return std::nullopt;
        entry.kind = JournalEntryKind::File;
        entry.path = f[2];
        // "20:x.bin" gives attributes 0x20 and the copy x.bin. A "-" means that there was no file,
        // so there are neither attributes nor a copy to read.
        if (f[3] != L"-") {
            const std::size_t colon = f[3].find(L':');
            std::optional<DWORD> attributes = colon == std::wstring::npos
                                                  ? std::nullopt
                                                  : ParseHexNumber(std::wstring_view(f[3]).substr(0, colon));
            if (!attributes)
                return std::nullopt;
            entry.existed = true;
            entry.attributes = *attributes;
            entry.copy = f[3].substr(colon + 1);
            // A copy is a file of the originals folder, never a path elsewhere.
            if (entry.copy.empty() || entry.copy.find_first_of(L"\\/:") != std::wstring::npos)
                return std::nullopt;
        }
        break;
    }
    case kAttributesMark: {
        std::optional<DWORD> attributes = f.size() == 4 ? ParseHexNumber(f[3]) : std::nullopt;
        if (!attributes)
            return std::nullopt;
        entry.kind = JournalEntryKind::Attributes;
        entry.path = f[2];
        entry.attributes = *attributes;
        break;
    }
    case kFolderMark:
        if (f.size() != 3)
            return std::nullopt;
        entry.kind = JournalEntryKind::Folder;
        entry.path = f[2];
        break;
    default:
        return std::nullopt;
    }
    entry.group = f[1];
    return entry;
}

// Only the paths are built here; the file is opened at first use. Both are made from home_, so
// that member has to be declared before them.
ChangeJournal::ChangeJournal(std::wstring homeDirectory)
    : home_(std::move(homeDirectory)), path_(JoinPath(home_, kFileName)),
      originals_(JoinPath(home_, kOriginalsFolder)) {}

ChangeJournal::~ChangeJournal() = default;

// Once open, the handle is kept and create no longer matters. On failure the caller reads
// GetLastError, so no other call may come after CreateFileW here.
bool ChangeJournal::Open(bool create) {
    if (file_)
        return true;
    // Shared for reading and writing: another instance of the program appends to it too.
    file_.reset(CreateFileW(path_.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                            nullptr, create ? OPEN_ALWAYS : OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    return static_cast<bool>(file_);
}

// The mutex orders the threads of this process, the file lock the processes. The mutex is not
// recursive: a step that called Record, HasEntry or Entries would lock it a second time.
template <typename Step> bool ChangeJournal::Locked(bool create, Step step) {
    std::lock_guard<std::mutex> thread(threads_);
    if (!Open(create)) {
        // Nothing was ever recorded here: a look finds nothing, and makes no file.
        if (!create && GetLastError() == ERROR_FILE_NOT_FOUND) {
            // With no entries left, a MarkPutBack step ends before Append, which would need the
            // open file.
            live_.clear();
            order_.clear();
            return step();
        }
        return false;
    }
    // A lock of one byte far past the end stands for the whole file: the records of two
    // instances never interleave, and each sees what the other appended first.
    OVERLAPPED at{};
    at.OffsetHigh = 0x40000000;
    // Without LOCKFILE_FAIL_IMMEDIATELY this waits until the other holder lets go.
    if (!LockFileEx(file_.get(), LOCKFILE_EXCLUSIVE_LOCK, 0, 1, 0, &at))
        return false;
    // A step runs only on an up-to-date list. Otherwise it could record a place that another
    // instance has already recorded, with a before-state that is no longer the original.
    bool done = CatchUp() && step();
    UnlockFileEx(file_.get(), 0, 1, 0, &at);
    return done;
}

// Reads only the bytes past readUpTo_ and replays them. It needs the file lock, or it could meet a
// line that another instance is still writing.
bool ChangeJournal::CatchUp() {
    std::optional<std::uint64_t> size = SizeOfOpenFile(file_.get());
    if (!size || *size > kMaxJournalSize)
        return false;
    if (*size < readUpTo_) {
        // Emptied by another instance once everything was put back: read it anew.
        live_.clear();
        order_.clear();
        readUpTo_ = 0;
        partial_.clear();
    }
    if (*size == readUpTo_)
        return true;
    LARGE_INTEGER from{};
    from.QuadPart = static_cast<LONGLONG>(readUpTo_);
    if (!SetFilePointerEx(file_.get(), from, nullptr, FILE_BEGIN))
        return false;
    std::string bytes(static_cast<std::size_t>(*size - readUpTo_), '\0');
    if (!ReadExactly(file_.get(), bytes.data(), bytes.size()))
        return false;
    readUpTo_ = *size;
    // A piece left from the last read is joined to the new bytes. From "abc\nde" the line "abc" is
    // taken and "de" waits in partial_, with endsWithLineEnd_ false so that Append ends it first.
    std::string text = partial_ + bytes;
    const std::size_t lastEnd = text.rfind('\n');
    partial_ = lastEnd == std::string::npos ? text : text.substr(lastEnd + 1);
    endsWithLineEnd_ = partial_.empty();
    if (lastEnd != std::string::npos)
        for (std::string_view line : TextLines(std::string_view(text).substr(0, lastEnd + 1)))
            Take(line);
    return true;
}

void ChangeJournal::Take(std::string_view line) {
    if (line == kFormatLine)
        return;
    if (!line.empty() && line[0] == 'P') {
        std::optional<std::vector<std::wstring>> fields = CheckedFields(line);
        // Only a place that is still open is closed; a second closing line for it changes nothing.
        // A later entry line for the same place opens it again.
        if (fields && fields->size() == 2 && live_.erase((*fields)[1]))
            order_.erase(std::remove(order_.begin(), order_.end(), (*fields)[1]), order_.end());
        return;
    }
    std::optional<JournalEntry> entry = ParseEntryLine(line);
    if (!entry)
        return;
    std::wstring place = entry->Place();
    // try_emplace keeps the first entry of a place. That one holds the state before the first
    // change, and a later duplicate must not replace it.
    if (live_.try_emplace(place, std::move(*entry)).second)
        order_.push_back(std::move(place));
}

// Runs only under Locked and after CatchUp, since readUpTo_ has to equal the file's size. On
// failure the counters stay as they were, so the next CatchUp reads whatever did reach the file.
bool ChangeJournal::Append(const std::string& line) {
    LARGE_INTEGER end{};
    if (!SetFilePointerEx(file_.get(), end, nullptr, FILE_END))
        return false;
    std::string bytes;
    if (readUpTo_ == 0) {
        bytes.assign(kFormatLine);
        bytes += "\r\n";
    } else if (!endsWithLineEnd_) {
        // The last line was cut short (a program ended while writing it): end it, so that
        // it stays one damaged line and this one is whole.
        bytes = "\r\n";
    }
    bytes += line;
    // Flushed before success is reported, so a caller that changes the place afterwards has its
    // before-state on the disk already.
    if (!WriteAllBytes(file_.get(), bytes) || !FlushFileBuffers(file_.get()))
        return false;
    // Counts the line as read, so that CatchUp does not take it a second time; the callers update
    // live_ and order_ themselves.
    readUpTo_ += bytes.size();
    endsWithLineEnd_ = true;
    partial_.clear();
    return true;
}

// True means that the place has an entry, new or old; an existing one is left untouched. The line
// is written before the memory changes, so a failed write leaves no entry that exists in memory
// alone.
bool ChangeJournal::Record(const JournalEntry& entry) {
    return Locked(true, [&] {
        std::wstring place = entry.Place();
        if (live_.count(place))
            return true;
        if (!Append(EntryLine(entry)))
            return false;
        live_.emplace(place, entry);
        order_.push_back(std::move(place));
        return true;
    });
}

bool ChangeJournal::RecordValue(HKEY root, const std::wstring& key, const std::wstring& name,
                                const RegistryValueState& before, const std::wstring& group) {
    JournalEntry entry;
    entry.kind = JournalEntryKind::Value;
    entry.group = group;
    entry.root = root;
    entry.key = key;
    entry.name = name;
    entry.before = before;
    return Record(entry);
}

bool ChangeJournal::RecordKeyCreated(HKEY root, const std::wstring& key, const std::wstring& group) {
    JournalEntry entry;
    entry.kind = JournalEntryKind::Key;
    entry.group = group;
    entry.root = root;
    entry.key = key;
    return Record(entry);
}

// Without bytes the file is recorded as not existing before. An empty string is different: the
// file was there, and an empty copy is kept for it.
bool ChangeJournal::RecordFile(const std::wstring& path, const std::optional<std::string>& bytes,
                               DWORD attributes, const std::wstring& group) {
    JournalEntry entry;
    entry.kind = JournalEntryKind::File;
    entry.group = group;
    entry.path = path;
    // The journal first: it is in the home directory, which is never made here.
    {
        // The guard ends with this block because HasEntry below takes the same mutex.
        std::lock_guard<std::mutex> thread(threads_);
        if (!Open(true))
            return false;
    }
    // Asked before the copy is made: Record would keep the old entry anyway, and the new copy
    // would be left behind with no line naming it.
    if (HasEntry(entry))
        return true;
    if (bytes) {
        // The copy is whole on the disk before the line that names it.
        CreateFolderPath(originals_);
        NumberedFile copy = NewNumberedFile(originals_, L"bin");
        if (copy.created && FolderOfPath(copy.path) != WithoutTrailingBackslash(originals_)) {
            // Made in the drive's root, where a copy is never looked for.
            DeleteFileW(copy.path.c_str());
            return false;
        }
        if (!copy.created)
            return false;
        bool written = false;
        {
            // The inner block closes the handle before the clean-up below. The file is opened
            // without sharing, so DeleteFileW would fail while it is open.
            UniqueFile file(CreateFileW(copy.path.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                        FILE_ATTRIBUTE_NORMAL, nullptr));
            written = file && WriteAllBytes(file.get(), *bytes) && FlushFileBuffers(file.get());
        }
        if (!written) {
            DeleteFileW(copy.path.c_str());
            return false;
        }
        entry.existed = true;
        entry.attributes = attributes;
        // Only the bare name is stored. ReadCopy joins it to originals_, and ParseEntryLine
        // refuses a name with a backslash, slash or colon.
        entry.copy = FileNameOfPath(copy.path);
    }
    return Record(entry);
}

bool ChangeJournal::RecordAttributes(const std::wstring& path, DWORD attributes, const std::wstring& group) {
    JournalEntry entry;
    entry.kind = JournalEntryKind::Attributes;
    entry.group = group;
    entry.path = path;
    entry.attributes = attributes;
    return Record(entry);
}

bool ChangeJournal::RecordFolderCreated(const std::wstring& path, const std::wstring& group) {
    JournalEntry entry;
    entry.kind = JournalEntryKind::Folder;
    entry.group = group;
    entry.path = path;
    return Record(entry);
}

// A journal that cannot be opened, locked or read also gives false, so false does not prove that
// the place was never recorded.
bool ChangeJournal::HasEntry(const JournalEntry& place) {
    bool found = false;
    Locked(false, [&] {
        found = live_.count(place.Place()) != 0;
        return true;
    });
    return found;
}

// An empty result means that there is no entry, or that the journal could not be read. A value
// recorded as absent comes back as a state whose exists is false.
std::optional<RegistryValueState> ChangeJournal::OriginalValue(HKEY root, const std::wstring& key,
                                                               const std::wstring& name) {
    std::optional<RegistryValueState> original;
    Locked(false, [&] {
        auto found = live_.find(PlaceOfValue(root, key, name));
        if (found != live_.end())
            original = found->second.before;
        return true;
    });
    return original;
}

std::vector<JournalEntry> ChangeJournal::Entries() {
    std::vector<JournalEntry> entries;
    Locked(false, [&] {
        // Oldest first, by the time of recording. The entries are copies, so a caller may close
        // them one after another while going through the list.
        for (const std::wstring& place : order_)
            entries.push_back(live_.at(place));
        return true;
    });
    return entries;
}

bool ChangeJournal::MarkPutBack(const JournalEntry& entry) {
    return Locked(false, [&] {
        const std::wstring place = entry.Place();
        auto found = live_.find(place);
        if (found == live_.end())
            return true;
        // Taken before the erase, which destroys the entry it comes from.
        const std::wstring copy = found->second.copy;
        // The closing line comes before the copy is deleted. The other way round, a failed write
        // would leave an open entry whose copy is gone.
        if (!Append(CheckedLine({L"P", place})))
            return false;
        live_.erase(found);
        order_.erase(std::remove(order_.begin(), order_.end(), place), order_.end());
        if (!copy.empty())
            DeleteFileW(JoinPath(originals_, copy).c_str());
        if (live_.empty()) {
            // Nothing left to put back: the journal starts again empty. Cut at the start,
            // which is one step: killed before it, the closing lines still say the same.
            LARGE_INTEGER start{};
            if (SetFilePointerEx(file_.get(), start, nullptr, FILE_BEGIN) && SetEndOfFile(file_.get())) {
                FlushFileBuffers(file_.get());
                // The next Append then sees an empty journal and writes the format line first.
                // RemoveDirectoryW removes only an empty folder, so a file still in there keeps
                // it.
                readUpTo_ = 0;
                RemoveDirectoryW(originals_.c_str());
            }
        }
        return true;
    });
}

// Takes no lock, as it uses only the entry and originals_. The result is also empty when the entry
// has no copy, as for a file that did not exist.
std::optional<std::string> ChangeJournal::ReadCopy(const JournalEntry& entry) const {
    if (entry.copy.empty())
        return std::nullopt;
    return ReadWholeFile(JoinPath(originals_, entry.copy), kMaxCopySize);
}

} // namespace lv
