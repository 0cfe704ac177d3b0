#include "companion/AgentRequests.h"

#include "companion/AgentParcels.h"
#include "companion/Agent.h"
#include "companion/Animation.h"
#include "companion/ItemIconFiles.h"
#include "companion/SharedSection.h"
#include "companion/ShellWindows.h"
#include "companion/StartPicture.h"

#include <map>

namespace lvcompanion {

namespace {

// What the parcel of the animations needs besides the animations: its counts and items.
constexpr std::size_t kRoomForItems = 16 + kMaxAnimatedItems * 8;

// The parcel put in a section of capacity bytes and the request sent with it. The
// section stays until the answer (or the time limit) and goes with the caller's
// section object, when given, for the answer to be read.
bool SendWithParcel(HWND agent, UINT request, const std::vector<std::uint8_t>& parcel, std::size_t capacity,
                    SharedSection* keep = nullptr) {
    SharedSection section = SharedSection::Create(capacity);
    if (!section || !section.WriteParcel(parcel))
        return false;
    LRESULT answer = 0;
    if (!SendToShell(agent, request, WPARAM(GetCurrentProcessId()), LPARAM(section.Number()), &answer) ||
        !answer)
        return false;
    if (keep)
        *keep = std::move(section);
    return true;
}

// The items of the animation table with their frames at cx x cy: a later record of one
// item replaces an earlier one, each file is read once, and frames stop at the budget.
std::vector<AnimatedItem> AnimatedItemsAt(int cx, int cy) {
    std::map<std::wstring, std::shared_ptr<const AnimationFrames>> byFile;
    std::map<int, std::shared_ptr<const AnimationFrames>> byItem;
    std::size_t frameBytes = 0;
    std::size_t parcelBytes = 0;
    for (const AniRecord& record : ReadAnimationTable()) {
        auto found = byFile.find(record.file);
        if (found == byFile.end()) {
            std::shared_ptr<const AnimationFrames> frames = LoadAnimation(record.file, cx, cy);
            if (frames &&
                (frameBytes + frames->Bytes() > kMaxFrameBytes ||
                 parcelBytes + AnimationParcelBytes(*frames) > kMaxAnimationsParcel - kRoomForItems))
                frames = nullptr;
            if (frames) {
                frameBytes += frames->Bytes();
                parcelBytes += AnimationParcelBytes(*frames);
            }
            found = byFile.emplace(record.file, std::move(frames)).first;
        }
        if (found->second)
            byItem[record.desktopIndex] = found->second;
        else
            byItem.erase(record.desktopIndex);
    }
    std::vector<AnimatedItem> items;
    for (auto& [index, animation] : byItem)
        items.push_back({index, animation});
    return items;
}

} // namespace

bool SendStartButtonLook(HWND agent, const StartButtonSettings& settings) {
    StartButtonParcel parcel;
    parcel.settings = settings;
    if (settings.use)
        parcel.picture = ReadStartPicture(settings.image);
    return SendWithParcel(agent, kApplyStartButton, EncodeStartButton(parcel), kMaxStartButtonParcel);
}

bool SendAnimations(HWND agent, int speed) {
    if (!agent)
        return false;
    SendToShell(agent, kSetAnimationSpeed, WPARAM(speed), 0);
    LRESULT size = 0;
    if (!SendToShell(agent, kQueryIconSize, 0, 0, &size))
        return false;
    const int cx = LOWORD(size), cy = HIWORD(size);
    // Without icons to animate the request still goes: it stops what ran before.
    const std::vector<AnimatedItem> items =
        cx > 0 && cy > 0 ? AnimatedItemsAt(cx, cy) : std::vector<AnimatedItem>();
    std::optional<std::vector<std::uint8_t>> parcel = EncodeAnimations(items);
    if (!parcel)
        parcel = EncodeAnimations({});
    return parcel && SendWithParcel(agent, kReloadAnimations, *parcel, kMaxAnimationsParcel);
}

bool HandOverItem(HWND agent, int index, const std::wstring& folder) {
    if (!agent || folder.empty() || index < 0)
        return false;
    SharedSection answered;
    if (!SendWithParcel(agent, kHandOverItem, EncodeItemRequest(index), kMaxItemParcel, &answered))
        return false;
    const auto bytes = answered.ReadParcel(kMaxItemParcel);
    const auto item = bytes ? DecodeItem(*bytes) : std::nullopt;
    return item && WriteItemIconFiles(*item, folder);
}

} // namespace lvcompanion
