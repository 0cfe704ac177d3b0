// TBalloon: a speech balloon, a rounded body with a triangular stem, holding word-wrapped
// text. The message dialogs put their text in one, pointing at the mascot.
#pragma once

#include "controls/ControlWindow.h"

#include <string>

namespace lv {

enum class StemPos { spLeft, spTop, spRight, spBottom };

struct BalloonStyle {
    UINT alignment = DT_LEFT; // DT_LEFT, DT_CENTER or DT_RIGHT
    int cornerSize = 16;
    COLORREF backgroundColor = RGB(255, 255, 255);
    COLORREF penColor = RGB(0, 0, 0); // outline and text
    int xOffset = 5;
    int yOffset = 3;
    StemPos stemPos = StemPos::spLeft;
    int stemSize = 12;
    int stemWidth = 4;
    int stemOffset = 0;
    bool showAccelChar = false;
};

struct BalloonGeometry {
    RECT body{};         // the rounded rectangle
    POINT stemPoint{};   // on the client edge
    POINT stemBase[2]{}; // on the body edge, stemWidth to each side of the point
    RECT textArea{};
};

// Pure geometry of a balloon filling client.
BalloonGeometry BalloonLayout(const RECT& client, const BalloonStyle& style);

// The balloon with its text, drawn into dc; what lies outside body and stem is left as it was.
void DrawBalloon(HDC dc, const RECT& client, const BalloonStyle& style, const std::wstring& text, HFONT font);

// The colours the user may set for every balloon: "BalloonPen" and "BalloonBknd" under
// HKEY_CURRENT_USER "Software\" section "Oakhollow". Read only; absent or unreadable
// values give black and white.
void ReadBalloonColours(COLORREF& pen, COLORREF& background);

class TBalloon : public ControlWindow {
public:
    static constexpr const wchar_t* kClassName = L"TBalloon";

    // The balloon takes its colours from the registry when it is created (style's colours
    // are replaced). Text and font through WM_SETTEXT / WM_SETFONT.
    static HWND Create(HWND parent, int id, const RECT& rect, const BalloonStyle& style);

    const BalloonStyle& Style() const { return style_; }
    void SetStyle(const BalloonStyle& style);
    // The control that takes the focus for the caption's accelerator.
    void SetFocusControl(HWND control) { focusControl_ = control; }
    void Paint(HDC dc, const RECT& client) override;

protected:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    explicit TBalloon(const BalloonStyle& style) : style_(style) {}
    std::wstring Text() const;

    BalloonStyle style_;
    HFONT font_ = nullptr;
    HWND focusControl_ = nullptr;
};

} // namespace lv
