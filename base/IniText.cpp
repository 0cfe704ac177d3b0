#include "base/IniText.h"

#include <cwctype>

namespace lv {

namespace {

bool IsBlank(wchar_t c) {
    return c == L' ' || c == L'\t';
}

std::wstring_view Trim(std::wstring_view text) {
    std::size_t first = 0;
    std::size_t last = text.size();
    while (first < last && IsBlank(text[first]))
        ++first;
    while (last > first && IsBlank(text[last - 1]))
        --last;
    return text.substr(first, last - first);
}

// Upper case as towupper gives it, without its call for the ASCII letters every name is
// made of: a look-up compares names on every line of the file.
wchar_t Folded(wchar_t c) {
    if (c < 0x80)
        return c >= L'a' && c <= L'z' ? static_cast<wchar_t>(c - L'a' + L'A') : c;
    return static_cast<wchar_t>(std::towupper(c));
}

bool SameName(std::wstring_view a, std::wstring_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i] && Folded(a[i]) != Folded(b[i]))
            return false;
    return true;
}

// The section a header line names; nothing for any other line.
std::optional<std::wstring_view> SectionOf(std::wstring_view body) {
    std::wstring_view text = Trim(body);
    if (text.empty() || text[0] != L'[')
        return std::nullopt;
    std::size_t close = text.find(L']');
    return Trim(text.substr(1, close == std::wstring_view::npos ? std::wstring_view::npos : close - 1));
}

struct Entry {
    std::wstring_view key;
    std::wstring_view value;
};

std::optional<Entry> EntryOf(std::wstring_view body) {
    std::wstring_view text = Trim(body);
    if (text.empty() || text[0] == L';')
        return std::nullopt;
    std::size_t equals = text.find(L'=');
    if (equals == std::wstring_view::npos)
        return std::nullopt;
    Entry entry{Trim(text.substr(0, equals)), Trim(text.substr(equals + 1))};
    const std::wstring_view v = entry.value;
    if (v.size() >= 2 && (v.front() == L'"' || v.front() == L'\'') && v.back() == v.front())
        entry.value = v.substr(1, v.size() - 2);
    return entry;
}

bool EndsWithLineEnd(const std::wstring& text) {
    return !text.empty() && (text.back() == L'\r' || text.back() == L'\n');
}

} // namespace

IniText::IniText(std::wstring text) : text_(std::move(text)) {}

IniText::Line IniText::LineAt(std::size_t begin) const {
    Line line{begin, text_.find_first_of(L"\r\n", begin), 0};
    if (line.bodyEnd == std::wstring::npos) {
        line.bodyEnd = line.end = text_.size();
        return line;
    }
    line.end = line.bodyEnd + 1;
    if (text_[line.bodyEnd] == L'\r' && line.end < text_.size() && text_[line.end] == L'\n')
        ++line.end;
    return line;
}

std::wstring_view IniText::Body(const Line& line) const {
    return std::wstring_view(text_).substr(line.begin, line.bodyEnd - line.begin);
}

std::optional<IniText::Range> IniText::FindSection(const std::wstring& section) const {
    for (std::size_t at = 0; at < text_.size();) {
        const Line line = LineAt(at);
        at = line.end;
        std::optional<std::wstring_view> name = SectionOf(Body(line));
        if (!name || !SameName(*name, section))
            continue;
        Range range{line, text_.size()};
        for (std::size_t next = at; next < text_.size();) {
            const Line following = LineAt(next);
            if (SectionOf(Body(following))) {
                range.end = following.begin;
                break;
            }
            next = following.end;
        }
        return range;
    }
    return std::nullopt;
}

std::optional<IniText::Line> IniText::FindKey(const Range& range, const std::wstring& key) const {
    for (std::size_t at = range.header.end; at < range.end;) {
        const Line line = LineAt(at);
        at = line.end;
        std::optional<Entry> entry = EntryOf(Body(line));
        if (entry && SameName(entry->key, key))
            return line;
    }
    return std::nullopt;
}

std::optional<std::wstring> IniText::Value(const std::wstring& section, const std::wstring& key) const {
    std::optional<Range> range = FindSection(section);
    if (!range)
        return std::nullopt;
    std::optional<Line> line = FindKey(*range, key);
    if (!line)
        return std::nullopt;
    return std::wstring(EntryOf(Body(*line))->value);
}

