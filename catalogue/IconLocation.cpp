/*
 * Turns icon location text into a path and an index, and macro paths into full ones, by string
 * work alone. Splitting leaves macros and quotes in the path, so expansion is a separate step to
 * run on the path it returns. No state is shared between calls: the machine's folders arrive in an
 * IconPathContext.
 */
#include "catalogue/IconLocation.h"

#include <climits>
#include <cstdint>

namespace lv {

namespace {

int HexDigit(wchar_t c) {
    if (c >= L'0' && c <= L'9')
        return c - L'0';
    if (c >= L'a' && c <= L'f')
        return c - L'a' + 10;
    if (c >= L'A' && c <= L'F')
        return c - L'A' + 10;
    return -1;
}

} // namespace

// The digits are gathered as a 64-bit magnitude and the sign is applied last; value is assigned
// only after every check has passed.
bool ParseIconIndex(const std::wstring& text, int& value) {
    std::size_t i = 0;
    while (i < text.size() && text[i] == L' ')
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == L'+' || text[i] == L'-')) {
        negative = text[i] == L'-';
        ++i;
    }
    int base = 10;
    if (i < text.size() && text[i] == L'$') {
        base = 16;
        ++i;
    } else if (i + 1 < text.size() && text[i] == L'0' && (text[i + 1] == L'x' || text[i + 1] == L'X')) {
        base = 16;
        i += 2;
    }
    // No digits are left after the blanks, sign or prefix, as in "", "-" or "0x".
    if (i == text.size())
        return false;
    std::int64_t magnitude = 0;
    for (; i < text.size(); ++i) {
        int digit =
            base == 16 ? HexDigit(text[i]) : (text[i] >= L'0' && text[i] <= L'9' ? text[i] - L'0' : -1);
        if (digit < 0)
            return false;
        // Because the limit is checked after each digit, the magnitude stays far below the 64-bit
        // range however long the text is.
        magnitude = magnitude * base + digit;
        // Hexadecimal may name the full 32 bits (0xFFFFFFFF is -1); decimal must fit an int.
        if (magnitude > (base == 16 ? std::int64_t{UINT32_MAX} : std::int64_t{INT_MAX} + 1))
            return false;
    }
    std::int64_t signedValue = negative ? -magnitude : magnitude;
    // Unsigned hexadecimal above INT_MAX wraps as 32-bit two's complement: 0xFFFFFFFE is
    // 4294967294, less 4294967296 gives -2.
    if (base == 16 && !negative && signedValue > INT_MAX)
        signedValue -= std::int64_t{1} << 32;
    // Catches what the loop's limit lets through, such as decimal 2147483648 without a minus, or
    // -0xFFFFFFFF.
    if (signedValue < INT_MIN || signedValue > INT_MAX)
        return false;
    value = static_cast<int>(signedValue);
    return true;
}

SplitLocation SplitIconLocation(const std::wstring& text, int fallbackIndex) {
    SplitLocation result;
    std::size_t comma = text.find(L',');
    if (comma == std::wstring::npos) {
        result.path = text;
        result.index = fallbackIndex;
        return result;
    }
    result.path = text.substr(0, comma);
    if (result.path.empty()) {
        result.index = fallbackIndex;
        return result;
    }
    int index = 0;
    // "a.dll,-5" gives -5; "a.dll,3,4" leaves "3,4", which fails at the second comma and gives 0,
    // not the fallback.
    result.index = ParseIconIndex(text.substr(comma + 1), index) ? index : 0;
    return result;
}

std::wstring AsciiUpper(std::wstring text) {
    for (wchar_t& c : text)
        if (c >= L'a' && c <= L'z')
            c = static_cast<wchar_t>(c - L'a' + L'A');
    return text;
}

std::wstring AsciiLower(std::wstring text) {
    for (wchar_t& c : text)
        if (c >= L'A' && c <= L'Z')
            c = static_cast<wchar_t>(c - L'A' + L'a');
    return text;
}

std::wstring JoinFolderAndName(const std::wstring& folder, const std::wstring& name) {
    if (folder.empty())
        return name;
    if (folder.back() == L'\\')
        return folder + name;
    return folder + L'\\' + name;
}

const wchar_t* SystemFolderName(bool ntFamily) {
    return ntFamily ? L"System32" : L"System";
}

std::wstring SystemFolder(const IconPathContext& context) {
    return JoinFolderAndName(context.windowsDir, SystemFolderName(context.ntFamily));
}

std::wstring ExpandIconPath(const std::wstring& path, const IconPathContext& context) {
    std::wstring result = path;
    // The macros are expected at the start: the rule removes the first characters rather
    // than the macro wherever it stands, as Windows-written values always begin with it.
    if (AsciiUpper(result).find(L"%SYSTEMROOT%") != std::wstring::npos) {
        // The counts erased are the macro lengths: 12 here, then 11 and 9 below. On the NT family
        // with windowsDir "C:\Windows", "%SystemRoot%%SystemDir%a.dll" shrinks to "a.dll", then
        // grows to "System32\a.dll" and "C:\Windows\System32\a.dll".
        result.erase(0, 12);
        if (AsciiUpper(result).find(L"%SYSTEMDIR%") != std::wstring::npos) {
            result.erase(0, 11);
            result = JoinFolderAndName(SystemFolderName(context.ntFamily), result);
        }
        result = JoinFolderAndName(context.windowsDir, result);
    }
    if (AsciiUpper(result).find(L"%PROGRAM%") != std::wstring::npos) {
        result.erase(0, 9);
        result = JoinFolderAndName(context.programFilesDir, result);
    }
    std::erase(result, L'"');
    return result;
}

} // namespace lv
