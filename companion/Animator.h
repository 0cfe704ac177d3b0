// The animated desktop icons, run inside the shell's process. Each animated item gets
// an image slot of its own in the list view's image list (so items that share a picture
// are not animated together); a timer per item replaces the slot's picture with the
// next frame. Stopping gives the item back its own image index.
#pragma once

#include "base/Handles.h"
#include "companion/CompanionSettings.h"

#include <commctrl.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace lvcompanion {

class Animator {
public:
    // Timers are set on owner, which hands WM_TIMER to OnTimer.
    explicit Animator(HWND owner) : owner_(owner) {}
    Animator(const Animator&) = delete;
    Animator& operator=(const Animator&) = delete;
    ~Animator() { StopAll(); }

    // Stops every animation, then animates each record whose file reads and whose item
    // exists in listView (a list view of the calling thread).
    void Reload(HWND listView, const std::vector<AniRecord>& records);
    void Stop(int desktopIndex);
    void StopAll();
    // 0 to 100, 50 the files' own rate; applies from each animation's next step.
    void SetSpeed(int speed);
    void OnTimer(UINT_PTR id);

private:
    struct Running {
        int index = 0;
        int originalImage = 0;
        int slot = 0;
        std::vector<lv::UniqueIcon> frames;
        std::vector<std::uint32_t> sequence;
        std::vector<std::uint32_t> jiffies;
        std::size_t step = 0;
    };
    void Start(const AniRecord& record);
    void ShowStep(Running& running);
    void SetItemImage(int index, int image) const;

    HWND owner_;
    HWND listView_ = nullptr;
    HIMAGELIST imageList_ = nullptr;
    std::vector<std::unique_ptr<Running>> running_;
    std::vector<int> freeSlots_; // slots of imageList_ added earlier and free again
    int speed_ = 50;
};

} // namespace lvcompanion
