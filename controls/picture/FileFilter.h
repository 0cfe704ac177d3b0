// The filter box's entries and matching file names against their patterns. Pure text
// handling.
#pragma once

#include <string>
#include <vector>

namespace lv {

struct FilterEntry {
    std::wstring description;
    std::vector<std::wstring> patterns; // "*.ico", "*.*", ...
};

// "Description|*.a;*.b|Other|*.c": pairs separated by "|". A description without its
// patterns is dropped; patterns are trimmed of blanks.
std::vector<FilterEntry> ParseFilter(const std::wstring& filter);

// Wildcard match ("*" any run, "?" one character), case-insensitive. "*.*" matches every
// name, dotted or not, as the system's file dialogs do.
bool MatchesPattern(const std::wstring& name, const std::wstring& pattern);
bool MatchesAny(const std::wstring& name, const std::vector<std::wstring>& patterns);

} // namespace lv
