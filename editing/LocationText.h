// The location texts the editing keeps for undo and writes at the commit.
#pragma once

#include "catalogue/IconLocation.h"
#include "catalogue/IconRec.h"

#include <string>

namespace lv {

struct StoredLocation {
    std::wstring path;
    int index = 0;
};

// Splits at the first comma: the rest read as a decimal integer is the index and the part
// before the comma the path. Without a comma the whole text is the path with index 0; when
// the rest is not a number the whole text stays the path, index 0.
StoredLocation SplitStoredLocation(const std::wstring& text);

// "path,index" with the index in decimal.
std::wstring JoinLocation(const std::wstring& path, int index);

// An entry's source path with its macros, quotes and environment variables resolved.
std::wstring ResolvedIconPath(const std::wstring& iconFile, const IconPathContext& context);

// Whether an entry's source path names an existing file once its macros, quotes and
// environment variables are resolved (a location is stored as found: "%SystemRoot%\...",
// "\"%ProgramFiles%\...\app.exe\"").
bool NamesExistingFile(const std::wstring& iconFile, const IconPathContext& context);

// Whether the entry is back at the location it was found with: same file once resolved
// (without regard to case) and same index. Such an entry is written back as it was read.
bool AtFoundLocation(const IconRec& entry, const IconPathContext& context);

} // namespace lv
