/*
 * Pairs saved positions with the labels now on the desktop, and converts positions to and from
 * text. Nothing here touches a window.
 */
#include "companion/PositionSlots.h"

#include <climits>
#include <cwchar>
#include <map>

namespace lvcompanion {

std::vector<ItemMove> MatchSavedPositions(const std::vector<PlacedItem>& saved,
                                          const std::vector<std::wstring>& currentLabels) {
    // Holds pointers into saved, in saved order, so that equal labels are handed out in sequence.
    std::map<std::wstring, std::vector<const PlacedItem*>> byLabel;
    for (const PlacedItem& item : saved)
        byLabel[item.label].push_back(&item);
    std::map<std::wstring, std::size_t> used;
    std::vector<ItemMove> moves;
    for (std::size_t i = 0; i < currentLabels.size(); ++i) {
        auto found = byLabel.find(currentLabels[i]);
        if (found == byLabel.end())
            continue;
        // Starts at 0 for a new label. With two saved positions for "A" and three rows "A", the
        // first two rows move and the third is left out.
        std::size_t& n = used[currentLabels[i]];
        if (n >= found->second.size())
            continue;
        const PlacedItem* target = found->second[n++];
        moves.push_back({int(i), target->x, target->y});
    }
    return moves;
}

std::wstring FormatPosition(int x, int y) {
    return std::to_wstring(x) + L"," + std::to_wstring(y);
}

namespace {
bool ParseInt(const std::wstring& text, int& value) {
    if (text.empty())
        return false;
    std::size_t start = (text[0] == L'-') ? 1 : 0;
    if (start == text.size())
        return false;
    long long v = 0;
    for (std::size_t i = start; i < text.size(); ++i) {
        if (text[i] < L'0' || text[i] > L'9')
            return false;
        v = v * 10 + (text[i] - L'0');
        // Checking after each digit keeps v from overflowing however long the text is. The sign is
        // applied later, so the lowest value accepted is -2147483647.
        if (v > INT_MAX)
            return false;
    }
    value = int(start ? -v : v);
    return true;
}
} // namespace

std::optional<PlacedItem> ParsePosition(const std::wstring& text) {
    std::size_t comma = text.find(L',');
    if (comma == std::wstring::npos)
        return std::nullopt;
    PlacedItem item;
    // A second comma or a space fails as a non-digit. The label stays empty for the caller to fill
    // in.
    if (!ParseInt(text.substr(0, comma), item.x) || !ParseInt(text.substr(comma + 1), item.y))
        return std::nullopt;
    return item;
}

} // namespace lvcompanion
