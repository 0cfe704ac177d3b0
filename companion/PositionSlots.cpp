#include "companion/PositionSlots.h"

#include <climits>
#include <cwchar>
#include <map>

namespace lvcompanion {

std::vector<int> MatchLabels(const std::vector<std::wstring>& savedLabels,
                             const std::vector<std::wstring>& currentLabels) {
    std::map<std::wstring, std::vector<int>> byLabel;
    for (std::size_t k = 0; k < savedLabels.size(); ++k)
        byLabel[savedLabels[k]].push_back(int(k));
    std::map<std::wstring, std::size_t> used;
    std::vector<int> matches(currentLabels.size(), -1);
    for (std::size_t i = 0; i < currentLabels.size(); ++i) {
        auto found = byLabel.find(currentLabels[i]);
        if (found == byLabel.end())
            continue;
        std::size_t& n = used[currentLabels[i]];
        if (n < found->second.size())
            matches[i] = found->second[n++];
    }
    return matches;
}

std::vector<ItemMove> MatchSavedPositions(const std::vector<PlacedItem>& saved,
                                          const std::vector<std::wstring>& currentLabels) {
    std::vector<std::wstring> savedLabels;
    for (const PlacedItem& item : saved)
        savedLabels.push_back(item.label);
    const std::vector<int> matches = MatchLabels(savedLabels, currentLabels);
    std::vector<ItemMove> moves;
    for (std::size_t i = 0; i < matches.size(); ++i)
        if (matches[i] >= 0) {
            const PlacedItem& target = saved[std::size_t(matches[i])];
            moves.push_back({int(i), target.x, target.y});
        }
    return moves;
}

std::wstring FormatPosition(int x, int y) {
    return std::to_wstring(x) + L"," + std::to_wstring(y);
}

std::optional<int> ParseDecimal(const std::wstring& text) {
    if (text.empty())
        return std::nullopt;
    std::size_t start = (text[0] == L'-') ? 1 : 0;
    if (start == text.size())
        return std::nullopt;
    long long v = 0;
    for (std::size_t i = start; i < text.size(); ++i) {
        if (text[i] < L'0' || text[i] > L'9')
            return std::nullopt;
        v = v * 10 + (text[i] - L'0');
        if (v > INT_MAX)
            return std::nullopt;
    }
    return int(start ? -v : v);
}

std::optional<PlacedItem> ParsePosition(const std::wstring& text) {
    std::size_t comma = text.find(L',');
    if (comma == std::wstring::npos)
        return std::nullopt;
    const std::optional<int> x = ParseDecimal(text.substr(0, comma));
    const std::optional<int> y = ParseDecimal(text.substr(comma + 1));
    if (!x || !y)
        return std::nullopt;
    return PlacedItem{L"", *x, *y};
}

} // namespace lvcompanion
