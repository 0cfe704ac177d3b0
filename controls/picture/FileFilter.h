// The filter box's entries, matching file names against their patterns, and how the
// preview treats a file by its extension. Pure text handling.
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

// The extension of a file name in upper case with its dot (".ICO"); empty when none.
std::wstring UpperExtension(const std::wstring& path);

enum class PreviewKind {
    AnimatedCursor, // ".ANI": one tile per frame
    IconFile,       // ".ICO", ".CUR": one tile per image
    IconSource,     // programs and libraries: one tile per icon (or per image, actual size)
    Picture,        // anything else: shown as one picture
};

PreviewKind PreviewKindOf(const std::wstring& upperExtension);

// Among the icon sources: read directly as an icon library (".ICL", ".NIL", ".CUL")
// rather than through the program and library resource reader.
bool IsIconLibraryExtension(const std::wstring& upperExtension);

} // namespace lv
