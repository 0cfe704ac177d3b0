// The animated desktop icons, run inside the shell's process. Each animated item gets
// an image slot of its own in the list view's image list (so items that share a picture
// are not animated together); a timer per item puts the next frame into the slot.
// Stopping gives the item back its own image index, and the agent's release gives the
// image list back the slots it added.
//
// The frames come decoded from the caller (AgentParcels.h): nothing is read from a file
// here. What the animations hold in the shell stays bounded whatever the files: frames are
// kept as pixels at the icon size (items showing one file share them), at most
// kMaxFrameBytes in all, and every frame reaches the image list through one canvas of
// two bitmaps, so the agent holds two GDI objects however many items are animated.
//
// The image list belongs to the shell, which may replace it (and destroy the old one)
// whenever it likes: before every write the list is checked to be still the list view's.
#pragma once

#include "base/Handles.h"
#include "companion/AgentParcels.h"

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
    ~Animator() { Release(); }

    // Stops every animation, then animates each item that exists in listView (a list view
    // of the calling thread) with frames at the size of its icons, while the frames fit.
    void Reload(HWND listView, const std::vector<AnimatedItem>& items);
    void Stop(int desktopIndex);
    void StopAll();
    // Stops every animation and removes the image slots this animator added from the image
    // list, as far as they are its last images: removing one from the middle would move the
    // shell's own images after it onto other items.
    void Release();
    // The size of the icons in listView's image list; 0 x 0 without one.
    static SIZE IconSize(HWND listView);
    // 0 to 100, 50 the files' own rate; applies from each animation's next step.
    void SetSpeed(int speed);
    void OnTimer(UINT_PTR id);

    // The animator's own counts, for what it holds in the shell.
    int GdiObjects() const;
    std::size_t FrameBytes() const;
    int RunningCount() const { return static_cast<int>(running_.size()); }

private:
    struct Running {
        int index = 0;
        int originalImage = 0;
        int slot = 0;
        std::shared_ptr<const AnimationFrames> animation;
        std::size_t step = 0;
    };
    // One 32-bit colour bitmap and one mask of the icon size, through which every frame
    // is copied into the image list.
    class Canvas {
    public:
        bool Prepare(int width, int height);
        // Puts the frame into slot (a new slot for -1); the slot, or -1 on failure.
        int Put(HIMAGELIST imageList, int slot, const lv::formats::Image& frame);
        int GdiObjects() const { return (colour_ ? 1 : 0) + (mask_ ? 1 : 0); }
        void Release();

    private:
        int width_ = 0, height_ = 0;
        lv::UniqueBitmap colour_, mask_;
        std::uint32_t* colourBits_ = nullptr;
        std::uint8_t* maskBits_ = nullptr;
    };

    void Start(const AnimatedItem& item, SIZE iconSize);
    void ShowStep(Running& running);
    // The list view is there and still shows imageList_: only then may the list be written.
    bool ListStillShown() const;
    // The list went away or was replaced: every animation stops without touching it.
    void LetGoOfList();
    int ItemImage(int index) const;
    void SetItemImage(int index, int image) const;

    HWND owner_;
    HWND listView_ = nullptr;
    HIMAGELIST imageList_ = nullptr;
    std::vector<std::unique_ptr<Running>> running_;
    std::vector<int> addedSlots_; // slots this animator added to imageList_
    std::vector<int> freeSlots_;  // of those, the ones no animation uses now
    Canvas canvas_;
    int speed_ = 50;
};

} // namespace lvcompanion
