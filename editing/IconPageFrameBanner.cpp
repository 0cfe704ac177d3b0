/*
 * Gathers the pictures of one icon entry and paints them over a subclassed picture control.
 * BannerPicturesOf fills a BannerPictures, IconBanner::Show keeps it and asks for a repaint, and
 * SubclassProc hands it to PaintBanner when Windows wants the control drawn. Painting therefore
 * loads nothing: it works from the pictures kept by the last Show. The subclass carries a plain
 * pointer to the IconBanner, so the link is cut whichever of the control and the object goes
 * first.
 */
#include "editing/IconPageFrameBanner.h"

#include "catalogue/IconPicture.h"
#include "controls/ProcedureBoundary.h"

#include <commctrl.h>

#include <algorithm>
#include <string>

namespace lv {

namespace {

constexpr UINT_PTR kSubclassId = 0x626e; // "bn"

// The side of an icon's picture (the larger of width and height), 0 when it cannot be read.
int IconSide(HICON icon) {
    ICONINFO info{};
    if (!icon || !GetIconInfo(icon, &info))
        return 0;
    // The picture's bitmaps are copies the caller owns.
    UniqueBitmap colour(info.hbmColor);
    UniqueBitmap mask(info.hbmMask);
    // A 32 x 32 monochrome icon has no colour bitmap and a mask of 32 x 64, so the second test
    // gives max(32, 64 / 2) = 32.
    BITMAP bitmap{};
    if (colour && GetObjectW(colour.get(), sizeof bitmap, &bitmap))
        return std::max<int>(bitmap.bmWidth, bitmap.bmHeight);
    // A monochrome icon keeps its picture and its mask one above the other in the mask.
    if (mask && GetObjectW(mask.get(), sizeof bitmap, &bitmap))
        return std::max<int>(bitmap.bmWidth, bitmap.bmHeight / 2);
    return 0;
}

// With flags of 0 CopyImage leaves the source icon alive, so the entry keeps its own and the
// result is a separate icon to destroy.
UniqueIcon ScaledCopy(HICON icon, int side) {
    return UniqueIcon(static_cast<HICON>(CopyImage(icon, IMAGE_ICON, side, side, 0)));
}

// A picture smaller than its cell is centred: a 24 pixel one in the 32 pixel cell at 95,3 is drawn
// at 99,7. A null icon leaves the cell blank.
void DrawCell(HDC dc, const BannerCell& cell, HICON icon, int side) {
    if (icon)
        DrawIconEx(dc, cell.x + (cell.side - side) / 2, cell.y + (cell.side - side) / 2, icon, side, side, 0,
                   nullptr, DI_NORMAL);
}

} // namespace

BannerPictures BannerPicturesOf(IconCatalogue& catalogue, int page, const IconRec& entry) {
    BannerPictures pictures;
    if (entry.Icon) {
        // The only picture there is: its source does not last (a desktop item's hand-over file).
        HICON own = entry.Icon.get();
        pictures.at16 = ScaledCopy(own, 16);
        pictures.at32 = ScaledCopy(own, 32);
        pictures.at48 = ScaledCopy(own, 48);
        pictures.largestSide = IconSide(own);
        pictures.largest.reset(CopyIcon(own));
        return pictures;
    }
    const std::wstring path = ExpandIconPath(entry.IconFile, catalogue.Paths());
    HMODULE module = catalogue.PictureModule();
    pictures.at16 = LoadIconPictureAtSize(page, path, entry.IconIndex, 16, module);
    pictures.at32 = LoadIconPictureAtSize(page, path, entry.IconIndex, 32, module);
    pictures.at48 = LoadIconPictureAtSize(page, path, entry.IconIndex, 48, module);
    pictures.largestSide = LargestIconSide(page, path, entry.IconIndex, module);
    if (pictures.largestSide > 0)
        pictures.largest = LoadIconPictureAtSize(page, path, entry.IconIndex, pictures.largestSide, module);
    // Side and picture go together on this path: a side that was found but could not be loaded
    // must not be left without its picture.
    if (!pictures.largest)
        pictures.largestSide = 0;
    return pictures;
}

void PaintBanner(HDC dc, const BannerPictures& pictures, HFONT font) {
    // BF_ADJUST shrinks the rectangle to the inside of the edge, so the fill that follows does not
    // paint over the frame.
    RECT frame{0, 0, kBannerWidth, kBannerHeight};
    DrawEdge(dc, &frame, EDGE_ETCHED, BF_RECT | BF_ADJUST);
    FillRect(dc, &frame, GetSysColorBrush(COLOR_WINDOW));
    DrawCell(dc, kBannerCell16, pictures.at16.get(), 16);
    DrawCell(dc, kBannerCell32, pictures.at32.get(), 32);
    DrawCell(dc, kBannerCell48, pictures.at48.get(), 48);
    if (!pictures.largest)
        return;
    // A 256 pixel image is brought down to 32 and a 24 pixel one stays at 24, while the label
    // below gives the image's real side.
    DrawCell(dc, kBannerCellLargest, pictures.largest.get(),
             std::min(pictures.largestSide, kBannerCellLargest.side));
    const std::wstring label = std::to_wstring(pictures.largestSide) + L" px";
    SelectInDc use(dc, font ? static_cast<HGDIOBJ>(font) : GetStockObject(DEFAULT_GUI_FONT));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    RECT labelRect = kBannerLargestLabel;
    DrawTextW(dc, label.c_str(), static_cast<int>(label.size()), &labelRect,
              DT_CENTER | DT_SINGLELINE | DT_NOPREFIX);
}

// hwnd_ is still set only if the control outlives this object; its procedure must not be called
// later with a dead pointer.
IconBanner::~IconBanner() {
    if (hwnd_)
        RemoveWindowSubclass(hwnd_, SubclassProc, kSubclassId);
}

// One object serves one control: a second call does nothing until the first control has been
// destroyed. Pictures given to Show earlier are kept and appear with this first repaint.
void IconBanner::Attach(HWND control) {
    if (hwnd_ || !control)
        return;
    if (SetWindowSubclass(control, SubclassProc, kSubclassId, reinterpret_cast<DWORD_PTR>(this)))
        hwnd_ = control;
    InvalidateRect(control, nullptr, TRUE);
}

void IconBanner::Show(BannerPictures pictures) {
    pictures_ = std::move(pictures);
    if (hwnd_)
        InvalidateRect(hwnd_, nullptr, TRUE);
}

LRESULT CALLBACK IconBanner::SubclassProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                          DWORD_PTR self) {
    return ProcedureBoundary(L"icon page banner", WhenCaught::Log, LRESULT{0}, [&]() -> LRESULT {
        auto* banner = reinterpret_cast<IconBanner*>(self);
        switch (message) {
        case WM_NCDESTROY:
            // The last message a window gets: clearing hwnd_ keeps the destructor and Show away
            // from a dead handle. The message still goes on to the control's own procedure.
            RemoveWindowSubclass(hwnd, SubclassProc, kSubclassId);
            banner->hwnd_ = nullptr;
            break;
        case WM_ERASEBKGND:
            return 1; // every pixel is painted at WM_PAINT
        case WM_PAINT: {
            PaintDc paint(hwnd);
            PaintBanner(paint.get(), banner->pictures_,
                        reinterpret_cast<HFONT>(SendMessageW(hwnd, WM_GETFONT, 0, 0)));
            return 0;
        }
        case WM_PRINTCLIENT:
            // Here the caller supplies the surface in wParam, so there is no paint cycle to begin
            // or end.
            PaintBanner(reinterpret_cast<HDC>(wParam), banner->pictures_,
                        reinterpret_cast<HFONT>(SendMessageW(hwnd, WM_GETFONT, 0, 0)));
            return 0;
        default:
            break;
        }
        return DefSubclassProc(hwnd, message, wParam, lParam);
    });
}

} // namespace lv
