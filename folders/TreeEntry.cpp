#include "folders/TreeEntry.h"

#include <algorithm>

namespace lv {

namespace {

// The date field holds any DWORD, whose largest value 4294967295 has ten digits; the masked
// attributes reach 65535 at most, five digits.
constexpr std::size_t kAttributeDigits = 6, kDateDigits = 11, kSizeDigits = 11;
// The text keeps what its fields can hold; the entry itself keeps the whole values.
constexpr DWORD kAttributeTextMask = 0xFFFF;
// Eleven nines, the most the size field can show. A larger number would widen the field, and the
// length test in ParseEntryText would then refuse the text.
constexpr unsigned long long kLargestSizeText = 99999999999ull;
// A character after "|": image, 6 + 11 + 11 digits, open flag, level.
constexpr std::size_t kFieldsLength = 1 + kAttributeDigits + kDateDigits + kSizeDigits + 1 + 1;

// Zero-padded decimal, appended without a string of its own (a listing writes thousands).
void AppendDigits(std::wstring& text, unsigned long long value, std::size_t width) {
    // Digits are collected last one first and then written backwards: 42 with width 6 is held as
    // "24", gets four zeros and ends as "000042". The buffer exceeds the twenty digits of the
    // largest 64-bit value. A value wider than width is written whole, not cut.
    wchar_t digits[24];
    std::size_t n = 0;
    do {
        digits[n++] = static_cast<wchar_t>(L'0' + value % 10);
        value /= 10;
    } while (value != 0 && n < std::size(digits));
    for (std::size_t i = n; i < width; ++i)
        text += L'0';
    while (n > 0)
        text += digits[--n];
}

// With counter 0 the file "c:\a\b.txt" becomes "c:\Ga\H000000000000000b.txt", and the folder
// "c:\a\" becomes "c:\Ga\". As G ranks before H, the subfolders of a folder sort before its files.
void AppendTreePathForm(std::wstring& stored, const std::wstring& path, bool isFile,
                        unsigned long long sortCounter) {
    const std::size_t last = path.find_last_of(L'\\');
    for (std::size_t i = 0; i < path.size(); ++i) {
        stored += path[i];
        if (path[i] != L'\\')
            continue;
        if (isFile && i == last) {
            stored += L'H';
            AppendDigits(stored, sortCounter, kSortKeyLength);
        } else if (i + 1 < path.size()) { // a folder's trailing backslash gets no letter
            stored += L'G';
        }
    }
}

// An empty text reads as 0. The callers pass at most fifteen digits, which cannot overflow the
// value.
std::optional<unsigned long long> ReadDigits(std::wstring_view text) {
    unsigned long long value = 0;
    for (wchar_t c : text) {
        if (c < L'0' || c > L'9')
            return std::nullopt;
        value = value * 10 + static_cast<unsigned>(c - L'0');
    }
    return value;
}

bool StoredInTreeForm(const TreeEntry& entry) {
    return entry.inTree && (entry.kind == kFolderEntry || entry.kind == kFileEntry);
}

} // namespace

std::wstring SortKeyOf(unsigned long long counter) {
    std::wstring key;
    AppendDigits(key, counter, kSortKeyLength);
    return key;
}

std::wstring TreePathForm(const std::wstring& path, bool isFile, unsigned long long sortCounter) {
    std::wstring stored;
    stored.reserve(path.size() + 16 + kSortKeyLength);
    AppendTreePathForm(stored, path, isFile, sortCounter);
    return stored;
}

std::wstring PathFromTreeForm(std::wstring_view stored) {
    std::wstring path;
    path.reserve(stored.size());
    for (std::size_t i = 0; i < stored.size(); ++i) {
        path += stored[i];
        if (stored[i] != L'\\' || i + 1 >= stored.size())
            continue;
        // Only the one letter after a backslash is taken out, so a folder named Games, stored as
        // "\GGames", keeps its own G. After an H the sort key goes too, cut to what is left when
        // the text is too short.
        if (stored[i + 1] == L'G')
            ++i;
        else if (stored[i + 1] == L'H')
            i += 1 + std::min(kSortKeyLength, stored.size() - i - 2);
    }
    return path;
}

wchar_t KindFromTreeForm(std::wstring_view stored) {
    // A folder's trailing backslash would hide the letter looked for: "c:\Ga\" is read as "c:\Ga"
    // and gives G. A drive root "c:\" has no inner backslash and gives 0.
    if (!stored.empty() && stored.back() == L'\\')
        stored.remove_suffix(1);
    const std::size_t last = stored.find_last_of(L'\\');
    if (last == std::wstring_view::npos || last + 1 >= stored.size())
        return 0;
    return stored[last + 1];
}

std::wstring SortText(const TreeEntry& entry) {
    const bool treeForm = StoredInTreeForm(entry);
    std::wstring text;
    // Room for the tree form's letters and the whole entry text, so neither reallocates.
    text.reserve(entry.path.size() + 2 * kSortKeyLength + kFieldsLength + 16);
    // Files and folders of the tree share the letter G here; otherwise the files would all sort
    // behind the folders, away from the folder that holds them.
    text += treeForm ? static_cast<wchar_t>(kFolderEntry) : entry.kind;
    AppendDigits(text, entry.sortCounter, kSortKeyLength);
    if (treeForm)
        AppendTreePathForm(text, entry.path, entry.kind == kFileEntry, entry.sortCounter);
    else
        text += entry.path;
    return text;
}

std::wstring EntryText(const TreeEntry& entry) {
    std::wstring text = SortText(entry);
    text += L'|';
    // Numbers above 9 run on through the character table, so image 12 is written as "<" and still
    // takes one character.
    text += static_cast<wchar_t>(L'0' + entry.image);
    AppendDigits(text, entry.attributes & kAttributeTextMask, kAttributeDigits);
    AppendDigits(text, entry.date, kDateDigits);
    AppendDigits(text, std::min(entry.size, kLargestSizeText), kSizeDigits);
    text += entry.open ? L'1' : L'0';
    text += static_cast<wchar_t>(L'0' + entry.level);
    return text;
}

std::optional<TreeEntry> ParseEntryText(std::wstring_view text, bool inTree) {
    // The last bar is the one sought, as the fields behind it are digits and single characters.
    const std::size_t bar = text.find_last_of(L'|');
    if (bar == std::wstring_view::npos || bar < 1 + kSortKeyLength || text.size() - bar - 1 != kFieldsLength)
        return std::nullopt;
    TreeEntry entry;
    entry.inTree = inTree;
    entry.kind = text[0];
    const auto counter = ReadDigits(text.substr(1, kSortKeyLength));
    if (!counter)
        return std::nullopt;
    entry.sortCounter = *counter;
    const std::wstring_view stored = text.substr(1 + kSortKeyLength, bar - 1 - kSortKeyLength);
    if (inTree && entry.kind == kFolderEntry) {
        // The leading letter is G for files of the tree as well, so the real kind comes from the
        // letter inside the path. This must be read before the letters are taken out.
        if (KindFromTreeForm(stored) == kFileEntry)
            entry.kind = kFileEntry;
        entry.path = PathFromTreeForm(stored);
    } else {
        entry.path = std::wstring(stored);
    }
    std::wstring_view fields = text.substr(bar + 1);
    // A character below "0" gives a negative number, which the test further down refuses.
    entry.image = fields[0] - L'0';
    const auto attributes = ReadDigits(fields.substr(1, kAttributeDigits));
    const auto date = ReadDigits(fields.substr(1 + kAttributeDigits, kDateDigits));
    const auto size = ReadDigits(fields.substr(1 + kAttributeDigits + kDateDigits, kSizeDigits));
    const wchar_t open = fields[kFieldsLength - 2];
    if (!attributes || !date || !size || (open != L'0' && open != L'1') || entry.image < 0)
        return std::nullopt;
    entry.attributes = static_cast<DWORD>(*attributes);
    entry.date = static_cast<DWORD>(*date);
    entry.size = *size;
    entry.open = open == L'1';
    entry.level = fields[kFieldsLength - 1] - L'0';
    if (entry.level < 0)
        return std::nullopt;
    return entry;
}

std::wstring OrderForm(const TreeEntry& entry) {
    std::wstring folded = SortText(entry);
    if (!folded.empty())
        LCMapStringW(LOCALE_INVARIANT, LCMAP_LOWERCASE, folded.data(), static_cast<int>(folded.size()),
                     folded.data(), static_cast<int>(folded.size()));
    std::replace(folded.begin(), folded.end(), L'\\', L'\x01');
    return folded;
}

std::wstring EntryName(const TreeEntry& entry) {
    if (entry.kind != kFolderEntry && entry.kind != kFileEntry)
        return entry.path;
    std::wstring_view path = entry.path;
    // "c:\a\" gives "a" and "c:\" gives "c:". A path that is a single backslash is left as it is.
    if (path.size() > 1 && path.back() == L'\\')
        path.remove_suffix(1);
    const std::size_t slash = path.find_last_of(L'\\');
    return std::wstring(slash == std::wstring_view::npos ? path : path.substr(slash + 1));
}

} // namespace lv
