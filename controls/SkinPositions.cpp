/*
 * Finds two special pictures by name in a skin's list.
 */
#include "controls/SkinPositions.h"

#include <cwctype>

namespace lv {

namespace {

bool SameNameIgnoringCase(const std::wstring& a, const wchar_t* b) {
    size_t i = 0;
    for (; i < a.size() && b[i] != L'\0'; ++i)
        if (std::towlower(a[i]) != std::towlower(b[i]))
            return false;
    // Both strings must end together; otherwise a name that merely begins with the other would
    // match.
    return i == a.size() && b[i] == L'\0';
}

} // namespace

void NoteSkinPositions(const std::vector<std::wstring>& names, int& background, int& mascot) {
    for (size_t i = 0; i < names.size(); ++i) {
        // The search runs on after a match, so with the name at 8 and 29 the result is 29.
        if (SameNameIgnoringCase(names[i], L"background.bmp"))
            background = static_cast<int>(i);
        if (SameNameIgnoringCase(names[i], L"mascot.bmp"))
            mascot = static_cast<int>(i);
    }
}

} // namespace lv
