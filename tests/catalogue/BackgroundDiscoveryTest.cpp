// The slow pages read on threads of their own: what they hand over, when, and what a stop
// or a failure leaves of "Defaults.txt". The readers are held at their first hand-over
// (the notification, which runs on the reader's thread) so that each test sees the state
// it checks, whatever the machine's speed.
#include "catalogue/BackgroundDiscovery.h"

#include "TestIcons.h"
#include "base/FileSystem.h"
#include "catalogue/RecordedDefaults.h"
#include "support/ScratchFolder.h"
#include "support/ScratchRegistry.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

// Enough types that a walk held at its first hand-over still has nearly all of its work ahead.
constexpr int kTypes = 40;
// One minute in milliseconds, for the waiting test and for the held reader alike. It is a limit
// for a run that hangs; in normal runs the events end the waits.
constexpr DWORD kWait = 60000;

std::wstring TypeKey(int i) {
    // Adding 100 gives every key three digits, from ".t100" to ".t139", so the alphabetical order
    // of the registry is also the order of the numbers. Without it ".t10" would come before ".t2".
    return L".t" + std::to_wstring(100 + i);
}

bool RecordsLeftIn(const std::wstring& folder) {
    // The length is checked first because the subtraction would wrap around for a name shorter
    // than four characters. "Defaults.txt.999.tmp" counts as a record left behind, "Defaults.txt"
    // does not.
    for (const std::wstring& name : lvtest::NamesIn(folder))
        if (name.size() > 4 && name.compare(name.size() - 4, 4, L".tmp") == 0)
            return true;
    return false;
}

// The notification of found icons: counted, and the first one held until released.
class Gate {
public:
    // The two events differ on purpose. The first resets itself, so one wait uses up one signal,
    // and several notifications before a wait merge into one. The second stays set once released,
    // so no later wait on it blocks.
    Gate()
        : notified_(CreateEventW(nullptr, FALSE, FALSE, nullptr)),
          release_(CreateEventW(nullptr, TRUE, FALSE, nullptr)) {}
    ~Gate() {
        SetEvent(release_);
        CloseHandle(notified_);
        CloseHandle(release_);
    }
    // The returned function keeps a pointer to this gate, so the gate must outlive the reader's
    // thread. The tests declare the gate before the discovery, which is therefore destroyed first.
    std::function<void()> Notify() {
        return [this] {
            // The count is atomic, so exactly one call sees it reach 1 even if several readers
            // notify at once.
            bool first = ++count_ == 1;
            // Signalled before the hold: the other way round, the test would wait for a reader
            // that is itself waiting for the test.
            SetEvent(notified_);
            if (first)
                WaitForSingleObject(release_, kWait);
        };
    }
    bool WaitNotified() { return WaitForSingleObject(notified_, kWait) == WAIT_OBJECT_0; }
    void Release() { SetEvent(release_); }

private:
    HANDLE notified_;
    HANDLE release_;
    std::atomic<int> count_{0};
};

class BackgroundDiscoveryTest : public ::testing::Test {
protected:
    BackgroundDiscoveryTest() {
        // The redirection has to come before the writes below, or they would land in the real
        // classes of the machine.
        registry.Redirect(HKEY_CLASSES_ROOT);
        for (int i = 0; i < kTypes; ++i) {
            // Type 0 thus becomes key ".t100" with the name "Type 0" and the icon "c:\0.ico"; the
            // tests compute the same strings to compare.
            lvtest::SetRegString(HKEY_CLASSES_ROOT, TypeKey(i), L"", L"Type " + std::to_wstring(i));
            lvtest::SetRegString(HKEY_CLASSES_ROOT, TypeKey(i) + L"\\defaulticon", L"",
                                 L"c:\\" + std::to_wstring(i) + L".ico");
        }
    }
    std::wstring Defaults() const { return home / L"Defaults.txt"; }

