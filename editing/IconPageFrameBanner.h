// The banner of an icon page (the frame's picture control, 133 x 53): the selected item's
// picture as the shell will draw it at 16, 32 and 48 pixels, and the largest image its file
// holds, brought down to fit beside them and labelled with its side ("256 px").
#pragma once

#include "base/Handles.h"
#include "catalogue/IconCatalogue.h"

#include <windows.h>

namespace lv {

struct BannerPictures {
    UniqueIcon at16;
    UniqueIcon at32;
    UniqueIcon at48;
    UniqueIcon largest; // at its own side
    int largestSide = 0;
};

// Where each picture is drawn, in the banner's client coordinates: 16 above 32 in the first
// column, 48 in the second, the largest (at most 32 here, never enlarged) over its label in
// the third, inside the etched frame.
struct BannerCell {
    int x;
    int y;
    int side;
};
inline constexpr int kBannerWidth = 133;
inline constexpr int kBannerHeight = 53;
inline constexpr BannerCell kBannerCell16{13, 2, 16};
inline constexpr BannerCell kBannerCell32{5, 19, 32};
inline constexpr BannerCell kBannerCell48{41, 2, 48};
inline constexpr BannerCell kBannerCellLargest{95, 3, 32};
inline constexpr RECT kBannerLargestLabel{91, 36, 131, 51};

// The pictures of an entry of the page: from its own picture when it holds one (brought to
// each size, its own size the largest), else from its location.
BannerPictures BannerPicturesOf(IconCatalogue& catalogue, int page, const IconRec& entry);

// Draws the banner into dc: the etched frame, the window colour inside it, the pictures
// and the largest one's label in font (null: the system's GUI font).
void PaintBanner(HDC dc, const BannerPictures& pictures, HFONT font);

// Makes a page's picture control show BannerPictures: it takes over the control's painting
// while attached (until the control or the object goes).
class IconBanner {
public:
    IconBanner() = default;
    IconBanner(const IconBanner&) = delete;
    IconBanner& operator=(const IconBanner&) = delete;
    ~IconBanner();

    void Attach(HWND control);
    // Shows these pictures from the next paint on (at once on screen).
    void Show(BannerPictures pictures);
    const BannerPictures& Shown() const { return pictures_; }

private:
    static LRESULT CALLBACK SubclassProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                         DWORD_PTR self);
    HWND hwnd_ = nullptr;
    BannerPictures pictures_;
};

} // namespace lv
