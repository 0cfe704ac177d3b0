// Desktop layouts that follow the display, while the program runs. With "keep" on, the
// layout of the set-up in force is kept up to date in the layout store (one reading of the
// icons every few seconds, never while a change is under way), and when the set-up changes
// or the shell starts anew the keeper waits until the shell has finished re-packing its
// icons and puts back the layout saved for the set-up now in force; a set-up seen for the
// first time is left as the shell made it and recorded from then on. With "lock" on, a
// re-packing by anyone else is undone at the next tick, while the user's own moves, and what
// the program itself arranges, become the layout; the lock alone stores nothing, it holds
// the layout of the set-up in force for the run. With both off it reads nothing, writes
// nothing and moves nothing.
#pragma once

#include "settings/DesktopLayoutStore.h"
#include "settings/DesktopReading.h"

#include <optional>
#include <string>

namespace lv {

class DesktopLayoutKeeper {
public:
    // Between readings of the icons while only the layouts are kept.
    static constexpr DWORD kReadingIntervalMs = 3000;
    // After the last sign of a change, the shell is given this long before its desktop can
    // count as settled; then two readings a tick apart must find the icons where they were.
    static constexpr DWORD kQuietMs = 2000;
    // A desktop still moving after this long is taken as it stands.
    static constexpr DWORD kLongestSettleMs = 30000;
    // Between full readings the lock looks at the number of icons and at this many of them,
    // spread over the list, at every tick: a re-packing moves most icons, and a look at a
    // few costs a desktop of hundreds a few messages instead of two per icon.
    static constexpr int kLockSample = 32;

    explicit DesktopLayoutKeeper(std::wstring settingsKey) : store_(std::move(settingsKey)) {}

    // The two options. atStart: the settings load sets them, and the desktop counts as
    // changed: the shell may have re-packed it since the program last saw it.
    void Keep(bool on, bool atStart);
    void Lock(bool on, bool atStart);
    bool Active() const { return keep_ || lock_; }

    // A change is under way: the display changed (a mode, a monitor, a driver reset) or the
    // shell made its taskbar anew.
    void ChangeUnderWay();
    // Every second.
    void Tick();
    // The program itself arranged or restored the icons, or saved them ("Save"): the desktop
    // as it stands now is the layout.
    void TakeDesktopAsLayout();

private:
    void BeginChange(DWORD now);
    void Settle(DWORD now);
    void Watch(DWORD now);
    // The lock's look between readings: another list view, another count, or a sampled icon
    // elsewhere than accepted.
    bool LooksMoved() const;
    // The reading becomes the layout in force (and the stored one, when kept).
    void Accept(const DesktopReading& reading);
    void Stop();

    DesktopLayoutStore store_;
    bool keep_ = false;
    bool lock_ = false;

    // The set-up the last tick found; a difference is a change.
    std::wstring setupSeen_;
    bool settling_ = false;
    DWORD changedAt_ = 0; // the last sign of the change under way
    DWORD settleStartedAt_ = 0;
    std::optional<DesktopReading> previous_; // while settling: the reading a tick before
    DWORD lastReadingAt_ = 0;

    // The layout in force: the desktop as last accepted, for the set-up and the list view
    // it was read from.
    std::optional<DesktopReading> accepted_;
    // The layout last written for accepted_'s set-up: nothing is written while it is the same.
    std::optional<lvcompanion::DesktopLayout> stored_;
};

} // namespace lv
