// TLabel3D: embossed text, drawn three times (light, dark, face) so it looks raised out
// of or pressed into the background; optionally behaving as a button.
#pragma once

#include "controls/ControlWindow.h"

#include <string>

namespace lv {

enum class LabelStyle { lsRaised, lsLowered };

struct Label3DStyle {
    int offset = -1;
    LabelStyle labelStyle = LabelStyle::lsRaised;
    bool asButton = false;
    COLORREF color = RGB(255, 255, 255); // the light copy
    COLORREF fontColor = RGB(0, 0, 0);
};

// Changing the style also turns the offset round, as the control does.
Label3DStyle WithLabelStyle(Label3DStyle style, LabelStyle labelStyle);

// The three copies of text at the top left of client, background left as it was.
void DrawLabel3D(HDC dc, const RECT& client, const std::wstring& text, HFONT font, const Label3DStyle& style);

class TLabel3D : public ControlWindow {
public:
    static constexpr const wchar_t* kClassName = L"TLabel3D";
    // Text and font through WM_SETTEXT / WM_SETFONT; as a button it sends BN_CLICKED.
    static HWND Create(HWND parent, int id, const RECT& rect, const Label3DStyle& style);
    void SetLabelStyle(LabelStyle style);
    const Label3DStyle& Style() const { return style_; }
    void Paint(HDC dc, const RECT& client) override;

protected:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    explicit TLabel3D(const Label3DStyle& style) : style_(style) {}
    bool Inside(LPARAM lParam) const;

    Label3DStyle style_;
    HFONT font_ = nullptr;
    bool tracking_ = false; // button pressed and held
    bool shownDown_ = false;
};

} // namespace lv
