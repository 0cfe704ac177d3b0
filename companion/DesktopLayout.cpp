#include "companion/DesktopLayout.h"

#include <climits>
#include <cstdlib>
#include <optional>

namespace lvcompanion {

namespace {

long long DistanceSquared(Point p, const Area& area) {
    auto gap = [](long long v, long long low, long long high) {
        return v < low ? low - v : (v >= high ? v - high + 1 : 0);
    };
    return SquaredDistance(gap(p.x, area.left, area.right), gap(p.y, area.top, area.bottom));
}

// The screen whose area holds p, else the nearest; -1 without screens.
int ScreenOf(Point p, const std::vector<Screen>& screens) {
    int nearest = -1;
    long long nearestDistance = 0;
    for (std::size_t s = 0; s < screens.size(); ++s) {
        const long long distance = DistanceSquared(p, screens[s].whole);
        if (distance == 0)
            return int(s);
        if (nearest < 0 || distance < nearestDistance) {
            nearest = int(s);
            nearestDistance = distance;
        }
    }
    return nearest;
}

bool OnAScreen(Point p, CellSize cell, const std::vector<Screen>& screens) {
    const Point centre = BoxCentre(p, cell);
    for (const Screen& screen : screens)
        if (screen.whole.Contains(centre))
            return true;
    return false;
}

int Clamped(long long v) {
    return v < INT_MIN ? INT_MIN : (v > INT_MAX ? INT_MAX : int(v));
}

std::vector<std::wstring> LabelsOf(const std::vector<PlacedItem>& items) {
    std::vector<std::wstring> labels;
    for (const PlacedItem& item : items)
        labels.push_back(item.label);
    return labels;
}

} // namespace

DesktopLayout LayoutOf(const std::vector<PlacedItem>& items, const std::vector<Screen>& screens,
                       CellSize cell) {
    DesktopLayout layout;
    for (const PlacedItem& item : items) {
        const int s = ScreenOf(BoxCentre({item.x, item.y}, cell), screens);
        const Area corner = s >= 0 ? screens[std::size_t(s)].whole : Area{};
        layout.push_back({item.label, s >= 0 ? s : 0, Clamped(static_cast<long long>(item.x) - corner.left),
                          Clamped(static_cast<long long>(item.y) - corner.top)});
    }
    return layout;
}

std::vector<ItemMove> PlanPutBack(const DesktopLayout& layout, const std::vector<PlacedItem>& items,
                                  const std::vector<Screen>& screens, CellSize cell) {
    if (screens.empty())
        return {};
    std::vector<std::wstring> savedLabels;
    for (const LayoutPlace& place : layout)
        savedLabels.push_back(place.label);
    const std::vector<int> matches = MatchLabels(savedLabels, LabelsOf(items));

    DesktopGrid grid(screens, cell);
    std::vector<std::optional<Point>> targets(items.size());
    struct Wanted {
        std::size_t item;
        Point place;
    };
    std::vector<Wanted> offScreen;
    std::vector<std::size_t> newcomers;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (matches[i] < 0) {
            newcomers.push_back(i);
            continue;
        }
        const LayoutPlace& place = layout[std::size_t(matches[i])];
        // A screen the set-up no longer has: the place as seen from the first screen.
        const bool known = place.screen >= 0 && std::size_t(place.screen) < screens.size();
        const Area& corner = screens[known ? std::size_t(place.screen) : 0].whole;
        const Point wanted{Clamped(static_cast<long long>(corner.left) + place.x),
                           Clamped(static_cast<long long>(corner.top) + place.y)};
        if (known && OnAScreen(wanted, cell, screens)) {
            targets[i] = wanted;
            grid.Take(wanted);
        } else {
            offScreen.push_back({i, wanted});
        }
    }
    // Icons with a place of their own first, each as near it as can be; then the newcomers.
    for (const Wanted& w : offScreen)
        if ((targets[w.item] = grid.NearestFree(w.place)))
            grid.Take(*targets[w.item]);
    for (std::size_t i : newcomers)
        if ((targets[i] = grid.FirstFree()))
            grid.Take(*targets[i]);

    std::vector<ItemMove> moves;
    for (std::size_t i = 0; i < items.size(); ++i)
        if (targets[i] && (targets[i]->x != items[i].x || targets[i]->y != items[i].y))
            moves.push_back({int(i), targets[i]->x, targets[i]->y});
    return moves;
}

std::vector<PlacedItem> AfterMoves(std::vector<PlacedItem> items, const std::vector<ItemMove>& moves) {
    for (const ItemMove& move : moves)
        if (move.index >= 0 && std::size_t(move.index) < items.size()) {
            items[std::size_t(move.index)].x = move.x;
            items[std::size_t(move.index)].y = move.y;
        }
    return items;
}

bool RepackedByOthers(const std::vector<PlacedItem>& before, const std::vector<PlacedItem>& now,
                      CellSize cell) {
    const CellSize c = SaneCell(cell);
    const std::vector<int> matches = MatchLabels(LabelsOf(before), LabelsOf(now));
    std::optional<Point> firstShift;
    for (std::size_t i = 0; i < now.size(); ++i) {
        if (matches[i] < 0)
            continue;
        const PlacedItem& was = before[std::size_t(matches[i])];
        const long long dx = static_cast<long long>(now[i].x) - was.x;
        const long long dy = static_cast<long long>(now[i].y) - was.y;
        if (dx == 0 && dy == 0)
            continue;
        if (!firstShift) {
            firstShift = Point{Clamped(dx), Clamped(dy)};
            continue;
        }
        if (std::llabs(dx - firstShift->x) >= c.cx || std::llabs(dy - firstShift->y) >= c.cy)
            return true;
    }
    return false;
}

bool SamePlaces(const std::vector<PlacedItem>& a, const std::vector<PlacedItem>& b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].label != b[i].label || a[i].x != b[i].x || a[i].y != b[i].y)
            return false;
    return true;
}

} // namespace lvcompanion
