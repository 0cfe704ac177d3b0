#include "support/GuiObjects.h"

#include <windows.h>

#include <vector>

namespace lvtest {

namespace {

// Wine 8 gives every process a table of 65,536 GDI handles (measured: a fresh process can
// still create about 65,450 regions); Windows stops a process at 10,000 by default.
constexpr long kWineGdiHandles = 1 << 16;

} // namespace

long GdiObjectsLeft() {
    std::vector<HRGN> made;
    made.reserve(kWineGdiHandles);
    while (made.size() < static_cast<std::size_t>(kWineGdiHandles)) {
        HRGN region = CreateRectRgn(0, 0, 1, 1);
        if (!region)
            break;
        made.push_back(region);
    }
    for (HRGN region : made)
        DeleteObject(region);
    return static_cast<long>(made.size());
}

namespace {

// Wine's user handles are even numbers from 0x20 up, an index into one table shared by the
// whole session, with a generation in the upper word; Wine takes a handle whose upper word
// is 0 as the entry of that index, whatever its generation. Its icon, cursor and menu
// calls refuse the objects of other processes, and answer without asking the server.
long OwnIconsAndMenus() {
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP canvas = CreateBitmap(1, 1, 1, 32, nullptr);
    HGDIOBJ old = SelectObject(dc, canvas);
    long count = 0;
    for (UINT_PTR handle = 0x20; handle < 0x10000; handle += 2)
        if (DrawIconEx(dc, 0, 0, reinterpret_cast<HICON>(handle), 1, 1, 0, nullptr, DI_NORMAL) ||
            IsMenu(reinterpret_cast<HMENU>(handle)))
            ++count;
    SelectObject(dc, old);
    DeleteObject(canvas);
    DeleteDC(dc);
    return count;
}

// Windows are counted by walking them (trying every handle would ask the server each time).
struct WindowCount {
    DWORD process = GetCurrentProcessId();
    long count = 0;
};

BOOL CALLBACK CountChild(HWND, LPARAM data) {
    ++reinterpret_cast<WindowCount*>(data)->count;
    return TRUE;
}

void CountWithChildren(HWND window, WindowCount& windows) {
    DWORD owner = 0;
    if (!GetWindowThreadProcessId(window, &owner) || owner != windows.process)
        return;
    ++windows.count;
    EnumChildWindows(window, CountChild, reinterpret_cast<LPARAM>(&windows));
}

BOOL CALLBACK CountTopLevel(HWND window, LPARAM data) {
    CountWithChildren(window, *reinterpret_cast<WindowCount*>(data));
    return TRUE;
}

long OwnWindows() {
    WindowCount windows;
    EnumWindows(CountTopLevel, reinterpret_cast<LPARAM>(&windows));
    // Message-only windows are not top-level windows.
    for (HWND window = FindWindowExW(HWND_MESSAGE, nullptr, nullptr, nullptr); window;
         window = FindWindowExW(HWND_MESSAGE, window, nullptr, nullptr))
        CountWithChildren(window, windows);
    return windows.count;
}

} // namespace

GuiObjects CountGuiObjects() {
    const HANDLE self = GetCurrentProcess();
    GuiObjects objects{static_cast<long>(GetGuiResources(self, GR_GDIOBJECTS)),
                       static_cast<long>(GetGuiResources(self, GR_USEROBJECTS))};
    if (objects.gdi != 0)
        return objects;
    return {kWineGdiHandles - GdiObjectsLeft(), OwnIconsAndMenus() + OwnWindows()};
}

} // namespace lvtest
