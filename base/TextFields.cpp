/*
 * Escaping and unescaping read one shared table in opposite directions, so unescaping an escaped
 * field gives back the original text. A line has to be split before its fields are unescaped,
 * because unescaping brings tabs back. The two splitting functions return views into the caller's
 * text, which must outlive them; the others return strings of their own.
 */
#include "base/TextFields.h"

#include <windows.h>

#include <algorithm>
#include <climits>
#include <iterator>

namespace lv {

namespace {

// A character of a field and the letter that stands for it after "^".
struct Escape {
    wchar_t character;
    wchar_t letter;
};
// The caret needs its own entry: without it, a field holding "^t" as plain text would come back as
// a tab.
constexpr Escape kEscapes[] = {{L'^', L'^'}, {L'\t', L't'}, {L'\r', L'r'}, {L'\n', L'n'}};

} // namespace

std::wstring EscapeField(std::wstring_view text) {
    std::wstring out;
    out.reserve(text.size());
    for (wchar_t c : text) {
        auto escape = std::find_if(std::begin(kEscapes), std::end(kEscapes),
                                   [c](const Escape& e) { return e.character == c; });
        if (escape == std::end(kEscapes)) {
            out += c;
        } else {
            out += L'^';
            out += escape->letter;
        }
    }
    return out;
}

std::wstring UnescapeField(std::wstring_view text) {
    std::wstring out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A caret that ends the text has no letter to read, so it is kept.
        if (text[i] != L'^' || i + 1 == text.size()) {
            out += text[i];
            continue;
        }
        // Moving past the letter keeps it from opening another escape: "^^t" gives "^t", not a
        // caret and a tab.
        const wchar_t letter = text[++i];
        auto escape = std::find_if(std::begin(kEscapes), std::end(kEscapes),
                                   [letter](const Escape& e) { return e.letter == letter; });
        if (escape == std::end(kEscapes)) {
            out += L'^';
            out += letter;
        } else {
            out += escape->character;
        }
    }
    return out;
}

std::vector<std::wstring_view> SplitFields(std::wstring_view line) {
    std::vector<std::wstring_view> fields;
    std::size_t start = 0;
    for (;;) {
        const std::size_t tab = line.find(L'\t', start);
        if (tab == std::wstring_view::npos) {
            // Empty fields count: "a", two tabs and "b" give three fields, and an empty line gives
            // one.
            fields.push_back(line.substr(start));
            return fields;
        }
        fields.push_back(line.substr(start, tab - start));
        start = tab + 1;
    }
}

std::vector<std::string_view> TextLines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    // A final line feed adds no empty line: "a\n" is one line, "a\n\nb" three.
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        std::size_t stop = end;
        // Only one carriage return is dropped, and an empty line never looks back before its
        // start.
        if (stop > start && text[stop - 1] == '\r')
            --stop;
        lines.push_back(text.substr(start, stop - start));
        start = end + 1;
    }
    return lines;
}

std::wstring CaselessKey(std::wstring_view name) {
    if (name.empty() || name.size() > INT_MAX)
        return std::wstring(name);
    std::wstring upper(name.size(), L'\0');
    // LOCALE_INVARIANT with LCMapStringW: the same upper-casing on every system the program
    // loads on (the named-locale form is missing before Vista).
    const int n = LCMapStringW(LOCALE_INVARIANT, LCMAP_UPPERCASE, name.data(), static_cast<int>(name.size()),
                               upper.data(), static_cast<int>(upper.size()));
    // If the mapping fails, the key is the name with its case unchanged.
    return n == static_cast<int>(name.size()) ? upper : std::wstring(name);
}

} // namespace lv
