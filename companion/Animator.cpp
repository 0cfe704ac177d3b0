/*
 * Plays animated cursors on desktop list view items by repainting one image list slot per item.
 * Reload stops what runs, then Start gives each record a slot, points the item at it and shows the
 * first step. ShowStep draws a frame through the shared canvas and sets a timer on the owner
 * window, whose WM_TIMER comes back through OnTimer to show the next. Stop gives the item its own
 * image back and keeps the slot in freeSlots_ for a later Start.
 */
#include "companion/Animator.h"

#include "formats/ImageHandles.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <set>

namespace lvcompanion {

bool Animator::Canvas::Prepare(int width, int height) {
    // Bitmaps of the right size are kept, so playing steps of one size creates no new GDI objects.
    if (colour_ && mask_ && width == width_ && height == height_)
        return true;
    Release();
    BITMAPINFO info = lv::formats::TopDown32BitInfo(width, height);
    void* colourBits = nullptr;
    colour_.reset(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &colourBits, nullptr, 0));
    // The mask: one bit per pixel, rows padded to 32 bits, colour 0 black and 1 white.
    struct {
        BITMAPINFOHEADER header;
        RGBQUAD colours[2];
    } maskInfo{};
    // Copying the header keeps the mask the same size and top-down like the colour bitmap, so row
    // y means the same line in both.
    maskInfo.header = info.bmiHeader;
    maskInfo.header.biBitCount = 1;
    maskInfo.colours[1] = RGBQUAD{255, 255, 255, 0};
    void* maskBits = nullptr;
    mask_.reset(CreateDIBSection(nullptr, reinterpret_cast<BITMAPINFO*>(&maskInfo), DIB_RGB_COLORS, &maskBits,
                                 nullptr, 0));
    if (!colour_ || !mask_ || !colourBits || !maskBits) {
        Release();
        return false;
    }
    width_ = width;
    height_ = height;
    colourBits_ = static_cast<std::uint32_t*>(colourBits);
    maskBits_ = static_cast<std::uint8_t*>(maskBits);
    return true;
}

int Animator::Canvas::Put(HIMAGELIST imageList, int slot, const lv::formats::Image& frame) {
    if (!Prepare(frame.width, frame.height))
        return -1;
    std::memcpy(colourBits_, frame.pixels.data(), frame.pixels.size() * sizeof(std::uint32_t));
    // Rows are padded to whole 32-bit words: a width of 48 gives (48 + 31) / 32 = 2 words, 8
    // bytes.
    const std::size_t stride = ((static_cast<std::size_t>(width_) + 31) / 32) * 4;
    // The loop below only sets bits, so those of the previous frame must be cleared first.
    std::memset(maskBits_, 0, stride * static_cast<std::size_t>(height_));
    // The leftmost pixel is the highest bit: x = 10 lands in byte 1 as 0x80 >> 2 = 0x20. A set bit
    // makes the pixel transparent in the image list.
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x)
            if (frame.mask[static_cast<std::size_t>(y) * width_ + x])
                maskBits_[static_cast<std::size_t>(y) * stride + x / 8] |=
                    static_cast<std::uint8_t>(0x80 >> (x % 8));
    GdiFlush();
    // A negative slot asks for a new one. The image list copies both bitmaps, so the canvas can be
    // overwritten at once for the next frame.
    if (slot < 0)
        return ImageList_Add(imageList, colour_.get(), mask_.get());
    return ImageList_Replace(imageList, slot, colour_.get(), mask_.get()) ? slot : -1;
}

void Animator::Canvas::Release() {
    colour_.reset();
    mask_.reset();
    colourBits_ = nullptr;
    maskBits_ = nullptr;
    width_ = height_ = 0;
}

void Animator::Reload(HWND listView, const std::vector<AniRecord>& records) {
    // Must come before the handles below change, because Stop restores images and frees slots
    // through the old list view.
    StopAll();
    if (!listView)
        return;
    HIMAGELIST imageList =
        reinterpret_cast<HIMAGELIST>(SendMessageW(listView, LVM_GETIMAGELIST, LVSIL_NORMAL, 0));
    // Slot numbers mean something only in the image list they came from; in another one they would
    // overwrite foreign icons.
    if (listView != listView_ || imageList != imageList_)
        freeSlots_.clear();
    listView_ = listView;
    imageList_ = imageList;
    if (!imageList_)
        return;
    // Items showing the same file share its frames.
    std::map<std::wstring, std::shared_ptr<const AnimationFrames>> byFile;
    // The map entry is passed by reference: the first Start that loads the file fills it, and
    // later records for that file find it there.
    for (const AniRecord& record : records)
        Start(record, byFile[record.file]);
}

