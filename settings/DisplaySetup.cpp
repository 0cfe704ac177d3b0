#include "settings/DisplaySetup.h"

#include "base/SystemLibrary.h"

#include <algorithm>
#include <cstdint>

namespace lv {

namespace {

// Declared here, not taken from the headers: the program also compiles at Windows XP's
// API level, which has neither.
using SetThreadDpiAwarenessContextFn = void*(WINAPI*)(void*);
using GetDpiForMonitorFn = HRESULT(WINAPI*)(HMONITOR, int, UINT*, UINT*);
// DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE, and MDT_EFFECTIVE_DPI: the scaling the user chose.
void* const kPerMonitorAware = reinterpret_cast<void*>(static_cast<std::intptr_t>(-3));
constexpr int kEffectiveDpi = 0;

SetThreadDpiAwarenessContextFn SetAwareness() {
    static const auto fn =
        SystemLibraryEntry<SetThreadDpiAwarenessContextFn>(L"user32.dll", "SetThreadDpiAwarenessContext");
    return fn;
}

// The scaling of the whole screen, for systems without one per monitor.
int SystemDpi() {
    HDC screen = GetDC(nullptr);
    const int dpi = screen ? GetDeviceCaps(screen, LOGPIXELSX) : 96;
    if (screen)
        ReleaseDC(nullptr, screen);
    return dpi > 0 ? dpi : 96;
}

int MonitorDpi(HMONITOR monitor, int systemDpi) {
    static const auto dpiFor = SystemLibraryEntry<GetDpiForMonitorFn>(L"shcore.dll", "GetDpiForMonitor");
    UINT x = 0, y = 0;
    if (dpiFor && SUCCEEDED(dpiFor(monitor, kEffectiveDpi, &x, &y)) && x > 0)
        return int(x);
    return systemDpi;
}

struct Gathered {
    int systemDpi;
    std::vector<DisplayMonitor> monitors;
};

BOOL CALLBACK AddMonitor(HMONITOR monitor, HDC, LPRECT, LPARAM param) {
    auto* gathered = reinterpret_cast<Gathered*>(param);
    MONITORINFO info{};
    info.cbSize = sizeof info;
    if (!GetMonitorInfoW(monitor, &info))
        return TRUE;
    DisplayMonitor m;
    m.area = info.rcMonitor;
    // Wine keeps a running program's work area one change behind: it may reach past the
    // monitor the system reports now.
    if (!IntersectRect(&m.work, &info.rcWork, &info.rcMonitor))
        m.work = info.rcMonitor;
    m.primary = (info.dwFlags & MONITORINFOF_PRIMARY) != 0;
    m.dpi = MonitorDpi(monitor, gathered->systemDpi);
    gathered->monitors.push_back(m);
    // Sixty-four monitors are more than any set-up has; the text stays short.
    return gathered->monitors.size() < 64 ? TRUE : FALSE;
}

} // namespace

std::wstring DisplaySetup::Text() const {
    std::wstring text;
    for (const DisplayMonitor& m : monitors) {
        if (!text.empty())
            text += L"; ";
        text += std::to_wstring(m.area.right - m.area.left) + L"x" +
                std::to_wstring(m.area.bottom - m.area.top) + L" at " + std::to_wstring(m.area.left) + L"," +
                std::to_wstring(m.area.top) + L", " + std::to_wstring(m.dpi) + L" dpi";
    }
    return text;
}

DisplaySetup ReadDisplaySetup() {
    Gathered gathered{SystemDpi(), {}};
    EnumDisplayMonitors(nullptr, nullptr, AddMonitor, reinterpret_cast<LPARAM>(&gathered));
    std::stable_sort(gathered.monitors.begin(), gathered.monitors.end(),
                     [](const DisplayMonitor& a, const DisplayMonitor& b) {
                         return a.area.left != b.area.left ? a.area.left < b.area.left
                                                           : a.area.top < b.area.top;
                     });
    return {std::move(gathered.monitors)};
}

DesktopPixels::DesktopPixels() {
    if (auto set = SetAwareness())
        previous_ = set(kPerMonitorAware);
}

DesktopPixels::~DesktopPixels() {
    if (auto set = SetAwareness(); set && previous_)
        set(previous_);
}

} // namespace lv
