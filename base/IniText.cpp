/*
 * Splits INI text into lines that keep their own line ends, answers questions by parsing those
 * lines again on each call, and joins them back in Text. No index of sections or keys is kept:
 * lines_ is the only state, so an edit has nothing else to bring up to date. Lookups go through
 * FindSection, which gives a range of line indexes, and then FindKey within that range. Such
 * indexes hold only until Set, RemoveKey or RemoveSection inserts or erases a line.
 */
#include "base/IniText.h"

#include <cwctype>

namespace lv {

namespace {

bool IsBlank(wchar_t c) {
    return c == L' ' || c == L'\t';
}

std::wstring Trim(const std::wstring& text) {
    std::size_t first = 0;
    std::size_t last = text.size();
    while (first < last && IsBlank(text[first]))
        ++first;
    while (last > first && IsBlank(text[last - 1]))
        --last;
    return text.substr(first, last - first);
}

// Compares one character with one character after towupper, so names of different length never
// match.
bool SameName(const std::wstring& a, const std::wstring& b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::towupper(a[i]) != std::towupper(b[i]))
            return false;
    return true;
}

// The section a header line names; nothing for any other line.
std::optional<std::wstring> SectionOf(const std::wstring& body) {
    std::wstring text = Trim(body);
    if (text.empty() || text[0] != L'[')
        return std::nullopt;
    std::size_t close = text.find(L']');
    // A missing "]" takes the rest of the line, so "[ab" names "ab". Otherwise close - 1 is the
    // length between the brackets: "[]" has close 1 and length 0, a section with an empty name
    // that still ends the one before it.
    std::wstring name = text.substr(1, close == std::wstring::npos ? std::wstring::npos : close - 1);
    return Trim(name);
}

struct Entry {
    std::wstring key;
    std::wstring value;
};

std::optional<Entry> EntryOf(const std::wstring& body) {
    std::wstring text = Trim(body);
    if (text.empty() || text[0] == L';')
        return std::nullopt;
    std::size_t equals = text.find(L'=');
    if (equals == std::wstring::npos)
        return std::nullopt;
    Entry entry{Trim(text.substr(0, equals)), Trim(text.substr(equals + 1))};
    const std::wstring& v = entry.value;
    // At least two characters are needed, or a lone quote would pass as both the opening and the
    // closing one. One pair comes off after the trimming, so blanks inside the quotes stay in the
    // value.
    if (v.size() >= 2 && (v.front() == L'"' || v.front() == L'\'') && v.back() == v.front())
        entry.value = v.substr(1, v.size() - 2);
    return entry;
}

} // namespace

// The text "a\r\nb" becomes {"a", "\r\n"} and {"b", ""}. A final line end adds no empty line after
// it, so only the last line can have an empty end.
IniText::IniText(std::wstring text) {
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t stop = text.find_first_of(L"\r\n", start);
        if (stop == std::wstring::npos) {
            lines_.push_back({text.substr(start), L""});
            break;
        }
        std::size_t next = stop + 1;
        // Without this step "\r\n" would count as two ends with an empty line between them.
        if (text[stop] == L'\r' && next < text.size() && text[next] == L'\n')
            ++next;
        lines_.push_back({text.substr(start, stop - start), text.substr(stop, next - stop)});
        start = next;
    }
}

std::optional<IniText::Range> IniText::FindSection(const std::wstring& section) const {
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        std::optional<std::wstring> name = SectionOf(lines_[i].body);
        if (!name || !SameName(*name, section))
            continue;
        // Any header ends the section, also one that repeats its name, so entries under the repeat
        // are not found.
        std::size_t end = i + 1;
        while (end < lines_.size() && !SectionOf(lines_[end].body))
            ++end;
        return Range{i, end};
    }
    return std::nullopt;
}

std::optional<std::size_t> IniText::FindKey(const Range& range, const std::wstring& key) const {
    // Starts past the header, since a header such as "[a=b]" would itself parse as an entry.
    for (std::size_t i = range.header + 1; i < range.end; ++i) {
        std::optional<Entry> entry = EntryOf(lines_[i].body);
        if (entry && SameName(entry->key, key))
            return i;
    }
    return std::nullopt;
}

std::optional<std::wstring> IniText::Value(const std::wstring& section, const std::wstring& key) const {
    std::optional<Range> range = FindSection(section);
    if (!range)
        return std::nullopt;
    std::optional<std::size_t> line = FindKey(*range, key);
    if (!line)
        return std::nullopt;
    // FindKey returns only lines that EntryOf accepts, so the result needs no test here.
    return EntryOf(lines_[*line].body)->value;
}

bool IniText::HasSection(const std::wstring& section) const {
    return FindSection(section).has_value();
}

std::vector<std::wstring> IniText::SectionNames() const {
    std::vector<std::wstring> names;
    for (const Line& line : lines_)
        if (std::optional<std::wstring> name = SectionOf(line.body))
            names.push_back(*name);
    return names;
}

std::vector<std::wstring> IniText::KeyNames(const std::wstring& section) const {
    std::vector<std::wstring> names;
    if (std::optional<Range> range = FindSection(section))
        for (std::size_t i = range->header + 1; i < range->end; ++i)
            if (std::optional<Entry> entry = EntryOf(lines_[i].body))
                names.push_back(entry->key);
    return names;
}

std::wstring IniText::LineEnd() const {
    for (const Line& line : lines_)
        if (!line.end.empty())
            return line.end;
    // Reached only when no line has an end, as in an empty text or a single open line. With mixed
    // ends the first one found is used.
    return L"\r\n";
}

void IniText::Set(const std::wstring& section, const std::wstring& key, const std::wstring& value) {
    const std::wstring end = LineEnd();
    std::optional<Range> range = FindSection(section);
    if (!range) {
        // Without an end on the old last line, the new header would run on behind it in Text.
        if (!lines_.empty() && lines_.back().end.empty())
            lines_.back().end = end;
        lines_.push_back({L"[" + section + L"]", end});
        lines_.push_back({key + L"=" + value, end});
        return;
    }
    if (std::optional<std::size_t> line = FindKey(*range, key)) {
        // The key is taken from the old body before the assignment replaces it. Blanks around the
        // "=" and at the start are not kept: "  Color = red" set to blue becomes "Color=blue".
        lines_[*line].body = EntryOf(lines_[*line].body)->key + L"=" + value;
        return;
    }
    // After the section's last entry, so a blank line or comment before the next section
    // stays where it is.
    std::size_t after = range->header + 1;
    for (std::size_t i = range->header + 1; i < range->end; ++i)
        if (EntryOf(lines_[i].body))
            after = i + 1;
    // after starts one past the header, so after - 1 is a valid line, the header itself when the
    // section has no entries.
    if (lines_[after - 1].end.empty())
        lines_[after - 1].end = end;
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(after), Line{key + L"=" + value, end});
}

bool IniText::RemoveKey(const std::wstring& section, const std::wstring& key) {
    std::optional<Range> range = FindSection(section);
    if (!range)
        return false;
    std::optional<std::size_t> line = FindKey(*range, key);
    if (!line)
        return false;
    lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(*line));
    return true;
}

bool IniText::RemoveSection(const std::wstring& section) {
    std::optional<Range> range = FindSection(section);
    if (!range)
        return false;
    lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(range->header),
                 lines_.begin() + static_cast<std::ptrdiff_t>(range->end));
    return true;
}

std::wstring IniText::Text() const {
    std::wstring text;
    for (const Line& line : lines_) {
        text += line.body;
        text += line.end;
    }
    return text;
}

} // namespace lv
