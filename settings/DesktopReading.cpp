#include "settings/DesktopReading.h"

#include "base/ShellDesktop.h"
#include "companion/DesktopItems.h"
#include "settings/DisplaySetup.h"

namespace lv {

namespace {

lvcompanion::Area Shifted(const RECT& rc, POINT origin) {
    return {int(rc.left - origin.x), int(rc.top - origin.y), int(rc.right - origin.x),
            int(rc.bottom - origin.y)};
}

} // namespace

std::optional<DesktopReading> ReadDesktop() {
    DesktopReading reading;
    reading.listView = FindShellDesktopListView();
    if (!reading.listView)
        return std::nullopt;
    auto items = lvcompanion::ReadDesktopItems(reading.listView);
    auto cell = items ? lvcompanion::ReadItemSpacing(reading.listView) : std::nullopt;
    if (!cell)
        return std::nullopt;
    reading.items = std::move(*items);
    reading.cell = *cell;
    // After the icons: a set-up that changed while they were read shows in the text.
    DesktopPixels pixels;
    const DisplaySetup setup = ReadDisplaySetup();
    reading.setup = setup.Text();
    // The list view's positions count from its client area's corner; the monitors' from the
    // primary monitor's.
    POINT origin{0, 0};
    MapWindowPoints(reading.listView, HWND_DESKTOP, &origin, 1);
    for (const DisplayMonitor& monitor : setup.monitors)
        reading.screens.push_back(
            {Shifted(monitor.area, origin), Shifted(monitor.work, origin), monitor.primary});
    return reading;
}

std::wstring CurrentSetupText() {
    DesktopPixels pixels;
    return ReadDisplaySetup().Text();
}

void PutLayoutBack(const lvcompanion::DesktopLayout& layout, DesktopReading& reading) {
    const auto moves = lvcompanion::PlanPutBack(layout, reading.items, reading.screens, reading.cell);
    lvcompanion::MoveDesktopItems(reading.listView, moves);
    reading.items = lvcompanion::AfterMoves(std::move(reading.items), moves);
}

} // namespace lv
