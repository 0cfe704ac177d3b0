// TCALine: a straight rule along one edge or across a diagonal of its rectangle; pairs of
// them, grey over black one pixel apart, make the engraved lines under section titles.
#pragma once

#include "controls/GraphicControl.h"

namespace lv {

enum class LineAlign { caLeft, caTop, caRight, caBottom, caTopBottom, caBottomTop };

struct LineStyle {
    LineAlign lineAlign = LineAlign::caTopBottom;
    COLORREF penColor = RGB(0, 0, 0);
    int penWidth = 1;
    int penStyle = PS_SOLID;
};

void DrawCALine(HDC dc, const RECT& client, const LineStyle& style, const ColourMapper& mapper);

class TCALine : public GraphicControl {
public:
    static constexpr const wchar_t* kClassName = L"TCALine";
    static HWND Create(HWND parent, int id, const RECT& rect, const LineStyle& style);
    void SetStyle(const LineStyle& style);
    const LineStyle& Style() const { return style_; }

protected:
    void Draw(HDC dc, const RECT& client, const ColourMapper& mapper) override;

private:
    explicit TCALine(const LineStyle& style) : style_(style) {}
    LineStyle style_;
};

} // namespace lv
