// TCAImage: a picture in a bevel frame, or (cabitmap) a picture button cut to the shape
// of its picture, with a second picture shown while it is pressed.
#pragma once

#include "base/Handles.h"
#include "controls/GraphicControl.h"
#include "controls/PictureDrawing.h"
#include "controls/ShapeDrawing.h"

namespace lv {

struct ImageStyle {
    ShapeKind shape = ShapeKind::caDepressed; // no ellipse kinds
    PicturePlacement placement;
    bool autoSize = false;
    COLORREF color = kBevelSilver;
    COLORREF color2 = kBevelWhite;
    COLORREF penColor = kBlack;
    int penWidth = 1;
    int pattern = 0;
    int gradStyle = 2;
    bool dither = false;
};

// Where a cabitmap picture lies in client: the whole client when stretched, else the
// picture's own size at the top left.
RECT CaBitmapArea(const RECT& client, SIZE picture, bool stretch);

// The control's look: a cabitmap picture cut to its region (the region given in client
// coordinates), or frame, body and the picture inside the frame.
void DrawCAImage(HDC dc, const RECT& client, const ImageStyle& style, HBITMAP picture, HRGN cabitmapRegion,
                 const ColourMapper& mapper);

class TCAImage : public GraphicControl {
public:
    static constexpr const wchar_t* kClassName = L"TCAImage";
    // Sends BN_CLICKED to the parent when clicked (for cabitmap only inside its picture).
    static HWND Create(HWND parent, int id, const RECT& rect, const ImageStyle& style);

    // The control keeps copies; null clears.
    void SetPicture(HBITMAP picture);
    void SetBitMapDown(HBITMAP picture);
    void SetStyle(const ImageStyle& style);
    const ImageStyle& Style() const { return style_; }
    HBITMAP Picture() const { return picture_.get(); }
    bool Pressed() const { return pressed_; }
    // Whether a left press at this client point presses the control.
    bool HitTest(POINT client) const;

protected:
    void Draw(HDC dc, const RECT& client, const ColourMapper& mapper) override;
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    explicit TCAImage(const ImageStyle& style) : style_(style) {}
    void Refit(); // autosize and the cabitmap region follow the picture and the size
    HBITMAP Shown() const { return pressed_ && down_ ? down_.get() : picture_.get(); }

    ImageStyle style_;
    UniqueBitmap picture_;
    UniqueBitmap down_;
    UniqueRegion region_; // cabitmap: the picture's pixels in client coordinates
    bool pressed_ = false;
};

} // namespace lv
