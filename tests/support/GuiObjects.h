// How many GDI and user objects this process holds, for tests that check a control keeps
// no handle per row it draws.
#pragma once

namespace lvtest {

struct GuiObjects {
    long gdi = 0;
    long user = 0;
};

// On Windows what GetGuiResources answers. Wine answers 0 for every process, so there the
// counts are found another way: each grows by one for every object the process holds, but
// the figures are not Windows' own (compare two counts, never a count with a number).
//   gdi: the size of Wine's GDI handle table minus how many more objects the process can
//        still create (made and deleted at once);
//   user: the icons, cursors, menus and windows of this process.
GuiObjects CountGuiObjects();

// How many GDI objects this process can still create: one fewer for each object it holds,
// so two counts tell how many it made (or freed) in between. It makes small regions until
// the system refuses one (under Wine, about 65,000 in some 10 ms), then frees them: nothing
// else of the process may make GDI objects meanwhile.
long GdiObjectsLeft();

} // namespace lvtest
