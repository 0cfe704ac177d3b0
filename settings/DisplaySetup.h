// The display set-up as the system reports it: the monitors, each with its position,
// resolution, work area and scaling. Its text names the set-up in the layout store.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace lv {

struct DisplayMonitor {
    RECT area{};
    RECT work{}; // without the taskbar; inside area
    int dpi = 96;
    bool primary = false;
};

struct DisplaySetup {
    // From left to right, then from top to bottom: the order the text names them in.
    std::vector<DisplayMonitor> monitors;

    // "1024x768 at 0,0, 96 dpi", the monitors joined by "; ". Work areas are left out:
    // moving the taskbar is no new set-up.
    std::wstring Text() const;
};

// The set-up now, in the pixels the shell's desktop list view counts in: inside a
// DesktopPixels scope.
DisplaySetup ReadDisplaySetup();

// While it lives, this thread sees the screens in physical pixels with each monitor's own
// scaling (per-monitor awareness, Windows 10 version 1607 on), as the shell does. Without
// it, a program that is aware of the system's scaling only is told a scaled monitor's size
// divided by its scaling, which is not where the shell's icons stand. Earlier systems have
// one scaling for every monitor and nothing to switch.
class DesktopPixels {
public:
    DesktopPixels();
    DesktopPixels(const DesktopPixels&) = delete;
    DesktopPixels& operator=(const DesktopPixels&) = delete;
    ~DesktopPixels();

private:
    void* previous_ = nullptr; // the thread's awareness before, to put back
};

} // namespace lv
