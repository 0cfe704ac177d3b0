#include "editing/LocationText.h"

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

} // namespace lv
