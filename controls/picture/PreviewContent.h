// What the preview panel shows for one file: its tiles, ready to draw, or one picture.
// Loading reads the file through the shared readers (formats/Preview.h, which holds the
// rules and the limits); it opens no window, so the benchmark can time it alone.
//
// Tiles hold their pictures as pixels, not as icon or bitmap handles: the panel draws
// them through one scratch bitmap. Whatever the file, a preview holds at most one GDI
// object (the picture of a picture file).
#pragma once

#include "base/Handles.h"
#include "controls/picture/TileLayout.h"
#include "formats/Image.h"
#include "formats/Preview.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace lv {

using formats::kMaxPreviewTiles;
using formats::PreviewKind;

enum class TileKind {
    Icon,  // an icon of a program or library in a 36 x 36 tile
    Image, // an image (or frame) at its own size, up to the largest shown
};

struct PreviewTile {
    TileKind kind = TileKind::Icon;
    // The picture at `image` size, pixels premultiplied by their alpha (ready for
    // AlphaBlend); null when the image could not be decoded or is over the budget: an
    // empty tile.
    std::shared_ptr<const formats::Image> picture;
    Extent image;                      // the size the tile shows the picture at
    std::optional<TileImageInfo> info; // what the status line reports; none for icon tiles
    Box box;                           // in the panel's tile coordinates (before scrolling)
    bool marked = false;
};

struct PreviewContent {
    PreviewKind kind = PreviewKind::Picture;
    bool actualSize = false;
    std::vector<PreviewTile> tiles;
    UniqueBitmap picture; // PreviewKind::Picture: the picture, when it could be read
    std::string error;    // why nothing is shown, when the reader said so

    bool Empty() const { return tiles.empty() && !picture; }
    // The GDI objects the content holds (its own count).
    int GdiObjects() const { return picture ? 1 : 0; }
};

// Reads the file and builds its tiles (or picture), laid out for panelWidth. A file that
// cannot be read, or whose first bytes do not fit its kind, gives no tiles and no
// picture. Nothing thrown while reading escapes: a failure leaves the content empty.
PreviewContent LoadPreview(const std::wstring& path, bool actualSize, int panelWidth);

// Places the tiles again for another panel width, by the rule of their kind.
void LayOutPreview(PreviewContent& content, int panelWidth);

} // namespace lv
