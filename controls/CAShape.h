// TCAShape: a filled, framed shape (bevel frames, ellipses, gradients); the program uses
// it for its colour swatches.
#pragma once

#include "controls/GraphicControl.h"
#include "controls/ShapeDrawing.h"

namespace lv {

class TCAShape : public GraphicControl {
public:
    static constexpr const wchar_t* kClassName = L"TCAShape";
    static HWND Create(HWND parent, int id, const RECT& rect, const ShapeStyle& style);
    void SetStyle(const ShapeStyle& style);
    const ShapeStyle& Style() const { return style_; }
    // The swatches change only their colour.
    void SetColor(COLORREF colour);

protected:
    void Draw(HDC dc, const RECT& client, const ColourMapper& mapper) override;
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    explicit TCAShape(const ShapeStyle& style) : style_(style) {}
    ShapeStyle style_;
};

} // namespace lv
