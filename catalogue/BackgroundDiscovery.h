// The slow pages read off the user-interface thread: the desktop items of page 7 and the
// walk of HKEY_CLASSES_ROOT of page 8, each on a thread of its own, started after the
// main window is shown. The readers hand what they find over as plain data; the window's
// thread takes it (Take) when told, and alone creates the entries and rows. Nothing of the
// window or of the catalogue is touched by a reader.
#pragma once

#include "catalogue/FoundIcons.h"

#include <atomic>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace lv {

class BackgroundDiscovery {
public:
    // notify runs on a reader's thread when found icons wait to be taken and none were
    // waiting before: it must only post a message (and never wait for the window).
    explicit BackgroundDiscovery(std::function<void()> notify);
    BackgroundDiscovery(const BackgroundDiscovery&) = delete;
    BackgroundDiscovery& operator=(const BackgroundDiscovery&) = delete;
    // Stops the readers.
    ~BackgroundDiscovery();

    void ReadDesktopItems(DesktopItemsReading reading);
    void WalkSystemIcons(std::wstring homeDir);

    struct Found {
        std::vector<FoundIcon> desktopItems;
        std::vector<FoundIcon> systemIcons;
        // The reader has ended (complete, stopped or failed): nothing more comes.
        bool desktopItemsDone = false;
        bool systemIconsDone = false;
    };
    // What was found since the last call, in the order found.
    Found Take();

    // The program wrote to the registry: a recording of the defaults under way looks at
    // the journal of changes again (or, without one, is dropped).
    void RegistryWritten() { ++registryWrites_; }
    // Asks the readers to stop, without waiting: the walk stops between two keys, the
    // desktop items after the one being read.
    void RequestStop();
    // Asks them to stop and waits until they have. What was not taken is dropped. Harmless
    // when they have ended.
    void Stop();

private:
    void Hand(std::vector<FoundIcon> Found::*list, FoundIcon&& icon);
    void End(bool Found::*done);
    void Notify(std::unique_lock<std::mutex>& lock);

    std::function<void()> notify_;
    std::mutex lock_;
    Found pending_;
    bool notified_ = false;
    bool stopped_ = false;
    std::atomic<unsigned> registryWrites_{0};
    // Last, so that they are stopped and joined before what they use goes.
    std::jthread desktopItems_;
    std::jthread systemIcons_;
};

} // namespace lv
