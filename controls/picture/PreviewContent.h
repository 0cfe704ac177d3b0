// What the preview panel shows for one file: its tiles, laid out, or one picture.
// Loading reads the file through the shared readers (formats/Preview.h, which holds the
// rules and the limits); it opens no window, so the benchmark can time it alone.
//
// Loading decodes no tile's picture: each tile records where its image stands in the
// file, and the panel has it decoded (TilePictures) when the tile comes into view. So a
// preview holds no handle per tile, and at most one GDI object (the picture of a
// picture file), whatever the file.
#pragma once

#include "base/Handles.h"
#include "controls/picture/TileLayout.h"
#include "formats/FileBytes.h"
#include "formats/FileReader.h"
#include "formats/Preview.h"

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
    // Where the tile's image stands in the file; empty when there is none to show (an
    // empty tile).
    formats::ByteRange source;
    Extent shown;                      // the size the tile shows the picture at
    std::optional<TileImageInfo> info; // what the status line reports; none for icon tiles
    Box box;                           // in the panel's tile coordinates (before scrolling)
    int icon = 0;                      // the icon of the file the tile's picture belongs to
    bool marked = false;
};

struct PreviewContent {
    PreviewKind kind = PreviewKind::Picture;
    bool actualSize = false;
    // The file the tiles' images are read from, and how it was when its tiles were read:
    // a file changed since shows no pictures rather than pieces of its new content.
    std::wstring path;
    formats::FileStamp stamp;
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
