// TTilePreview: the picture dialog's preview panel. It shows the tiles of an icon
// source (one per icon or per image) or a single picture, scrolls when the tiles run
// past its bottom, and lets the user mark tiles with the mouse or the keyboard (arrow
// keys move between tiles, the space bar clicks the current one).
//
// A tile's picture is decoded when the tile is painted, and the tiles a screen above and
// below the view are decoded ahead while the panel has nothing else to do (a timer,
// whose message comes only when no input waits), all into one cache of a fixed budget
// (TilePictures). Between paints the panel holds no GDI object for its tiles; a paint
// makes two of its own (one scratch bitmap and its DC) besides the double buffer every
// control paints through, whatever the number of tiles in view.
#pragma once

#include "controls/ControlWindow.h"
#include "controls/picture/PreviewContent.h"
#include "controls/picture/TilePictures.h"

#include <string>
#include <vector>

namespace lv {

// Messages another window (or a test) may send the panel. The pointer messages are for
// callers inside the same process.
inline constexpr UINT kPreviewGetTileCount = WM_APP + 40; // returns the number of tiles
// wParam: tile number; lParam: RECT* filled with the tile in the panel's client
// coordinates as it is scrolled now. Returns TRUE when the tile exists.
inline constexpr UINT kPreviewGetTileRect = WM_APP + 41;
inline constexpr UINT kPreviewIsMarked = WM_APP + 42; // wParam: tile number; returns 0 or 1
// Sent to the parent as WM_COMMAND (HIWORD) after each tile click.
inline constexpr WORD kPreviewTileClicked = 0x4C56;

class TTilePreview : public ControlWindow {
public:
    static constexpr wchar_t kClassName[] = L"TTilePreview";
    static HWND Create(HWND parent, int id, const RECT& rect);

    void SetContent(PreviewContent content);
    void Clear();
    const PreviewContent& Content() const { return content_; }

    void SetSingleChoice(bool on) { singleChoice_ = on; }
    void SetStretchPicture(bool on);

    // Marks or unmarks the tile as a click does and tells the parent.
    void ClickTile(int number);
    // The status line for the last click; empty before any.
    const std::wstring& StatusText() const { return status_; }
    std::vector<bool> MarkedTiles() const;
    // The icon of the file the first marked tile shows (0 when none is marked): the icon
    // index for the file, which is not the tile number where tiles count images.
    int MarkedIcon() const;

    void Paint(HDC dc, const RECT& client) override;

    const TilePictures& Pictures() const { return pictures_; }

protected:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    bool SeeThrough() const override { return false; }

private:
    int HitTest(POINT point) const;
    void Relayout();
    void UpdateScrollBar();
    void ScrollTo(int y);
    void MoveFocus(int number);
    int ClientHeight() const;
    // The tiles near the view, nearest first, whose pictures are not yet known.
    std::vector<std::size_t> NearTilesToDecode() const;
    void DecodeNearTiles();

    PreviewContent content_;
    TilePictures pictures_;
    bool singleChoice_ = false;
    bool stretch_ = false;
    int scrollY_ = 0;
    int focus_ = 0;
    std::wstring status_;
};

} // namespace lv