void Animator::Start(const AniRecord& record, std::shared_ptr<const AnimationFrames>& fileFrames) {
    int count = int(SendMessageW(listView_, LVM_GETITEMCOUNT, 0, 0));
    if (record.desktopIndex < 0 || record.desktopIndex >= count)
        return;
    Stop(record.desktopIndex); // a second record for the same item replaces the first
    std::shared_ptr<const AnimationFrames> animation = fileFrames;
    if (!animation) {
        int cx = 32, cy = 32;
        ImageList_GetIconSize(imageList_, &cx, &cy);
        animation = LoadAnimation(record.file, cx, cy);
        // The limit covers the frames of all running animations together, each file counted once.
        if (!animation || FrameBytes() + animation->Bytes() > kMaxFrameBytes)
            return; // the item keeps its own icon
        fileFrames = animation;
    }

    LVITEMW item{};
    // Asked after the Stop above, so the answer is the item's own image and not the slot of an
    // earlier animation.
    item.mask = LVIF_IMAGE;
    item.iItem = record.desktopIndex;
    if (!SendMessageW(listView_, LVM_GETITEMW, 0, LPARAM(&item)))
        return;
    auto running = std::make_unique<Running>();
    running->index = record.desktopIndex;
    running->originalImage = item.iImage;
    running->animation = std::move(animation);
    const lv::formats::Image& first = running->animation->frames[running->animation->sequence.front()];
    int slot = -1;
    if (!freeSlots_.empty()) {
        slot = canvas_.Put(imageList_, freeSlots_.back(), first);
        // Dropped from the free list only once the frame is in; after a failure the slot stays
        // available.
        if (slot >= 0)
            freeSlots_.pop_back();
    } else {
        slot = canvas_.Put(imageList_, -1, first);
    }
    if (slot < 0)
        return;
    running->slot = slot;
    SetItemImage(running->index, running->slot);
    running_.push_back(std::move(running));
    ShowStep(*running_.back());
}

void Animator::ShowStep(Running& running) {
    const AnimationFrames& animation = *running.animation;
    // The item keeps its image index; only the picture in the slot changes, which is why the
    // redraw has to be requested.
    canvas_.Put(imageList_, running.slot, animation.frames[animation.sequence[running.step]]);
    SendMessageW(listView_, LVM_REDRAWITEMS, WPARAM(running.index), LPARAM(running.index));
    UpdateWindow(listView_);
    // The id is the index plus one, so icon 0 has a nonzero id; OnTimer and Stop use the same
    // rule. Setting an existing id replaces that timer, which gives each step its own length and
    // lets a new speed take effect from the next step.
    SetTimer(owner_, UINT_PTR(running.index) + 1,
             AniStepMilliseconds(animation.jiffies[running.step], speed_), nullptr);
}

void Animator::OnTimer(UINT_PTR id) {
    for (auto& running : running_) {
        if (UINT_PTR(running->index) + 1 != id)
            continue;
        if (!IsWindow(listView_)) {
            // StopAll empties the list being looped over, so the method must return right after
            // it.
            StopAll();
            return;
        }
        running->step = (running->step + 1) % running->animation->sequence.size();
        ShowStep(*running);
        return;
    }
    // No animation owns this id, so the timer is ended rather than left to fire again.
    KillTimer(owner_, id);
}

void Animator::SetItemImage(int index, int image) const {
    LVITEMW item{};
    item.mask = LVIF_IMAGE;
    item.iItem = index;
    item.iImage = image;
    SendMessageW(listView_, LVM_SETITEMW, 0, LPARAM(&item));
}

void Animator::Stop(int desktopIndex) {
    auto found = std::find_if(running_.begin(), running_.end(),
                              [&](const auto& running) { return running->index == desktopIndex; });
    if (found == running_.end())
        return;
    KillTimer(owner_, UINT_PTR(desktopIndex) + 1);
    if (IsWindow(listView_)) {
        SetItemImage((*found)->index, (*found)->originalImage);
        // The slot is kept for reuse, since removing it from the image list would shift the
        // indices of the images after it.
        freeSlots_.push_back((*found)->slot);
        SendMessageW(listView_, LVM_REDRAWITEMS, WPARAM(desktopIndex), LPARAM(desktopIndex));
        UpdateWindow(listView_);
    }
    running_.erase(found);
    // The canvas is shared, so its bitmaps can go only when the last animation has ended.
    if (running_.empty())
        canvas_.Release();
}

void Animator::StopAll() {
    // Start keeps indices unique, so each Stop removes exactly the entry named here and the loop
    // ends.
    while (!running_.empty())
        Stop(running_.back()->index);
}

void Animator::SetSpeed(int speed) {
    speed_ = std::clamp(speed, 0, 100);
}

int Animator::GdiObjects() const {
    return canvas_.GdiObjects();
}

std::size_t Animator::FrameBytes() const {
    // Items playing the same file hold the same pointer, so three of them add its frames once.
    std::set<const AnimationFrames*> counted;
    std::size_t total = 0;
    for (const auto& running : running_)
        if (counted.insert(running->animation.get()).second)
            total += running->animation->Bytes();
    return total;
}

} // namespace lvcompanion
