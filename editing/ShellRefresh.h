// Making the shell reload its icons: the shell looks at changed icon values only when the
// icon size changes, so the size is toggled and toggled back with a settings-change
// broadcast after each step. The desktop icons keep their places through the companion's
// scratch arrangement slot.
#pragma once

#include <windows.h>

#include <string>

namespace lv {

class EditingCompanion;

// Slot of the saved desktop arrangements used for the time of one refresh.
inline constexpr int kScratchArrangementSlot = 11;
// Each top-level window gets this long to answer a broadcast.
inline constexpr UINT kBroadcastTimeoutMs = 10000;
inline constexpr wchar_t kWindowMetricsKey[] = L"Control Panel\\Desktop";
inline constexpr wchar_t kWindowMetricsSection[] = L"WindowMetrics";
inline constexpr wchar_t kShellIconSizeValue[] = L"Shell Icon Size";

// What one refresh did, for the caller that wants to know (the program ignores it).
struct RefreshOutcome {
    std::wstring remembered; // the size read before the toggle
    bool toggled = false;    // both writes and both broadcasts happened
};

// Saves the icon positions, removes the hook, toggles "Shell Icon Size" to "31" and back
// (to no value when there was none) with a broadcast after each write, puts the hook back and restores the
// positions. A failing registry write ends the toggle early, but the hook and the positions are always put
// back (and the remembered size written back once more, in case the first write got through).
RefreshOutcome RefreshShellIcons(EditingCompanion& companion);

// WM_SETTINGCHANGE with SPI_SETNONCLIENTMETRICS to every top-level window, skipping hung
// ones and giving each at most kBroadcastTimeoutMs.
void BroadcastMetricsChange();

} // namespace lv
