// How many GDI objects this process can still create: one fewer for each object it
// holds, so two counts tell how many it made (or freed) in between. GetGuiResources
// answers 0 for every process under Wine 8; this counts instead by making small regions
// until the system refuses one (under Wine, about 65,000 in some 10 ms), then freeing
// them. Nothing else of the process may make GDI objects meanwhile: count from the
// thread that owns the windows, between two messages.
#pragma once

#include <windows.h>

#include <vector>

namespace lvtest {

inline int GdiObjectsLeft() {
    // Far beyond both limits: Windows' 10,000 a process and Wine's table of 65,536.
    constexpr std::size_t kMostToTry = 200000;
    std::vector<HRGN> made;
    made.reserve(70000);
    while (made.size() < kMostToTry) {
        HRGN region = CreateRectRgn(0, 0, 1, 1);
        if (!region)
            break;
        made.push_back(region);
    }
    for (HRGN region : made)
        DeleteObject(region);
    return static_cast<int>(made.size());
}

} // namespace lvtest
