/*
 * Builds an image list from numbered icon resources.
 */
#include "controls/TrayFrames.h"

#include <string>

namespace lv {

UniqueImageList LoadTrayFrames(HMODULE pictures) {
    const HMODULE module = pictures ? pictures : GetModuleHandleW(nullptr);
    UniqueImageList list(
        ImageList_Create(kTrayFrameSize, kTrayFrameSize, ILC_COLOR32 | ILC_MASK, kTrayFrameCount, 0));
    if (!list)
        return list;
    for (int frame = 1; frame <= kTrayFrameCount; ++frame) {
        const std::wstring name = L"TRAYFRAME_" + std::to_wstring(frame);
        UniqueIcon icon(static_cast<HICON>(
            LoadImageW(module, name.c_str(), IMAGE_ICON, kTrayFrameSize, kTrayFrameSize, 0)));
        // The list copies the icon, so ours can go after each turn. A missing frame moves later
        // ones down: without TRAYFRAME_3, TRAYFRAME_4 gets index 2.
        if (icon)
            ImageList_AddIcon(list.get(), icon.get());
    }
    return list;
}

} // namespace lv
