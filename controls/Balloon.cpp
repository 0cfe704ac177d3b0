#include "controls/Balloon.h"

#include "base/Handles.h"
#include "base/RegIniFile.h"

#include <vector>

namespace lv {

BalloonGeometry BalloonLayout(const RECT& client, const BalloonStyle& style) {
    BalloonGeometry g;
    g.body = client;
    const int midX = (client.left + client.right) / 2 + style.stemOffset;
    const int midY = (client.top + client.bottom) / 2 + style.stemOffset;
    switch (style.stemPos) {
    case StemPos::spLeft:
        g.body.left += style.stemSize;
        g.stemPoint = {client.left, midY};
        g.stemBase[0] = {g.body.left, midY - style.stemWidth};
        g.stemBase[1] = {g.body.left, midY + style.stemWidth};
        break;
    case StemPos::spRight:
        g.body.right -= style.stemSize;
        g.stemPoint = {client.right - 1, midY};
        g.stemBase[0] = {g.body.right - 1, midY - style.stemWidth};
        g.stemBase[1] = {g.body.right - 1, midY + style.stemWidth};
        break;
    case StemPos::spTop:
        g.body.top += style.stemSize;
        g.stemPoint = {midX, client.top};
        g.stemBase[0] = {midX - style.stemWidth, g.body.top};
        g.stemBase[1] = {midX + style.stemWidth, g.body.top};
        break;
    case StemPos::spBottom:
        g.body.bottom -= style.stemSize;
        g.stemPoint = {midX, client.bottom - 1};
        g.stemBase[0] = {midX - style.stemWidth, g.body.bottom - 1};
        g.stemBase[1] = {midX + style.stemWidth, g.body.bottom - 1};
        break;
    }
    g.textArea = RECT{g.body.left + style.xOffset, g.body.top + style.yOffset, g.body.right - style.xOffset,
                      g.body.bottom - style.yOffset};
    return g;
}

void DrawBalloon(HDC dc, const RECT& client, const BalloonStyle& style, const std::wstring& text,
                 HFONT font) {
    const BalloonGeometry g = BalloonLayout(client, style);
    UniquePen pen(CreatePen(PS_SOLID, 1, style.penColor));
    UniqueBrush fill(CreateSolidBrush(style.backgroundColor));
    {
        SelectInDc usePen(dc, pen.get());
        SelectInDc useBrush(dc, fill.get());
        RoundRect(dc, g.body.left, g.body.top, g.body.right, g.body.bottom, style.cornerSize,
                  style.cornerSize);
        POINT stem[3] = {g.stemBase[0], g.stemPoint, g.stemBase[1]};
        Polygon(dc, stem, 3);
    }
    {
        // The base of the stem lies on the body's outline: paint it over in the fill so the
        // stem opens into the body. Its two end pixels keep the outline.
        UniquePen join(CreatePen(PS_SOLID, 1, style.backgroundColor));
        SelectInDc usePen(dc, join.get());
        const bool vertical = g.stemBase[0].x == g.stemBase[1].x;
        const POINT from = vertical ? POINT{g.stemBase[0].x, g.stemBase[0].y + 1}
                                    : POINT{g.stemBase[0].x + 1, g.stemBase[0].y};
        MoveToEx(dc, from.x, from.y, nullptr);
        LineTo(dc, g.stemBase[1].x, g.stemBase[1].y);
    }
    if (text.empty())
        return;
    SelectInDc useFont(dc, font ? static_cast<HGDIOBJ>(font) : GetStockObject(DEFAULT_GUI_FONT));
    const int mode = SetBkMode(dc, TRANSPARENT);
    const COLORREF colour = SetTextColor(dc, style.penColor);
    UINT format = DT_WORDBREAK | DT_EXPANDTABS | style.alignment;
    if (!style.showAccelChar)
        format |= DT_NOPREFIX;
    RECT area = g.textArea;
    RECT measured = area;
    std::vector<wchar_t> buffer(text.begin(), text.end());
    buffer.push_back(L'\0');
    DrawTextW(dc, buffer.data(), -1, &measured, format | DT_CALCRECT);
    const int textHeight = measured.bottom - measured.top;
    if (textHeight < area.bottom - area.top)
        area.top += (area.bottom - area.top - textHeight) / 2;
    DrawTextW(dc, buffer.data(), -1, &area, format);
    SetTextColor(dc, colour);
    SetBkMode(dc, mode);
}

void ReadBalloonColours(COLORREF& pen, COLORREF& background) {
    pen = RGB(0, 0, 0);
    background = RGB(255, 255, 255);
    try {
        TRegIniFile settings(L"Software\\");
        pen = static_cast<COLORREF>(settings.ReadInteger(L"Oakhollow", L"BalloonPen", 0)) & 0x00FFFFFF;
        background =
            static_cast<COLORREF>(settings.ReadInteger(L"Oakhollow", L"BalloonBknd", 16777215)) & 0x00FFFFFF;
    } catch (const RegistryError&) {
        // A value of the wrong type: the balloon keeps the colours read so far.
    }
}

HWND TBalloon::Create(HWND parent, int id, const RECT& rect, const BalloonStyle& style) {
    BalloonStyle withColours = style;
    ReadBalloonColours(withColours.penColor, withColours.backgroundColor);
    return ControlWindow::Create(std::unique_ptr<ControlWindow>(new TBalloon(withColours)), kClassName,
                                 parent, id, rect, WS_VISIBLE | WS_CLIPSIBLINGS);
}

void TBalloon::SetStyle(const BalloonStyle& style) {
    style_ = style;
    Invalidate();
}

std::wstring TBalloon::Text() const {
    const int length = GetWindowTextLengthW(Handle());
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    text.resize(static_cast<size_t>(GetWindowTextW(Handle(), text.data(), length + 1)));
    return text;
}

void TBalloon::Paint(HDC dc, const RECT& client) {
    DrawBalloon(dc, client, style_, Text(), font_);
}

LRESULT TBalloon::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_SETTEXT: {
        const LRESULT result = DefWindowProcW(Handle(), message, wParam, lParam);
        Invalidate();
        return result;
    }
    case WM_SETFONT:
        font_ = reinterpret_cast<HFONT>(wParam);
        if (LOWORD(lParam))
            Invalidate();
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(font_);
    case WM_NCHITTEST:
        return HTTRANSPARENT; // a label: clicks go to what lies below
    default:
        return ControlWindow::HandleMessage(message, wParam, lParam);
    }
}

} // namespace lv
