// The desktop's grid of icon cells on each screen, and which cells icons stand on: where
// an icon can go without standing on another. Pure logic, in the desktop list view's own
// coordinates.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace lvcompanion {

struct Point {
    int x = 0;
    int y = 0;
    bool operator==(const Point&) const = default;
};

// A rectangle, right and bottom outside it.
struct Area {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    int Width() const { return right > left ? right - left : 0; }
    int Height() const { return bottom > top ? bottom - top : 0; }
    bool Contains(Point p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }
    bool operator==(const Area&) const = default;
};

// One monitor: all of it, and the part icons may use (its work area, without the taskbar).
struct Screen {
    Area whole;
    Area work;
    bool primary = false;
    bool operator==(const Screen&) const = default;
};

// One cell of the list view's icon grid: its icon spacing. An icon's box is one cell from
// its position.
struct CellSize {
    int cx = 0;
    int cy = 0;
    bool operator==(const CellSize&) const = default;
};

// A spacing the list view could not have (zero, negative, absurd) would make a grid of
// millions of cells or none: it is taken as this size instead.
inline constexpr int kSmallestCell = 16;
CellSize SaneCell(CellSize cell);

// The square of the distance dx, dy, for comparing nearness: each leg counts up to 2^30 at
// most (farther is as far), so that the squares of positions anywhere in int add up without
// overflow.
long long SquaredDistance(long long dx, long long dy);

// The centre of the box of an icon standing at p: what decides which screen it is on.
Point BoxCentre(Point p, CellSize cell);

class DesktopGrid {
public:
    // Cells fill each screen's work area from its top-left corner.
    DesktopGrid(const std::vector<Screen>& screens, CellSize cell);

    // An icon standing at p takes every cell its box overlaps.
    void Take(Point p);
    // The top-left corner of the first cell nobody stands on: column by column, each from
    // the top, on the primary screen first and then on the others in turn.
    std::optional<Point> FirstFree() const;
    // The corner of the free cell nearest p.
    std::optional<Point> NearestFree(Point p) const;

private:
    struct ScreenCells {
        Area work;
        int columns = 0;
        int rows = 0;
        std::vector<bool> taken; // column by column
    };
    Point CornerOf(const ScreenCells& screen, int column, int row) const;

    CellSize cell_;
    std::vector<ScreenCells> screens_; // the primary screen first
};

} // namespace lvcompanion
