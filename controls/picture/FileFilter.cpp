/*
 * Turns a filter string into entries of wildcard patterns and tests names against them.
 * ParseFilter cuts the text at "|" into pairs and the second half of a pair at ";", and MatchesAny
 * later runs a name through the resulting patterns until one fits. No state is kept between calls.
 */
#include "controls/picture/FileFilter.h"

#include <cwctype>

namespace lv {

namespace {

// Keeps empty parts, so "a;;b" gives three and an empty text gives one; ParseFilter relies on this
// to keep descriptions and patterns paired.
std::vector<std::wstring> Split(const std::wstring& text, wchar_t separator) {
    std::vector<std::wstring> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find(separator, start);
        parts.push_back(text.substr(start, end == std::wstring::npos ? std::wstring::npos : end - start));
        if (end == std::wstring::npos)
            return parts;
        start = end + 1;
    }
}

std::wstring Trim(const std::wstring& text) {
    const std::size_t first = text.find_first_not_of(L" \t");
    if (first == std::wstring::npos)
        return {};
    return text.substr(first, text.find_last_not_of(L" \t") - first + 1);
}

wchar_t Upper(wchar_t c) {
    return static_cast<wchar_t>(std::towupper(c));
}

// Iterative match with one backtrack point: linear in practice and never recursive, so
// a long name against many stars cannot exhaust the stack.
bool Match(const std::wstring& name, const std::wstring& pattern) {
    // starP is the last star seen and starN the name position where its run ends. On a mismatch
    // the star takes one more character and matching resumes after it: "a.bmp.ico" against "*.ico"
    // fails at "b", then succeeds once the star covers "a.bmp".
    std::size_t n = 0, p = 0, starP = std::wstring::npos, starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == L'?' || Upper(pattern[p]) == Upper(name[n]))) {
            ++n;
            ++p;
        } else if (p < pattern.size() && pattern[p] == L'*') {
            starP = p++;
            starN = n;
        } else if (starP != std::wstring::npos) {
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == L'*')
        ++p;
    return p == pattern.size();
}

} // namespace

std::vector<FilterEntry> ParseFilter(const std::wstring& filter) {
    std::vector<FilterEntry> entries;
    if (filter.empty())
        return entries;
    const std::vector<std::wstring> parts = Split(filter, L'|');
    // "A|*.a|B" splits into three parts; at i = 2 the test 3 < 3 fails, so "B" is dropped. An
    // entry whose patterns are all blank stays, and matches no name.
    for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
        FilterEntry entry;
        entry.description = parts[i];
        for (const std::wstring& pattern : Split(parts[i + 1], L';')) {
            std::wstring trimmed = Trim(pattern);
            if (!trimmed.empty())
                entry.patterns.push_back(std::move(trimmed));
        }
        entries.push_back(std::move(entry));
    }
    return entries;
}

bool MatchesPattern(const std::wstring& name, const std::wstring& pattern) {
    if (pattern == L"*.*" || pattern == L"*")
        return true;
    return Match(name, pattern);
}

bool MatchesAny(const std::wstring& name, const std::vector<std::wstring>& patterns) {
    for (const std::wstring& pattern : patterns)
        if (MatchesPattern(name, pattern))
            return true;
    return false;
}

} // namespace lv
