// The Desktop Themes page's mock desktop: the wallpaper preview with four desktop icons
// and three sample windows (inactive, active, message box) drawn in the system colours
// and caption font in force, so that it shows whatever a theme has just set. One control,
// painted through a buffer, so the preview redraws without flicker; the picture itself is
// decoded once (WallpaperPreview), not at each paint.
#pragma once

#include "base/Handles.h"
#include "controls/ControlWindow.h"
#include "themes/WallpaperPreview.h"

#include <array>

namespace lv {

class MockDesktop : public ControlWindow {
public:
    static constexpr const wchar_t* kClassName = L"LumivistaMockDesktop";
    // The four desktop icons, in their order on the desktop.
    enum IconSlot { MyComputer, NetworkNeighborhood, RecycleBin, MyDocuments, kIconSlots };

    // rect: the preview area in the parent's client coordinates.
    static HWND Create(HWND parent, int id, const RECT& rect);
    MockDesktop() = default;

    WallpaperPreview& Wallpaper() { return wallpaper_; }
    // A copy of the icon is kept; null removes it.
    void SetIcon(IconSlot slot, HICON icon);
    HICON Icon(IconSlot slot) const { return icons_[slot].get(); }

    void Paint(HDC dc, const RECT& client) override;

protected:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    bool SeeThrough() const override { return false; }

private:
    WallpaperPreview wallpaper_;
    std::array<UniqueIcon, kIconSlots> icons_;
};

// Where the mock desktop draws its parts, in its own client coordinates: the icons down
// the left edge, the sample windows on the right, so that a centred picture stays in view.
struct MockDesktopLayout {
    static constexpr RECT kIcons[MockDesktop::kIconSlots] = {
        {34, 12, 66, 44}, {34, 74, 66, 106}, {34, 148, 66, 180}, {34, 210, 66, 242}};
    static constexpr RECT kInactiveWindow = {180, 8, 384, 68};
    static constexpr RECT kActiveWindow = {200, 76, 384, 172};
    static constexpr RECT kMessageBox = {214, 192, 384, 274};
};

} // namespace lv
