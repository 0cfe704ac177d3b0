/*
 * Converts between cache sizes and the items of their list, and reads whole numbers from text with
 * a default for what does not parse.
 */
#include "settings/DesktopControlsRules.h"

namespace lv {

// A failed read gives item 1, a size matching none of items 1 to 3 gives item 0.
int CacheSizeItem(std::optional<int> sizeRead) {
    if (!sizeRead)
        return 1;
    for (int item = 1; item < 4; ++item)
        if (*sizeRead == kCacheSizes[item])
            return item;
    return 0;
}

int CacheSizeOfItem(int item) {
    return item >= 0 && item < 4 ? kCacheSizes[item] : kCacheSizes[0];
}

int WholeNumberOr(const std::wstring& text, int def) {
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == L'-' || text[i] == L'+'))
        negative = text[i++] == L'-';
    if (i == text.size())
        return def;
    long long n = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < L'0' || text[i] > L'9')
            return def;
        n = n * 10 + (text[i] - L'0');
        // Tested after each digit, so n cannot overflow; "2147483648" gives def, with or without a
        // minus.
        if (n > 0x7fffffffLL)
            return def;
    }
    return static_cast<int>(negative ? -n : n);
}

} // namespace lv