    // Takes what is found until the walk has ended.
    std::vector<lv::FoundIcon> TakeUntilDone(lv::BackgroundDiscovery& discovery, Gate& gate,
                                             std::vector<lv::FoundIcon> taken = {}) {
        // Takes before it waits, because notifications can merge and icons may be ready with no
        // signal left to come. The icons are kept before the end is tested, since one hand-over
        // can bring both the last icons and the end.
        for (;;) {
            lv::BackgroundDiscovery::Found found = discovery.Take();
            for (lv::FoundIcon& icon : found.systemIcons)
                taken.push_back(std::move(icon));
            if (found.systemIconsDone)
                return taken;
            if (!gate.WaitNotified()) {
                // An ASSERT cannot be used in a function that returns a value, so the failure is
                // added by hand and what was taken so far is returned.
                ADD_FAILURE() << "the walk never ended";
                return taken;
            }
        }
    }

    lvtest::ScratchRegistry registry;
    lvtest::ScratchFolder home;
};

TEST_F(BackgroundDiscoveryTest, RowsArriveBeforeTheWalkEnds) {
    Gate gate;
    lv::BackgroundDiscovery discovery(gate.Notify());
    discovery.WalkSystemIcons(home.Path());
    ASSERT_TRUE(gate.WaitNotified());
    // The walk waits in its first hand-over: it cannot have ended.
    lv::BackgroundDiscovery::Found first = discovery.Take();
    ASSERT_EQ(first.systemIcons.size(), 1u);
    EXPECT_FALSE(first.systemIconsDone);
    EXPECT_FALSE(lv::IsFile(Defaults())) << "recorded only once the walk is whole";
    gate.Release();
    // The icon already taken is passed along, so the list below starts with type 0 and has no gap.
    std::vector<lv::FoundIcon> all = TakeUntilDone(discovery, gate, std::move(first.systemIcons));

    ASSERT_EQ(all.size(), static_cast<std::size_t>(kTypes));
    for (int i = 0; i < kTypes; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(all[i].key, TypeKey(i)) << "in the registry's order, with the key found";
        EXPECT_EQ(all[i].name, L"Type " + std::to_wstring(i));
        EXPECT_EQ(all[i].location, L"c:\\" + std::to_wstring(i) + L".ico");
        EXPECT_EQ(all[i].defaultLocation, all[i].location);
    }
    EXPECT_EQ(lv::RecordedDefaults::Read(Defaults()).Size(), static_cast<std::size_t>(kTypes));
    EXPECT_FALSE(RecordsLeftIn(home.Path()));
}

TEST_F(BackgroundDiscoveryTest, StopDuringTheWalkEndsItAndLeavesNoRecords) {
    {
        // The block destroys the first discovery and its gate before the folder is checked and a
        // second walk begins there.
        Gate gate;
        lv::BackgroundDiscovery discovery(gate.Notify());
        discovery.WalkSystemIcons(home.Path());
        ASSERT_TRUE(gate.WaitNotified());
        // The stop is requested while the reader is still held. Released first, the walk could run
        // to its end and record before the request came.
        discovery.RequestStop();
        gate.Release();
        discovery.Stop();
        lv::BackgroundDiscovery::Found after = discovery.Take();
        EXPECT_TRUE(after.systemIcons.empty()) << "what was not taken is dropped";
    }
    EXPECT_FALSE(lv::IsFile(Defaults())) << "a walk stopped half-way records nothing";
    EXPECT_FALSE(RecordsLeftIn(home.Path()));

    // The next walk that completes records them all.
    Gate gate;
    lv::BackgroundDiscovery discovery(gate.Notify());
    discovery.WalkSystemIcons(home.Path());
    gate.Release();
    EXPECT_EQ(TakeUntilDone(discovery, gate).size(), static_cast<std::size_t>(kTypes));
    EXPECT_EQ(lv::RecordedDefaults::Read(Defaults()).Size(), static_cast<std::size_t>(kTypes));
}

TEST_F(BackgroundDiscoveryTest, RegistryWrittenDuringTheWalkDropsTheRecording) {
    Gate gate;
    lv::BackgroundDiscovery discovery(gate.Notify());
    discovery.WalkSystemIcons(home.Path());
    ASSERT_TRUE(gate.WaitNotified());
    // The write is reported while the walk is held half-way, so it is certain to fall inside it.
    // The icons are still all handed over; only the recording is given up.
    discovery.RegistryWritten();
    gate.Release();
    EXPECT_EQ(TakeUntilDone(discovery, gate).size(), static_cast<std::size_t>(kTypes)) << "all listed";
    EXPECT_FALSE(lv::IsFile(Defaults())) << "the next run records";
    EXPECT_FALSE(RecordsLeftIn(home.Path()));
}

