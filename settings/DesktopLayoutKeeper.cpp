#include "settings/DesktopLayoutKeeper.h"

#include "base/RegIniFile.h"
#include "base/ShellDesktop.h"
#include "companion/DesktopItems.h"

#include <algorithm>

namespace lv {

using lvcompanion::DesktopLayout;

namespace {

// Every row of a short list; of a long one, rows spread evenly over it.
std::vector<int> SampleRows(int count, int most) {
    std::vector<int> rows;
    for (int k = 0; k < std::min(count, most); ++k)
        rows.push_back(count <= most ? k : int(static_cast<long long>(k) * count / most));
    return rows;
}

} // namespace

void DesktopLayoutKeeper::Keep(bool on, bool atStart) {
    if (on == keep_)
        return;
    keep_ = on;
    stored_.reset();
    if (!on) {
        if (!Active())
            Stop();
    } else if (atStart || settling_) {
        BeginChange(GetTickCount());
    } else {
        TakeDesktopAsLayout();
    }
}

void DesktopLayoutKeeper::Lock(bool on, bool atStart) {
    if (on == lock_)
        return;
    lock_ = on;
    if (!on) {
        if (!Active())
            Stop();
    } else if (atStart || settling_) {
        BeginChange(GetTickCount());
    } else {
        TakeDesktopAsLayout();
    }
}

void DesktopLayoutKeeper::ChangeUnderWay() {
    if (Active())
        BeginChange(GetTickCount());
}

void DesktopLayoutKeeper::BeginChange(DWORD now) {
    if (!settling_) {
        settling_ = true;
        settleStartedAt_ = now;
    }
    previous_.reset();
    changedAt_ = now;
}

void DesktopLayoutKeeper::Tick() {
    if (!Active())
        return;
    const DWORD now = GetTickCount();
    // Monitors, modes and scalings are the system's to tell, at no cost to the shell: a
    // change shows here even when its message went to another window.
    const std::wstring setup = CurrentSetupText();
    if (setup != setupSeen_) {
        setupSeen_ = setup;
        BeginChange(now);
    }
    if (settling_)
        Settle(now);
    else
        Watch(now);
}

// The shell re-packs its icons in its own time after a change: they are looked at only once
// the change has been quiet a while, and taken when two readings a tick apart agree.
void DesktopLayoutKeeper::Settle(DWORD now) {
    const bool late = now - settleStartedAt_ >= kLongestSettleMs;
    if (now - changedAt_ < kQuietMs && !late)
        return;
    auto reading = ReadDesktop();
    // A shell starting anew shows its list view before it has filled it.
    if (!reading || reading->items.empty()) {
        previous_.reset();
        return;
    }
    const bool steady = previous_ && previous_->listView == reading->listView &&
                        previous_->setup == reading->setup &&
                        lvcompanion::SamePlaces(previous_->items, reading->items);
    if (!steady && !late) {
        previous_ = std::move(reading);
        return;
    }
    settling_ = false;
    previous_.reset();
    std::optional<DesktopLayout> layout;
    try {
        if (keep_)
            layout = store_.Find(reading->setup);
    } catch (const RegistryError&) {
    }
    // The lock alone remembers the one layout of this run, for the set-up it was taken on.
    if (!keep_ && accepted_ && accepted_->setup == reading->setup)
        layout = lvcompanion::LayoutOf(accepted_->items, accepted_->screens, accepted_->cell);
    if (layout)
        PutLayoutBack(*layout, *reading);
    // Recorded, and marked as the set-up in force, also when it is new or unchanged.
    stored_.reset();
    lastReadingAt_ = now;
    Accept(*reading);
}

bool DesktopLayoutKeeper::LooksMoved() const {
    const HWND listView = FindShellDesktopListView();
    if (listView != accepted_->listView)
        return true;
    const auto count = lvcompanion::ReadItemCount(listView);
    if (!count)
        return false;
    if (std::size_t(*count) != accepted_->items.size())
        return true;
    const std::vector<int> rows = SampleRows(*count, kLockSample);
    const auto positions = lvcompanion::ReadItemPositions(listView, rows);
    if (!positions)
        return false;
    for (std::size_t k = 0; k < rows.size(); ++k) {
        const lvcompanion::PlacedItem& was = accepted_->items[std::size_t(rows[k])];
        if ((*positions)[k] != lvcompanion::Point{was.x, was.y})
            return true;
    }
    return false;
}

void DesktopLayoutKeeper::Watch(DWORD now) {
    const bool due = !accepted_ || now - lastReadingAt_ >= kReadingIntervalMs;
    if (!due && !(lock_ && LooksMoved()))
        return;
    lastReadingAt_ = now;
    auto reading = ReadDesktop();
    if (!reading)
        return;
    if (accepted_ && (reading->setup != accepted_->setup || reading->listView != accepted_->listView)) {
        // The set-up changed while the icons were read, or another shell shows the desktop.
        BeginChange(now);
        return;
    }
    if (accepted_ && lock_ &&
        lvcompanion::RepackedByOthers(accepted_->items, reading->items, reading->cell)) {
        PutLayoutBack(lvcompanion::LayoutOf(accepted_->items, accepted_->screens, accepted_->cell), *reading);
        Accept(*reading);
        return;
    }
    if (!accepted_ || !lvcompanion::SamePlaces(accepted_->items, reading->items))
        Accept(*reading);
}

// Also while a change settles: what the program itself arranged wins over a layout still to
// be put back.
void DesktopLayoutKeeper::TakeDesktopAsLayout() {
    if (!Active())
        return;
    settling_ = false;
    previous_.reset();
    if (auto reading = ReadDesktop()) {
        lastReadingAt_ = GetTickCount();
        Accept(*reading);
    }
}

void DesktopLayoutKeeper::Accept(const DesktopReading& reading) {
    accepted_ = reading;
    setupSeen_ = reading.setup;
    // An empty desktop is a shell not yet filled more often than a user who removed every
    // icon: it never replaces a layout.
    if (!keep_ || reading.items.empty())
        return;
    DesktopLayout layout = lvcompanion::LayoutOf(reading.items, reading.screens, reading.cell);
    if (stored_ && *stored_ == layout)
        return;
    try {
        store_.Save(reading.setup, layout);
        stored_ = std::move(layout);
    } catch (const RegistryError&) {
        // Without a writable store the layouts are not kept; the next change tries again.
    }
}

void DesktopLayoutKeeper::Stop() {
    settling_ = false;
    previous_.reset();
    accepted_.reset();
    stored_.reset();
    setupSeen_.clear();
}

} // namespace lv