std::vector<std::optional<std::wstring>> IniText::Values(const std::vector<IniKey>& keys) const {
    std::vector<std::optional<std::wstring>> values(keys.size());
    // The sections asked for, each once, and which of them each key belongs to.
    std::vector<std::wstring_view> sections;
    std::vector<std::size_t> sectionOfKey(keys.size());
    for (std::size_t k = 0; k < keys.size(); ++k) {
        std::size_t s = 0;
        while (s < sections.size() && !SameName(sections[s], keys[k].section))
            ++s;
        if (s == sections.size())
            sections.push_back(keys[k].section);
        sectionOfKey[k] = s;
    }
    // Only the first section of a name counts, and in it only the first entry of a key.
    // current: the section the lines belong to, or sections.size() for none asked for.
    const std::size_t none = sections.size();
    std::vector<bool> sectionSeen(sections.size(), false);
    std::size_t current = none;
    for (std::size_t at = 0; at < text_.size();) {
        const Line line = LineAt(at);
        at = line.end;
        const std::wstring_view body = Body(line);
        if (std::optional<std::wstring_view> name = SectionOf(body)) {
            current = none;
            for (std::size_t s = 0; s < sections.size(); ++s)
                if (SameName(*name, sections[s])) {
                    if (!sectionSeen[s])
                        current = s;
                    sectionSeen[s] = true;
                    break;
                }
            continue;
        }
        if (current == none)
            continue;
        std::optional<Entry> entry = EntryOf(body);
        if (!entry)
            continue;
        for (std::size_t k = 0; k < keys.size(); ++k)
            if (sectionOfKey[k] == current && !values[k] && SameName(entry->key, keys[k].key))
                values[k] = std::wstring(entry->value);
    }
    return values;
}

bool IniText::HasSection(const std::wstring& section) const {
    return FindSection(section).has_value();
}

std::vector<std::wstring> IniText::SectionNames() const {
    std::vector<std::wstring> names;
    for (std::size_t at = 0; at < text_.size();) {
        const Line line = LineAt(at);
        at = line.end;
        if (std::optional<std::wstring_view> name = SectionOf(Body(line)))
            names.emplace_back(*name);
    }
    return names;
}

std::vector<std::wstring> IniText::KeyNames(const std::wstring& section) const {
    std::vector<std::wstring> names;
    if (std::optional<Range> range = FindSection(section))
        for (std::size_t at = range->header.end; at < range->end;) {
            const Line line = LineAt(at);
            at = line.end;
            if (std::optional<Entry> entry = EntryOf(Body(line)))
                names.emplace_back(entry->key);
        }
    return names;
}

std::wstring IniText::LineEnd() const {
    for (std::size_t at = 0; at < text_.size();) {
        const Line line = LineAt(at);
        if (line.end > line.bodyEnd)
            return text_.substr(line.bodyEnd, line.end - line.bodyEnd);
        at = line.end;
    }
    return L"\r\n";
}

void IniText::Set(const std::wstring& section, const std::wstring& key, const std::wstring& value) {
    const std::wstring end = LineEnd();
    std::optional<Range> range = FindSection(section);
    if (!range) {
        if (!text_.empty() && !EndsWithLineEnd(text_))
            text_ += end;
        text_ += L"[" + section + L"]" + end + key + L"=" + value + end;
        return;
    }
    if (std::optional<Line> line = FindKey(*range, key)) {
        const std::wstring body = std::wstring(EntryOf(Body(*line))->key) + L"=" + value;
        text_.replace(line->begin, line->bodyEnd - line->begin, body);
        return;
    }
    // After the section's last entry, so a blank line or comment before the next section
    // stays where it is.
    Line after = range->header;
    for (std::size_t at = range->header.end; at < range->end;) {
        const Line line = LineAt(at);
        at = line.end;
        if (EntryOf(Body(line)))
            after = line;
    }
    std::wstring added = key + L"=" + value + end;
    if (after.end == after.bodyEnd) // the text's last line, without a line end of its own
        added = end + added;
    text_.insert(after.end, added);
}

bool IniText::RemoveKey(const std::wstring& section, const std::wstring& key) {
    std::optional<Range> range = FindSection(section);
    if (!range)
        return false;
    std::optional<Line> line = FindKey(*range, key);
    if (!line)
        return false;
    text_.erase(line->begin, line->end - line->begin);
    return true;
}

bool IniText::RemoveSection(const std::wstring& section) {
    std::optional<Range> range = FindSection(section);
    if (!range)
        return false;
    text_.erase(range->header.begin, range->end - range->header.begin);
    return true;
}

} // namespace lv
