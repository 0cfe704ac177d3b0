// What the preview panel shows for one file: its tiles, ready to draw, or one picture.
// Loading reads the file with the format readers (and the shell's icon extraction for
// programs and libraries); it opens no window, so the benchmark can time it alone.
#pragma once

#include "base/Handles.h"
#include "controls/picture/FileFilter.h"
#include "controls/picture/TileLayout.h"

#include <optional>
#include <string>
#include <vector>

namespace lv {

// A hostile file may claim any number of icons; beyond this many tiles the rest are not
// shown (the system's per-process handle quota would run out long before).
inline constexpr std::size_t kMaxPreviewTiles = 5000;

enum class TileKind {
    Icon,  // an icon of a program or library in a 36 x 36 tile
    Image, // an image (or frame) at its own size
};

struct PreviewTile {
    TileKind kind = TileKind::Icon;
    UniqueIcon icon;                   // null when the image could not be decoded: an empty tile
    Extent image;                      // the picture's own size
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
};

// Reads the file and builds its tiles (or picture), laid out for panelWidth. A file that
// cannot be read gives no tiles and no picture.
PreviewContent LoadPreview(const std::wstring& path, bool actualSize, int panelWidth);

// Places the tiles again for another panel width, by the rule of their kind.
void LayOutPreview(PreviewContent& content, int panelWidth);

} // namespace lv
