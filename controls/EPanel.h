// TEPanel: a panel that tiles a background picture (TEBackImage) so that the tiles line
// up across every panel of a window, and TEBackImage, the picture several panels share.
#pragma once

#include "base/Handles.h"
#include "controls/ControlWindow.h"

#include <functional>
#include <string>
#include <vector>

namespace lv {

enum class TileAlignment { taTopLeft, taTopRight, taBottomLeft, taBottomRight };

// One picture shown by several panels; each panel repaints when it changes.
class TEBackImage {
public:
    TEBackImage() = default;
    TEBackImage(const TEBackImage&) = delete;
    TEBackImage& operator=(const TEBackImage&) = delete;
    ~TEBackImage();

    // Keeps a copy of bitmap (null clears the picture) and repaints every panel using it.
    void SetPicture(HBITMAP bitmap);
    HBITMAP Picture() const { return picture_.get(); }

    void Attach(HWND panel);
    void Detach(HWND panel);

private:
    UniqueBitmap picture_;
    std::vector<HWND> panels_;
};

// The one background picture of the program's windows (main window halves, dialogs, about
// box); the current skin's background until the program sets another.
TEBackImage& SharedBackground();

struct EPanelOptions {
    TEBackImage* backImage = nullptr;
    TileAlignment tileAlignment = TileAlignment::taTopLeft;
    bool absoluteShow = false; // tiles start at the panel's own corner
    std::wstring caption;
    std::function<void()> onMouseenter;
    std::function<void()> onMouseleave;
    std::function<void(int hitTest, POINT screen)> onNCMouseMove;
};

// Where a tile's top-left corner falls, in the panel's coordinates, at or left of and
// above (0,0): the grid anchored at the chosen corner of the window's client area (of the
// panel itself with absoluteShow). panel: the panel's rectangle in the window's client
// coordinates.
POINT TileOrigin(const RECT& panel, SIZE windowClient, SIZE tile, TileAlignment alignment, bool absoluteShow);

// The panel's look: tiles from origin over client, or a plain face without a picture;
// the caption centred on top.
void PaintEPanel(HDC dc, const RECT& client, HBITMAP tile, POINT origin, const std::wstring& caption,
                 HFONT font);

class TEPanel : public ControlWindow {
public:
    static constexpr const wchar_t* kClassName = L"TEPanel";

    // A child panel; the window forwards its children's notifications to its own parent.
    static HWND Create(HWND parent, int id, const RECT& rect, EPanelOptions options);

    void SetBackImage(TEBackImage* image);
    TEBackImage* BackImage() const { return options_.backImage; }
    void SetTileAlignment(TileAlignment alignment);
    void Paint(HDC dc, const RECT& client) override;

protected:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    bool SeeThrough() const override { return false; }

private:
    explicit TEPanel(EPanelOptions options) : options_(std::move(options)) {}

    EPanelOptions options_;
    HFONT font_ = nullptr;
    bool mouseInside_ = false;
};

} // namespace lv
