/*
 * Paints a small desktop from the colours and fonts in force at the moment of painting, so a
 * repaint is enough to show a changed theme. Paint works from back to front: wallpaper, icons with
 * captions, then the sample windows, whose contents are placed inside the client rectangle that
 * SampleWindow returns. Fonts are created anew for each paint and released at its end, while the
 * wallpaper and icon copies are kept between paints.
 */
#include "themes/MockDesktop.h"

#include "themes/WallpaperLayout.h"

namespace lv {

namespace {

constexpr const wchar_t* kIconCaptions[MockDesktop::kIconSlots] = {L"My Computer", L"Network Neighborhood",
                                                                   L"Recycle Bin", L"My Documents"};

// The caption and message fonts of the metrics in force.
struct SystemFonts {
    // Each stays null when its metrics cannot be read or the font cannot be created; Text then
    // uses a stock font.
    UniqueFont caption;
    UniqueFont message;
    UniqueFont icon;
};

SystemFonts CurrentFonts() {
    SystemFonts fonts;
    NONCLIENTMETRICSW metrics{};
    // The system call checks this size to know which structure it was given, so it has to be set
    // beforehand.
    metrics.cbSize = sizeof metrics;
    if (SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0)) {
        fonts.caption.reset(CreateFontIndirectW(&metrics.lfCaptionFont));
        fonts.message.reset(CreateFontIndirectW(&metrics.lfMessageFont));
    }
    ICONMETRICSW icon{};
    icon.cbSize = sizeof icon;
    if (SystemParametersInfoW(SPI_GETICONMETRICS, sizeof icon, &icon, 0))
        fonts.icon.reset(CreateFontIndirectW(&icon.lfFont));
    return fonts;
}

void Fill(HDC dc, const RECT& rect, int element) {
    // The brush belongs to the system and must not be deleted.
    FillRect(dc, &rect, GetSysColorBrush(element));
}

void Text(HDC dc, HFONT font, const std::wstring& text, RECT rect, COLORREF colour, UINT format) {
    // The stock font stands in for a null one and, like other stock objects, needs no release.
    SelectInDc use(dc, font ? static_cast<HGDIOBJ>(font) : GetStockObject(DEFAULT_GUI_FONT));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, colour);
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &rect, format);
}

// A window frame with its caption bar and three caption buttons; returns the client area.
RECT SampleWindow(HDC dc, RECT frame, const wchar_t* title, bool active, HFONT captionFont,
                  bool withButtons) {
    Fill(dc, frame, COLOR_3DFACE);
    // BF_ADJUST shrinks frame to the inside of the edge, so the later steps work from the reduced
    // rectangle. For the active window, {200, 76, 384, 172} becomes {202, 78, 382, 170}, and the
    // border step then leaves {204, 80, 380, 168}.
    DrawEdge(dc, &frame, EDGE_RAISED, BF_RECT | BF_ADJUST);
    Fill(dc, frame, active ? COLOR_ACTIVEBORDER : COLOR_INACTIVEBORDER);
    InflateRect(&frame, -2, -2);
    RECT caption = {frame.left, frame.top, frame.right, frame.top + 18};
    Fill(dc, caption, active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION);
    const UINT kinds[] = {DFCS_CAPTIONMIN, DFCS_CAPTIONMAX, DFCS_CAPTIONCLOSE};
    const int buttons = withButtons ? 3 : 1;
    int right = caption.right - 2;
    for (int i = 0; i < buttons; ++i) {
        // Buttons are laid out from right to left, so the kinds are taken from the end: close,
        // maximize, minimize. With a single button, only close is drawn.
        RECT button = {right - 16, caption.top + 2, right, caption.bottom - 2};
        DrawFrameControl(dc, &button, DFC_CAPTION, kinds[withButtons ? 2 - i : 2]);
        // The first step adds a gap of two pixels after the close button. In the active window
        // close spans 362 to 378, maximize 344 to 360 and minimize 328 to 344, so the title ends
        // at 326.
        right -= i == 0 ? 18 : 16;
    }
    // The title ends before the buttons.
    RECT titleRect = {caption.left + 4, caption.top, right - 2, caption.bottom};
    Text(dc, captionFont, title, titleRect,
         GetSysColor(active ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT),
         DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS);
    RECT client = {frame.left, caption.bottom + 1, frame.right, frame.bottom};
    Fill(dc, client, COLOR_3DFACE);
    return client;
}

} // namespace

