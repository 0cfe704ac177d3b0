// The text of an INI-format file, edited the way the system's profile functions edit it
// on Windows, line by line in place: a change touches the one line it is about (or adds
// one), and every other line keeps its bytes — comments, blank lines, spacing and line
// ends included. Pure text rules, no file access.
//
// The rules: a line whose first non-blank character is "[" starts a section, named by
// what stands up to "]" with the blanks around it trimmed; in a section, a line with "="
// is an entry whose key is the text before the first "=" and whose value is the text
// after it, both with blanks trimmed, and a value in matching quotes loses them; a line
// beginning with ";" is a comment. Names match without regard to case; where a section or
// a key stands twice the first one counts.
//
// The text is kept as one string and its lines are found where they stand, never copied
// one by one: a file of millions of short lines costs what its text costs. Every look-up
// and change is one pass over the text.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lv {

// A key of a section, as Values takes them.
struct IniKey {
    std::wstring section;
    std::wstring key;
};

class IniText {
public:
    explicit IniText(std::wstring text = {});

    std::optional<std::wstring> Value(const std::wstring& section, const std::wstring& key) const;
    // The values of many keys, each as Value gives it, in one pass over the text (Value for
    // each would pass over it once per key).
    std::vector<std::optional<std::wstring>> Values(const std::vector<IniKey>& keys) const;
    bool HasSection(const std::wstring& section) const;
    std::vector<std::wstring> SectionNames() const;
    std::vector<std::wstring> KeyNames(const std::wstring& section) const;

    // Replaces the key's line where it stands (keeping the key's own spelling), or adds
    // "key=value" after the section's last entry, or adds the section at the end.
    void Set(const std::wstring& section, const std::wstring& key, const std::wstring& value);
    // Each returns whether anything was removed.
    bool RemoveKey(const std::wstring& section, const std::wstring& key);
    // The header and every line up to the next section.
    bool RemoveSection(const std::wstring& section);

    // The whole text, as it was with the changes made.
    const std::wstring& Text() const { return text_; }

private:
    // Where a line stands in the text: [begin, bodyEnd) its body, [bodyEnd, end) its line end.
    struct Line {
        std::size_t begin = 0;
        std::size_t bodyEnd = 0;
        std::size_t end = 0;
    };
    // A section: its header line, and the lines after it up to the next header.
    struct Range {
        Line header;
        std::size_t end = 0; // where the next header (or the text) begins
    };
    Line LineAt(std::size_t begin) const;
    std::wstring_view Body(const Line& line) const;
    std::optional<Range> FindSection(const std::wstring& section) const;
    std::optional<Line> FindKey(const Range& range, const std::wstring& key) const;
    std::wstring LineEnd() const;

    std::wstring text_;
};

} // namespace lv
