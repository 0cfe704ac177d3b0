#include "companion/DesktopGrid.h"

#include <algorithm>
#include <limits>

namespace lvcompanion {

namespace {

// The largest spacing taken as it is; the desktop's is below 200 pixels at any scaling.
constexpr int kLargestCell = 4096;
// Cells kept per screen: a work area of 65,536 cells is one of 16,384 pixels squared at the
// smallest cell, beyond any monitor.
constexpr int kMostCellsPerScreen = 65536;

// Division rounding towards minus infinity: positions left of or above a screen's corner
// are negative there.
int FloorDiv(long long a, int b) {
    long long q = a / b;
    if (a % b != 0 && a < 0)
        --q;
    return int(std::clamp<long long>(q, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

} // namespace

CellSize SaneCell(CellSize cell) {
    auto sane = [](int n) { return n < kSmallestCell || n > kLargestCell ? kSmallestCell : n; };
    return {sane(cell.cx), sane(cell.cy)};
}

long long SquaredDistance(long long dx, long long dy) {
    constexpr long long kFar = 1LL << 30;
    dx = std::min(dx < 0 ? -dx : dx, kFar);
    dy = std::min(dy < 0 ? -dy : dy, kFar);
    return dx * dx + dy * dy;
}

Point BoxCentre(Point p, CellSize cell) {
    const CellSize c = SaneCell(cell);
    return {int(std::clamp<long long>(static_cast<long long>(p.x) + c.cx / 2, std::numeric_limits<int>::min(),
                                      std::numeric_limits<int>::max())),
            int(std::clamp<long long>(static_cast<long long>(p.y) + c.cy / 2, std::numeric_limits<int>::min(),
                                      std::numeric_limits<int>::max()))};
}

DesktopGrid::DesktopGrid(const std::vector<Screen>& screens, CellSize cell) : cell_(SaneCell(cell)) {
    std::vector<const Screen*> order;
    for (const Screen& screen : screens)
        order.push_back(&screen);
    std::stable_partition(order.begin(), order.end(), [](const Screen* s) { return s->primary; });
    for (const Screen* screen : order) {
        ScreenCells cells;
        cells.work = screen->work;
        cells.columns = std::min(cells.work.Width() / cell_.cx, kMostCellsPerScreen);
        cells.rows =
            std::min(cells.work.Height() / cell_.cy, kMostCellsPerScreen / std::max(cells.columns, 1));
        cells.taken.assign(std::size_t(cells.columns) * std::size_t(cells.rows), false);
        screens_.push_back(std::move(cells));
    }
}

void DesktopGrid::Take(Point p) {
    for (ScreenCells& screen : screens_) {
        const long long dx = static_cast<long long>(p.x) - screen.work.left;
        const long long dy = static_cast<long long>(p.y) - screen.work.top;
        const int firstColumn = std::max(FloorDiv(dx, cell_.cx), 0);
        const int lastColumn = std::min(FloorDiv(dx + cell_.cx - 1, cell_.cx), screen.columns - 1);
        const int firstRow = std::max(FloorDiv(dy, cell_.cy), 0);
        const int lastRow = std::min(FloorDiv(dy + cell_.cy - 1, cell_.cy), screen.rows - 1);
        for (int column = firstColumn; column <= lastColumn; ++column)
            for (int row = firstRow; row <= lastRow; ++row)
                screen.taken[std::size_t(column) * std::size_t(screen.rows) + std::size_t(row)] = true;
    }
}

Point DesktopGrid::CornerOf(const ScreenCells& screen, int column, int row) const {
    return {screen.work.left + column * cell_.cx, screen.work.top + row * cell_.cy};
}

std::optional<Point> DesktopGrid::FirstFree() const {
    for (const ScreenCells& screen : screens_)
        for (std::size_t k = 0; k < screen.taken.size(); ++k)
            if (!screen.taken[k])
                return CornerOf(screen, int(k / std::size_t(screen.rows)), int(k % std::size_t(screen.rows)));
    return std::nullopt;
}

std::optional<Point> DesktopGrid::NearestFree(Point p) const {
    std::optional<Point> best;
    long long bestDistance = 0;
    for (const ScreenCells& screen : screens_)
        for (std::size_t k = 0; k < screen.taken.size(); ++k) {
            if (screen.taken[k])
                continue;
            const Point corner =
                CornerOf(screen, int(k / std::size_t(screen.rows)), int(k % std::size_t(screen.rows)));
            const long long distance = SquaredDistance(static_cast<long long>(corner.x) - p.x,
                                                       static_cast<long long>(corner.y) - p.y);
            if (!best || distance < bestDistance) {
                best = corner;
                bestDistance = distance;
            }
        }
    return best;
}

} // namespace lvcompanion
