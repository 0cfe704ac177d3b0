// Putting back a desktop layout of 500 icons onto the stand-in shell, once it has re-packed
// them into columns and settled: the program's whole put-back (every icon's label and
// position read once, the moves planned, then sent as the batched moves), against the same
// 500 moves sent bare from here (the baseline: what moving them costs at the least) and
// against the saved arrangement's "Restore" through the companion library. Prints the
// times, their ratios and how often each position was read.
//
//   tools/wine/session.sh start build/win64
//   tools/wine/run.sh --build build/win64 build/win64/bin/desktop_layout_bench.exe
#include "BenchTiming.h"
#include "StandinShell.h"

#include "companion/DesktopItems.h"
#include "companion/DesktopLayout.h"
#include "companion/LVStartBtn.h"
#include "settings/DesktopReading.h"

#include <commctrl.h>
#include <windows.h>

#include <cstdio>

namespace {

constexpr int kIcons = 500;
constexpr int kRuns = 5;
// Small cells, so that 500 icons fit on the desktop of the harness's 1280 x 1024 screen.
constexpr SIZE kSpacing{48, 40};

std::wstring BinaryFolder() {
    wchar_t path[MAX_PATH];
    const DWORD n = GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring folder(path, n);
    return folder.substr(0, folder.find_last_of(L'\\'));
}

bool AllInPlace(const lvcompanion::DesktopLayout& layout) {
    auto reading = lv::ReadDesktop();
    if (!reading || reading->items.size() != layout.size())
        return false;
    return lvcompanion::PlanPutBack(layout, reading->items, reading->screens, reading->cell).empty();
}

} // namespace

int wmain() {
    lvtest::StandinShell shell({}, lvtest::StandinDesktop{.generatedItems = kIcons, .spacing = kSpacing});
    if (!shell.Ready()) {
        std::printf("the stand-in shell did not start\n");
        return 1;
    }
    auto first = lv::ReadDesktop();
    if (!first || first->items.size() != std::size_t(kIcons)) {
        std::printf("the desktop did not read\n");
        return 1;
    }
    const lvcompanion::DesktopLayout layout =
        lvcompanion::LayoutOf(first->items, first->screens, first->cell);

    double putBack = 1e30, reading = 1e30, planning = 1e30, moving = 1e30;
    LRESULT readsPerPutBack = 0;
    bool restored = true;
    for (int run = 0; run < kRuns; ++run) {
        shell.Repack(); // answered once the shell has re-packed every icon: it has settled
        const LRESULT readsBefore = shell.PositionReads();
        lvbench::Stopwatch whole;
        std::optional<lv::DesktopReading> now;
        const double read = lvbench::Seconds([&] { now = lv::ReadDesktop(); });
        std::vector<lvcompanion::ItemMove> moves;
        const double plan = lvbench::Seconds(
            [&] { moves = lvcompanion::PlanPutBack(layout, now->items, now->screens, now->cell); });
        const double move = lvbench::Seconds([&] { lvcompanion::MoveDesktopItems(now->listView, moves); });
        putBack = std::min(putBack, whole.Elapsed());
        reading = std::min(reading, read);
        planning = std::min(planning, plan);
        moving = std::min(moving, move);
        readsPerPutBack = std::max(readsPerPutBack, shell.PositionReads() - readsBefore);
        restored = restored && AllInPlace(layout);
    }

    // The same moves, bare: one LVM_SETITEMPOSITION per icon with the list view's drawing
    // paused around them, as the batch does, without reading or planning. Once also without
    // the pause, as the moves were sent before they were batched.
    const std::vector<lvcompanion::PlacedItem> placed = first->items;
    auto bareMoves = [&](bool paused) {
        if (paused)
            SendMessageW(shell.ListView(), WM_SETREDRAW, FALSE, 0);
        for (std::size_t i = 0; i < placed.size(); ++i)
            SendMessageW(shell.ListView(), LVM_SETITEMPOSITION, WPARAM(i),
                         MAKELPARAM(WORD(short(placed[i].x)), WORD(short(placed[i].y))));
        if (paused)
            SendMessageW(shell.ListView(), WM_SETREDRAW, TRUE, 0);
    };
    double bare = 1e30;
    for (int run = 0; run < kRuns; ++run) {
        shell.Repack();
        bare = std::min(bare, lvbench::Seconds([&] { bareMoves(true); }));
    }
    shell.Repack();
    const double unbatched = lvbench::Seconds([&] { bareMoves(false); });

    // "Restore" of a saved arrangement through the companion library: the positions now kept
    // in slot 0, then slot 1's put back.
    double slots = -1;
    if (HMODULE dll = LoadLibraryW((BinaryFolder() + L"\\LVStartBtn.dll").c_str())) {
        auto save = reinterpret_cast<lvcompanion::SlotFn>(
            reinterpret_cast<void*>(GetProcAddress(dll, "SaveIconPos")));
        auto restore = reinterpret_cast<lvcompanion::SlotFn>(
            reinterpret_cast<void*>(GetProcAddress(dll, "restoreiconpos")));
        if (save && restore) {
            save(1);
            slots = 1e30;
            for (int run = 0; run < kRuns; ++run) {
                shell.Repack();
                slots = std::min(slots, lvbench::Seconds([&] {
                                     save(0);
                                     restore(1);
                                 }));
            }
            RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\Oakhollow\\Lumivista\\Desktop Position");
        }
        FreeLibrary(dll);
    }

    std::printf("desktop layout of %d icons put back after the shell re-packed it (best of %d)\n", kIcons,
                kRuns);
    std::printf("  put-back           %8.3f s  (read %.3f s, plan %.3f s, move %.3f s)\n", putBack, reading,
                planning, moving);
    std::printf("  every icon back    %s\n", restored ? "yes" : "NO");
    std::printf("  position reads     %ld for %d icons (at most once each: %s)\n", long(readsPerPutBack),
                kIcons, readsPerPutBack <= kIcons ? "yes" : "NO");
    std::printf("  bare moves         %8.3f s   put-back / bare moves   %.2f\n", bare, putBack / bare);
    std::printf("  bare moves, drawing at every move %.3f s (once)\n", unbatched);
    if (slots >= 0)
        std::printf("  slot restore (DLL) %8.3f s   put-back / slot restore %.2f\n", slots, putBack / slots);
    std::printf("  target             put-back <= 2 s: %s\n", putBack <= 2.0 ? "met" : "NOT MET");
    shell.Close();
    return restored && readsPerPutBack <= kIcons && putBack <= 2.0 ? 0 : 1;
}