HWND MockDesktop::Create(HWND parent, int id, const RECT& rect) {
    return ControlWindow::Create(std::make_unique<MockDesktop>(), kClassName, parent, id, rect, WS_VISIBLE);
}

void MockDesktop::SetIcon(IconSlot slot, HICON icon) {
    // The control owns its copy, and the caller still owns the handle passed in. The reset also
    // drops the icon held before.
    icons_[slot].reset(icon ? CopyIcon(icon) : nullptr);
    Invalidate();
}

LRESULT MockDesktop::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_ERASEBKGND)
        return 1; // every pixel is painted, through the buffer
    return ControlWindow::HandleMessage(message, wParam, lParam);
}

void MockDesktop::Paint(HDC dc, const RECT& client) {
    // Set at every paint, because a theme may have changed the desktop colour since the last one.
    wallpaper_.SetBackground(GetSysColor(COLOR_BACKGROUND));
    wallpaper_.Paint(dc, client.left, client.top);
    // Must live to the end of Paint: the calls below borrow its raw font handles.
    const SystemFonts fonts = CurrentFonts();

    for (int slot = 0; slot < kIconSlots; ++slot) {
        const RECT& place = MockDesktopLayout::kIcons[slot];
        if (icons_[slot])
            DrawIconEx(dc, place.left, place.top, icons_[slot].get(), 32, 32, 0, nullptr, DI_NORMAL);
        // Reaches 32 pixels past the icon on both sides, so the first caption gets {2, 46, 98,
        // 74}, wide enough for long names to wrap within it. It is drawn even when the slot has no
        // icon.
        RECT caption = {place.left - 32, place.bottom + 2, place.right + 32, place.bottom + 30};
        Text(dc, fonts.icon.get(), kIconCaptions[slot], caption, RGB(255, 255, 255),
             DT_CENTER | DT_WORDBREAK);
    }

    SampleWindow(dc, MockDesktopLayout::kInactiveWindow, L"Inactive Window", false, fonts.caption.get(),
                 true);

    RECT active =
        SampleWindow(dc, MockDesktopLayout::kActiveWindow, L"Active Window", true, fonts.caption.get(), true);
    // Leaves a margin of window face around the sunken text area; the edge then adjusts the
    // rectangle again, so the fill below does not cover it.
    InflateRect(&active, -6, -6);
    DrawEdge(dc, &active, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
    Fill(dc, active, COLOR_WINDOW);
    RECT line = {active.left + 4, active.top + 2, active.right - 4, active.top + 20};
    Text(dc, fonts.message.get(), L"Window Text", line, GetSysColor(COLOR_WINDOWTEXT),
         DT_SINGLELINE | DT_VCENTER);

    RECT box =
        SampleWindow(dc, MockDesktopLayout::kMessageBox, L"Message Box", true, fonts.caption.get(), false);
    RECT message = {box.left + 10, box.top + 4, box.right - 10, box.top + 22};
    Text(dc, fonts.message.get(), L"Message Text", message, GetSysColor(COLOR_WINDOWTEXT),
         DT_SINGLELINE | DT_VCENTER);
    // Centres the button, 56 pixels wide, in the client area: with edges at 218 and 380 the centre
    // is 299, and the button runs from 271 to 327.
    const int center = (box.left + box.right) / 2;
    RECT ok = {center - 28, box.bottom - 28, center + 28, box.bottom - 6};
    DrawFrameControl(dc, &ok, DFC_BUTTON, DFCS_BUTTONPUSH);
    Text(dc, fonts.message.get(), L"OK", ok, GetSysColor(COLOR_BTNTEXT),
         DT_SINGLELINE | DT_VCENTER | DT_CENTER);
}

} // namespace lv