TEST_F(BackgroundDiscoveryTest, AWalkThatFailsHalfWayRecordsNothing) {
    int handed = 0;
    // The walk is called directly here, without a thread. The third of forty hand-overs throws,
    // and the walk must turn that into a result instead of letting the exception out.
    lv::WalkEnd end = lv::WalkSystemIcons({home.Path()},
                                          [&](lv::FoundIcon&&) {
                                              if (++handed == 3)
                                                  throw std::runtime_error("disk full");
                                          },
                                          {});
    EXPECT_EQ(end, lv::WalkEnd::Failed);
    EXPECT_FALSE(lv::IsFile(Defaults()));
    EXPECT_FALSE(RecordsLeftIn(home.Path()));
}

TEST_F(BackgroundDiscoveryTest, RecordsOfStoppedRunsAreRemovedButNotThoseOfARunningOne) {
    lvtest::WriteBytes(home / L"Defaults.txt.999.tmp", "half a recording");
    // The handle does not share deletion, so Windows refuses to remove this file while it is open.
    // That is how a recording still in use differs from the closed one above.
    HANDLE held = CreateFileW((home / L"Defaults.txt.998.tmp").c_str(), GENERIC_WRITE, FILE_SHARE_READ,
                              nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    EXPECT_EQ(lv::WalkSystemIcons({home.Path()}, [](lv::FoundIcon&&) {}, {}), lv::WalkEnd::Complete);
    EXPECT_FALSE(lv::IsFile(home / L"Defaults.txt.999.tmp"));
    EXPECT_TRUE(lv::IsFile(home / L"Defaults.txt.998.tmp")) << "another run still records";
    EXPECT_EQ(lv::RecordedDefaults::Read(Defaults()).Size(), static_cast<std::size_t>(kTypes));
    // Closed only after the checks, since the open handle is what protects the file.
    CloseHandle(held);
}

// Desktop items handed over through the companion library, one at a time.
class CountingDesktop : public lv::DesktopIconSource {
public:
    explicit CountingDesktop(std::wstring home) : home_(std::move(home)) {}
    void GetIconFromList(int index) override {
        // Every call overwrites the same two files, so an item's picture and label can only be had
        // before the next call.
        lvtest::WriteBytes(home_ + L"\\TempIcon.ico", lvtest::MakeIconFileBytes(RGB(10 * index, 0, 0)));
        lvtest::WriteBytes(home_ + L"\\TempIcon.txt", "Item " + std::to_string(index) + "\r\n");
    }

private:
    std::wstring home_;
};

TEST_F(BackgroundDiscoveryTest, DesktopItemsArriveInOrderWithTheirPictures) {
    CountingDesktop desktop(home.Path());
    lv::DesktopItemsReading reading;
    reading.homeDir = home.Path();
    // The reader's thread uses this object through a plain pointer; it is declared before the
    // discovery and so outlives it.
    reading.source = &desktop;
    reading.count = [] { return 4; };
    Gate gate;
    // Opened before the reading starts, because this test looks at order and content and has no
    // need to hold the reader.
    gate.Release();
    lv::BackgroundDiscovery discovery(gate.Notify());
    discovery.ReadDesktopItems(reading);
    std::vector<lv::FoundIcon> items;
    // The same take-then-wait loop as TakeUntilDone, on the list and the end mark of the desktop
    // items.
    for (;;) {
        lv::BackgroundDiscovery::Found found = discovery.Take();
        for (lv::FoundIcon& icon : found.desktopItems)
            items.push_back(std::move(icon));
        if (found.desktopItemsDone)
            break;
        ASSERT_TRUE(gate.WaitNotified());
    }
    ASSERT_EQ(items.size(), 4u);
    for (int j = 0; j < 4; ++j) {
        SCOPED_TRACE(j);
        EXPECT_EQ(items[j].name, L"Item " + std::to_wstring(j));
        // The location is the same file for all four, so only the name and the picture can tell
        // the items apart.
        EXPECT_EQ(items[j].location, home / L"TempIcon.ico");
        EXPECT_TRUE(items[j].picture) << "taken before the next item overwrote the file";
    }
}

} // namespace
