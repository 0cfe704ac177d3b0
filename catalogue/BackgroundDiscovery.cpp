#include "catalogue/BackgroundDiscovery.h"

#include "base/SystemChanges.h"

namespace lv {

BackgroundDiscovery::BackgroundDiscovery(std::function<void()> notify) : notify_(std::move(notify)) {}

BackgroundDiscovery::~BackgroundDiscovery() {
    Stop();
}

void BackgroundDiscovery::ReadDesktopItems(DesktopItemsReading reading) {
    desktopItems_ = std::jthread([this, reading = std::move(reading)](std::stop_token stop) {
        try {
            lv::ReadDesktopItems(
                reading, [this](FoundIcon&& icon) { Hand(&Found::desktopItems, std::move(icon)); }, stop);
        } catch (...) {
            // Nothing may leave a thread; the page keeps what was handed over.
        }
        End(&Found::desktopItemsDone);
    });
}

void BackgroundDiscovery::WalkSystemIcons(std::wstring homeDir) {
    systemIcons_ = std::jthread([this, homeDir = std::move(homeDir)](std::stop_token stop) {
        try {
            lv::WalkSystemIcons(
                {homeDir, &registryWrites_, JournalInForce()},
                [this](FoundIcon&& icon) { Hand(&Found::systemIcons, std::move(icon)); }, stop);
        } catch (...) {
            // Nothing may leave a thread; the page keeps what was handed over.
        }
        End(&Found::systemIconsDone);
    });
}

void BackgroundDiscovery::Hand(std::vector<FoundIcon> Found::*list, FoundIcon&& icon) {
    std::unique_lock<std::mutex> lock(lock_);
    if (stopped_)
        return;
    (pending_.*list).push_back(std::move(icon));
    Notify(lock);
}

void BackgroundDiscovery::End(bool Found::*done) {
    std::unique_lock<std::mutex> lock(lock_);
    if (stopped_)
        return;
    pending_.*done = true;
    Notify(lock);
}

// One message waits at most: the window takes everything found when it comes, however
// much came meanwhile.
void BackgroundDiscovery::Notify(std::unique_lock<std::mutex>& lock) {
    if (notified_)
        return;
    notified_ = true;
    lock.unlock();
    if (notify_)
        notify_();
}

BackgroundDiscovery::Found BackgroundDiscovery::Take() {
    std::lock_guard<std::mutex> lock(lock_);
    Found found = std::move(pending_);
    pending_ = Found();
    // A reader that has ended stays ended.
    pending_.desktopItemsDone = found.desktopItemsDone;
    pending_.systemIconsDone = found.systemIconsDone;
    notified_ = false;
    return found;
}

void BackgroundDiscovery::RequestStop() {
    desktopItems_.request_stop();
    systemIcons_.request_stop();
}

void BackgroundDiscovery::Stop() {
    // Both asked first: the walk stops while the desktop item under way is finished.
    RequestStop();
    for (std::jthread* reader : {&desktopItems_, &systemIcons_})
        if (reader->joinable())
            reader->join();
    std::lock_guard<std::mutex> lock(lock_);
    stopped_ = true;
    pending_ = Found();
}

} // namespace lv
