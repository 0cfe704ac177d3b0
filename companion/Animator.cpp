#include "companion/Animator.h"

#include "companion/AniFile.h"
#include "companion/FileBytes.h"
#include "companion/IconHandles.h"

#include <algorithm>

namespace lvcompanion {

namespace {
constexpr std::size_t kMaxAniFileSize = 16 * 1024 * 1024;
}

void Animator::Reload(HWND listView, const std::vector<AniRecord>& records) {
    StopAll();
    if (!listView)
        return;
    HIMAGELIST imageList =
        reinterpret_cast<HIMAGELIST>(SendMessageW(listView, LVM_GETIMAGELIST, LVSIL_NORMAL, 0));
    if (listView != listView_ || imageList != imageList_)
        freeSlots_.clear();
    listView_ = listView;
    imageList_ = imageList;
    if (!imageList_)
        return;
    for (const AniRecord& record : records)
        Start(record);
}

void Animator::Start(const AniRecord& record) {
    int count = int(SendMessageW(listView_, LVM_GETITEMCOUNT, 0, 0));
    if (record.desktopIndex < 0 || record.desktopIndex >= count)
        return;
    auto bytes = ReadFileBytes(record.file, kMaxAniFileSize);
    if (!bytes)
        return;
    auto ani = ParseAniFile(bytes->data(), bytes->size());
    if (!ani)
        return;
    int cx = 32, cy = 32;
    ImageList_GetIconSize(imageList_, &cx, &cy);

    auto running = std::make_unique<Running>();
    running->index = record.desktopIndex;
    for (const auto& frame : ani->frames) {
        running->frames.push_back(IconFromIcoBytes(frame, cx, cy));
        if (!running->frames.back())
            return; // a frame that does not load: leave this icon as it is
    }
    running->sequence = std::move(ani->sequence);
    running->jiffies = std::move(ani->jiffies);

    Stop(record.desktopIndex); // a second record for the same item replaces the first
    LVITEMW item{};
    item.mask = LVIF_IMAGE;
    item.iItem = record.desktopIndex;
    if (!SendMessageW(listView_, LVM_GETITEMW, 0, LPARAM(&item)))
        return;
    running->originalImage = item.iImage;

    HICON first = running->frames[running->sequence.front()].get();
    if (!freeSlots_.empty()) {
        running->slot = freeSlots_.back();
        freeSlots_.pop_back();
        ImageList_ReplaceIcon(imageList_, running->slot, first);
    } else {
        running->slot = ImageList_AddIcon(imageList_, first);
        if (running->slot < 0)
            return;
    }
    SetItemImage(running->index, running->slot);
    running_.push_back(std::move(running));
    ShowStep(*running_.back());
}

void Animator::ShowStep(Running& running) {
    HICON frame = running.frames[running.sequence[running.step]].get();
    ImageList_ReplaceIcon(imageList_, running.slot, frame);
    SendMessageW(listView_, LVM_REDRAWITEMS, WPARAM(running.index), LPARAM(running.index));
    UpdateWindow(listView_);
    SetTimer(owner_, UINT_PTR(running.index) + 1, AniStepMilliseconds(running.jiffies[running.step], speed_),
             nullptr);
}

void Animator::OnTimer(UINT_PTR id) {
    for (auto& running : running_) {
        if (UINT_PTR(running->index) + 1 != id)
            continue;
        if (!IsWindow(listView_)) {
            StopAll();
            return;
        }
        running->step = (running->step + 1) % running->sequence.size();
        ShowStep(*running);
        return;
    }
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
        freeSlots_.push_back((*found)->slot);
        SendMessageW(listView_, LVM_REDRAWITEMS, WPARAM(desktopIndex), LPARAM(desktopIndex));
        UpdateWindow(listView_);
    }
    running_.erase(found);
}

void Animator::StopAll() {
    while (!running_.empty())
        Stop(running_.back()->index);
}

void Animator::SetSpeed(int speed) {
    speed_ = std::clamp(speed, 0, 100);
}

} // namespace lvcompanion
