#include "companion/Animator.h"

#include "formats/ImageHandles.h"

#include <algorithm>
#include <cstring>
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

SIZE Animator::IconSize(HWND listView) {
    auto imageList =
        listView ? reinterpret_cast<HIMAGELIST>(SendMessageW(listView, LVM_GETIMAGELIST, LVSIL_NORMAL, 0))
                 : nullptr;
    int cx = 0, cy = 0;
    if (!imageList || !ImageList_GetIconSize(imageList, &cx, &cy))
        return {0, 0};
    return {cx, cy};
}

bool Animator::ListStillShown() const {
    return imageList_ && IsWindow(listView_) &&
           reinterpret_cast<HIMAGELIST>(SendMessageW(listView_, LVM_GETIMAGELIST, LVSIL_NORMAL, 0)) ==
               imageList_;
}

void Animator::Reload(HWND listView, const std::vector<AnimatedItem>& items) {
    StopAll();
    if (!listView)
        return;
    HIMAGELIST imageList =
        reinterpret_cast<HIMAGELIST>(SendMessageW(listView, LVM_GETIMAGELIST, LVSIL_NORMAL, 0));
    if (listView != listView_ || imageList != imageList_) {
        // The slots were in a list this animator no longer writes to.
        addedSlots_.clear();
        freeSlots_.clear();
    }
    listView_ = listView;
    imageList_ = imageList;
    if (!imageList_)
        return;
    const SIZE iconSize = IconSize(listView_);
    for (const AnimatedItem& item : items)
        Start(item, iconSize);
}

void Animator::Start(const AnimatedItem& item, SIZE iconSize) {
    if (!imageList_)
        return;
    int count = int(SendMessageW(listView_, LVM_GETITEMCOUNT, 0, 0));
    if (!item.animation || item.desktopIndex < 0 || item.desktopIndex >= count)
        return;
    Stop(item.desktopIndex); // a second record for the same item replaces the first
    const std::shared_ptr<const AnimationFrames>& animation = item.animation;
    // Frames of another size (the shell changed its icons since the caller asked) are not
    // stretched here: the item keeps its own icon until the next reload.
    if (animation->width != iconSize.cx || animation->height != iconSize.cy || animation->sequence.empty())
        return;
    const bool shared = std::any_of(running_.begin(), running_.end(),
                                    [&](const auto& running) { return running->animation == animation; });
    if (!shared && FrameBytes() + animation->Bytes() > kMaxFrameBytes)
        return;

    LVITEMW lvItem{};
    lvItem.mask = LVIF_IMAGE;
    lvItem.iItem = item.desktopIndex;
    if (!SendMessageW(listView_, LVM_GETITEMW, 0, LPARAM(&lvItem)))
        return;
    auto running = std::make_unique<Running>();
    running->index = item.desktopIndex;
    running->originalImage = lvItem.iImage;
    running->animation = animation;
    const lv::formats::Image& first = animation->frames[animation->sequence.front()];
    int slot = -1;
    if (!freeSlots_.empty()) {
        slot = canvas_.Put(imageList_, freeSlots_.back(), first);
        if (slot >= 0)
            freeSlots_.pop_back();
    } else {
        slot = canvas_.Put(imageList_, -1, first);
        if (slot >= 0)
            addedSlots_.push_back(slot);
    }
    if (slot < 0)
        return;
    running->slot = slot;
    SetItemImage(running->index, running->slot);
    running_.push_back(std::move(running));
    ShowStep(*running_.back());
}

void Animator::ShowStep(Running& running) {
    if (!ListStillShown()) {
        LetGoOfList();
        return;
    }
    const AnimationFrames& animation = *running.animation;
    canvas_.Put(imageList_, running.slot, animation.frames[animation.sequence[running.step]]);
    SendMessageW(listView_, LVM_REDRAWITEMS, WPARAM(running.index), LPARAM(running.index));
    UpdateWindow(listView_);
    SetTimer(owner_, UINT_PTR(running.index) + 1,
             AniStepMilliseconds(animation.jiffies[running.step], speed_), nullptr);
}

void Animator::OnTimer(UINT_PTR id) {
    for (auto& running : running_) {
        if (UINT_PTR(running->index) + 1 != id)
            continue;
        running->step = (running->step + 1) % running->animation->sequence.size();
        ShowStep(*running);
        return;
    }
    KillTimer(owner_, id);
}

int Animator::ItemImage(int index) const {
    LVITEMW item{};
    item.mask = LVIF_IMAGE;
    item.iItem = index;
    if (!SendMessageW(listView_, LVM_GETITEMW, 0, LPARAM(&item)))
        return -1;
    return item.iImage;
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
    const Running& running = **found;
    // The item gets its own image back unless the shell has given it another meanwhile.
    if (IsWindow(listView_) && ItemImage(running.index) == running.slot) {
        SetItemImage(running.index, running.originalImage);
        SendMessageW(listView_, LVM_REDRAWITEMS, WPARAM(desktopIndex), LPARAM(desktopIndex));
        UpdateWindow(listView_);
    }
    if (ListStillShown())
        freeSlots_.push_back(running.slot);
    running_.erase(found);
    if (running_.empty())
        canvas_.Release();
}

void Animator::StopAll() {
    // Start keeps indices unique, so each Stop removes exactly the entry named here and the loop
    // ends.
    while (!running_.empty())
        Stop(running_.back()->index);
}

void Animator::LetGoOfList() {
    // The slots lie in a list that is gone or no longer shown: nothing is given back to it.
    addedSlots_.clear();
    freeSlots_.clear();
    StopAll();
    imageList_ = nullptr;
}

void Animator::Release() {
    StopAll();
    if (ListStillShown()) {
        std::sort(addedSlots_.begin(), addedSlots_.end());
        int count = ImageList_GetImageCount(imageList_);
        while (!addedSlots_.empty() && addedSlots_.back() == count - 1 &&
               ImageList_Remove(imageList_, count - 1)) {
            addedSlots_.pop_back();
            --count;
        }
    }
    addedSlots_.clear();
    freeSlots_.clear();
    imageList_ = nullptr;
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
