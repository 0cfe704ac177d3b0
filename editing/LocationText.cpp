/*
 * Converts between "path,index" texts and their parts, and compares icon sources once macros and
 * environment variables are expanded. ResolvedIconPath is the shared step: the file test and the
 * found-location test both go through it, so differently spelled sources of one file count as
 * equal. Nothing here keeps state.
 */
#include "editing/LocationText.h"

#include "base/FileSystem.h"

#include <windows.h>

namespace lv {

namespace {

// Optional sign and at least one decimal digit, nothing else; false on overflow too.
bool ParseDecimal(const std::wstring& text, int& value) {
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == L'-' || text[i] == L'+'))
        negative = text[i++] == L'-';
    if (i == text.size())
        return false;
    long long result = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < L'0' || text[i] > L'9')
            return false;
        result = result * 10 + (text[i] - L'0');
        // Testing after each digit keeps the long long far from overflowing however long the text
        // is. 2147483648 itself passes here because "-2147483648" is a valid int; without the
        // minus sign it is rejected after the loop.
        if (result > 2147483648LL)
            return false;
    }
    if (negative)
        result = -result;
    if (result > 2147483647LL)
        return false;
    value = static_cast<int>(result);
    return true;
}

} // namespace

StoredLocation SplitStoredLocation(const std::wstring& text) {
    std::size_t comma = text.find(L',');
    if (comma == std::wstring::npos)
        return {text, 0};
    int index = 0;
    if (!ParseDecimal(text.substr(comma + 1), index))
        return {text, 0};
    return {text.substr(0, comma), index};
}

std::wstring JoinLocation(const std::wstring& path, int index) {
    return path + L"," + std::to_wstring(index);
}

std::wstring ResolvedIconPath(const std::wstring& iconFile, const IconPathContext& context) {
    std::wstring path = ExpandIconPath(iconFile, context);
    // The first call only measures, and its count includes the terminating null, hence the written
    // - 1 below. If either call fails, or the value outgrew the buffer in between, the path is
    // returned with its variables unexpanded.
    const DWORD size = ExpandEnvironmentStringsW(path.c_str(), nullptr, 0);
    if (size == 0)
        return path;
    std::wstring expanded(size, L'\0');
    const DWORD written = ExpandEnvironmentStringsW(path.c_str(), expanded.data(), size);
    if (written == 0 || written > size)
        return path;
    expanded.resize(written - 1);
    return expanded;
}

bool NamesExistingFile(const std::wstring& iconFile, const IconPathContext& context) {
    return !iconFile.empty() && IsFile(ResolvedIconPath(iconFile, context));
}

bool AtFoundLocation(const IconRec& entry, const IconPathContext& context) {
    if (!entry.FoundLocation)
        return false;
    // An entry without a found location never matches.
    const SplitLocation found = SplitIconLocation(*entry.FoundLocation, 0);
    return found.index == entry.IconIndex && AsciiLower(ResolvedIconPath(found.path, context)) ==
                                                 AsciiLower(ResolvedIconPath(entry.IconFile, context));
}

} // namespace lv
