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
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace lv {

class IniText {
public:
    explicit IniText(std::wstring text = {});

    std::optional<std::wstring> Value(const std::wstring& section, const std::wstring& key) const;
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
    std::wstring Text() const;

private:
    struct Line {
        std::wstring body; // without its line end
        std::wstring end;  // "\r\n", "\n", "\r" or empty (the last line)
    };
    struct Range {
        std::size_t header; // index of the section's header line
        std::size_t end;    // one past its last line
    };
    std::optional<Range> FindSection(const std::wstring& section) const;
    std::optional<std::size_t> FindKey(const Range& range, const std::wstring& key) const;
    std::wstring LineEnd() const;

    std::vector<Line> lines_;
};

} // namespace lv
