// The animated desktop icons, run inside the shell's process. Each animated item gets
// an image slot of its own in the list view's image list (so items that share a picture
// are not animated together); a timer per item puts the next frame into the slot.
// Stopping gives the item back its own image index.
//
// What the animations hold in the shell stays bounded whatever the files: frames are
// kept as pixels at the icon size (items showing one file share them), at most
// kMaxFrameBytes in all, and every frame reaches the image list through one canvas of
// two bitmaps, so the agent holds two GDI objects however many items are animated.
#pragma once

#include "base/Handles.h"
#include "companion/Animation.h"
#include "companion/CompanionSettings.h"

#include <commctrl.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace lvcompanion {

// All frames of all running animations together.
inline constexpr std::size_t kMaxFrameBytes = 16u << 20;

class Animator {
public:
    // Timers are set on owner, which hands WM_TIMER to OnTimer.
    explicit Animator(HWND owner) : owner_(owner) {}
    Animator(const Animator&) = delete;
    Animator& operator=(const Animator&) = delete;
    ~Animator() { StopAll(); }

    // Stops every animation, then animates each record whose file reads and whose item
    // exists in listView (a list view of the calling thread), while the frames fit.
    void Reload(HWND listView, const std::vector<AniRecord>& records);
    void Stop(int desktopIndex);
    void StopAll();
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

    // fileFrames: the frames of record.file when another item shows them already; set
    // when this item reads them.
    void Start(const AniRecord& record, std::shared_ptr<const AnimationFrames>& fileFrames);
    void ShowStep(Running& running);
    void SetItemImage(int index, int image) const;

    HWND owner_;
    HWND listView_ = nullptr;
    HIMAGELIST imageList_ = nullptr;
    std::vector<std::unique_ptr<Running>> running_;
    std::vector<int> freeSlots_; // slots of imageList_ added earlier and free again
    Canvas canvas_;
    int speed_ = 50;
};

} // namespace lvcompanion
