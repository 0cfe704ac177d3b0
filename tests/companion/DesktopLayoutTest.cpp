// Desktop layouts on their own: the grid of free cells, a layout taken relative to its
// screens, put back onto a desktop the shell re-packed, a re-packing told from the user's
// own drag, and the stored text.
#include "companion/DesktopLayout.h"
#include "companion/LayoutText.h"

#include <gtest/gtest.h>

#include <climits>

using namespace lvcompanion;

namespace {

constexpr CellSize kCell{75, 75};

Screen MakeScreen(int left, int top, int width, int height, bool primary, int taskbar = 0) {
    return {
        {left, top, left + width, top + height}, {left, top, left + width, top + height - taskbar}, primary};
}

// A monitor on the left of the primary one: the list view counts from the left one's corner.
const std::vector<Screen> kTwoScreens = {MakeScreen(0, 0, 800, 600, false),
                                         MakeScreen(800, 0, 1024, 768, true, 30)};

TEST(DesktopGrid, FreeCellsAvoidEveryIconsBox) {
    struct Case {
        const char* name;
        std::vector<Point> taken;
        std::optional<Point> firstFree;
        int fullColumns = 0;
    } cases[] = {
        {"an empty desktop starts at the primary screen's corner", {}, Point{800, 0}},
        {"the next cell down the column", {{800, 0}}, Point{800, 75}},
        {"an icon off the grid takes the four cells it overlaps", {{837, 41}}, Point{800, 150}},
        {"an icon of the other screen leaves the primary's cells free", {{0, 0}}, Point{800, 0}},
        {"a full column goes on in the next", {}, Point{875, 0}, 1},
        {"an icon between two columns takes cells of both", {{912, 41}}, Point{950, 150}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DesktopGrid grid(kTwoScreens, kCell);
        // Nine cells to a column on the primary screen's 738 pixels of work area.
        for (int column = 0; column < c.fullColumns; ++column)
            for (int row = 0; row < 9; ++row)
                grid.Take({800 + 75 * column, 75 * row});
        for (Point p : c.taken)
            grid.Take(p);
        EXPECT_EQ(grid.FirstFree(), c.firstFree);
    }
}

TEST(DesktopGrid, FullScreensAndNearestCells) {
    // Two cells by two on the primary screen (150 x 150 work area), one by one on the other.
    const std::vector<Screen> tiny = {MakeScreen(0, 0, 100, 100, false), MakeScreen(100, 0, 150, 150, true)};
    DesktopGrid grid(tiny, kCell);
    EXPECT_EQ(grid.NearestFree({40, 40}), (Point{0, 0}));
    EXPECT_EQ(grid.NearestFree({1000, 1000}), (Point{175, 75}));
    for (Point p : {Point{100, 0}, Point{100, 75}, Point{175, 0}, Point{175, 75}})
        grid.Take(p);
    EXPECT_EQ(grid.FirstFree(), (Point{0, 0})) << "the primary screen is full: the other one";
    EXPECT_EQ(grid.NearestFree({1000, 1000}), (Point{0, 0}));
    grid.Take({0, 0});
    EXPECT_FALSE(grid.FirstFree());
    EXPECT_FALSE(grid.NearestFree({0, 0}));
}

TEST(DesktopGrid, SpacingTheListViewCannotHaveIsBounded) {
    EXPECT_EQ(SaneCell({0, -5}), (CellSize{kSmallestCell, kSmallestCell}));
    EXPECT_EQ(SaneCell({1 << 30, 75}), (CellSize{kSmallestCell, 75}));
    // A monitor of absurd size with the smallest cell: the grid stays bounded.
    DesktopGrid grid({MakeScreen(0, 0, 1 << 30, 1 << 30, true)}, {0, 0});
    EXPECT_EQ(grid.FirstFree(), (Point{0, 0}));
    grid.Take({INT_MAX - 3, INT_MIN + 3});
    grid.Take({-(1 << 30), 0});
    EXPECT_EQ(grid.FirstFree(), (Point{0, 0}));
}

TEST(DesktopLayout, PlacesCountFromTheScreenEachIconStandsOn) {
    const std::vector<PlacedItem> items = {
        {L"Left", 100, 50}, {L"Right", 900, 80}, {L"Edge", 790, 10}, {L"Below", 300, 700}};
    EXPECT_EQ(LayoutOf(items, kTwoScreens, kCell),
              (DesktopLayout{{L"Left", 0, 100, 50},
                             {L"Right", 1, 100, 80},
                             // Its box's centre (827, 47) is on the right screen.
                             {L"Edge", 1, -10, 10},
                             // On no screen: counted from the nearest.
                             {L"Below", 0, 300, 700}}));
}

TEST(DesktopLayout, PutBackMovesEachIconToItsPlace) {
    const DesktopLayout layout = {{L"My Computer", 1, 600, 40},
                                  {L"Recycle Bin", 1, 900, 600},
                                  {L"Notes", 0, 300, 350},
                                  {L"Notes", 0, 10, 10}};
    // The shell re-packed them into the first column of the primary screen.
    const std::vector<PlacedItem> repacked = {
        {L"My Computer", 800, 0}, {L"Recycle Bin", 800, 75}, {L"Notes", 800, 150}, {L"Notes", 800, 225}};
    EXPECT_EQ(PlanPutBack(layout, repacked, kTwoScreens, kCell),
              (std::vector<ItemMove>{{0, 1400, 40}, {1, 1700, 600}, {2, 300, 350}, {3, 10, 10}}));
    // Icons already in place do not move.
    EXPECT_EQ(PlanPutBack(layout, AfterMoves(repacked, PlanPutBack(layout, repacked, kTwoScreens, kCell)),
                          kTwoScreens, kCell),
              std::vector<ItemMove>{});
}

TEST(DesktopLayout, NewcomersAndIconsWithoutAPlaceTakeFreeCells) {
    struct Case {
        const char* name;
        DesktopLayout layout;
        std::vector<PlacedItem> items;
        std::vector<ItemMove> moves;
        // One screen with a taskbar; 14 cells by 9.
        std::vector<Screen> screens = {MakeScreen(0, 0, 1050, 768, true, 30)};
    } cases[] = {
        {"a new icon takes the first free cell, not the one another goes back to",
         {{L"A", 0, 0, 0}, {L"B", 0, 0, 75}},
         {{L"B", 0, 0}, {L"New", 0, 75}, {L"A", 0, 150}},
         {{0, 0, 75}, {1, 0, 150}, {2, 0, 0}}},
        {"an icon gone is skipped",
         {{L"A", 0, 300, 300}, {L"Gone", 0, 0, 0}},
         {{L"A", 0, 0}},
         {{0, 300, 300}}},
        {"a place off every screen gives the free cell nearest it",
         {{L"A", 0, 2000, 100}, {L"B", 0, 975, 75}},
         {{L"A", 0, 0}, {L"B", 0, 75}},
         {{0, 975, 150}, {1, 975, 75}}},
        {"a place whose icon would hang off the screen's edge counts as off it",
         {{L"A", 0, 1040, 100}},
         {{L"A", 0, 0}},
         {{0, 975, 75}}},
        {"a screen the set-up no longer has counts as the first one's outside",
         {{L"A", 3, 100, 100}},
         {{L"A", 0, 0}},
         {{0, 75, 75}}},
        {"with no cell free an icon stays where it is",
         {{L"A", 0, 0, 0}},
         {{L"A", 900, 700}, {L"New", 0, 0}},
         {{0, 0, 0}},
         {MakeScreen(0, 0, 100, 100, true)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PlanPutBack(c.layout, c.items, c.screens, kCell), c.moves);
    }
}

TEST(DesktopLayout, AScreensIconsFollowItWhereverTheDesktopCountsFrom) {
    // The same two monitors, the list view's corner now on the other side: what stood on
    // the laptop's screen comes back on it.
    const std::vector<Screen> before = {MakeScreen(0, 0, 1366, 768, true),
                                        MakeScreen(1366, 0, 1920, 1080, false)};
    const std::vector<Screen> after = {MakeScreen(1920, 0, 1366, 768, true),
                                       MakeScreen(0, 0, 1920, 1080, false)};
    const DesktopLayout layout = LayoutOf({{L"Laptop", 300, 200}, {L"Monitor", 1500, 500}}, before, kCell);
    EXPECT_EQ(PlanPutBack(layout, {{L"Laptop", 0, 0}, {L"Monitor", 0, 75}}, after, kCell),
              (std::vector<ItemMove>{{0, 2220, 200}, {1, 134, 500}}));
}

TEST(DesktopLayout, ARepackingIsToldFromTheUsersDrag) {
    const std::vector<PlacedItem> before = {{L"A", 300, 300}, {L"B", 600, 100}, {L"C", 450, 450}};
    struct Case {
        const char* name;
        std::vector<PlacedItem> now;
        bool repacked;
    } cases[] = {
        {"nothing moved", before, false},
        {"one icon dragged", {{L"A", 10, 10}, {L"B", 600, 100}, {L"C", 450, 450}}, false},
        {"a selection dragged", {{L"A", 400, 350}, {L"B", 700, 150}, {L"C", 450, 450}}, false},
        {"a selection snapped to the grid", {{L"A", 375, 375}, {L"B", 675, 150}, {L"C", 450, 450}}, false},
        {"packed into a column", {{L"A", 0, 0}, {L"B", 0, 75}, {L"C", 0, 150}}, true},
        {"icons added and removed meanwhile", {{L"New", 0, 0}, {L"B", 0, 75}, {L"C", 450, 450}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(RepackedByOthers(before, c.now, kCell), c.repacked);
    }
}

TEST(LayoutText, RoundTripsEveryLabel) {
    const DesktopLayout layout = {{L"My Computer", 0, -12, 340},
                                  {L"a, b, c", 1, 0, 0},
                                  {L"back\\slash\\n", 2, 2147483647, -2147483647},
                                  {L"two\nlines\r", 0, 1, 1},
                                  {L"Caf\u00e9 \u6587\u5b57", 0, 5, 5},
                                  {L"", 0, 9, 9}};
    const std::wstring text = FormatLayout(layout);
    EXPECT_EQ(text.substr(0, 35), L"0,-12,340,My Computer\n1,0,0,a, b, c");
    EXPECT_EQ(ParseLayout(text), layout);
    EXPECT_EQ(ParseLayout(L""), DesktopLayout{});
}

TEST(LayoutText, LinesThatDoNotReadAreLeftOut) {
    const std::wstring text = L"0,1,2,Good\n"
                              L"x,1,2,Bad screen\n"
                              L"-1,1,2,Negative screen\n"
                              L"0,1,Too few\n"
                              L"0,1,99999999999,Too large\n"
                              L"0,1,2,Bad \\q escape\n"
                              L"0,1,2,Trailing \\\n"
                              L"\n"
                              L"0,3,4,Also good";
    EXPECT_EQ(ParseLayout(text), (DesktopLayout{{L"Good", 0, 1, 2}, {L"Also good", 0, 3, 4}}));
}

TEST(LayoutText, ATextOfEndlessLinesIsReadUpToTheLimit) {
    std::wstring text;
    for (std::size_t i = 0; i < kMostLayoutPlaces + 10; ++i)
        text += L"0,1,2,Icon\n";
    EXPECT_EQ(ParseLayout(text).size(), kMostLayoutPlaces);
}

} // namespace
