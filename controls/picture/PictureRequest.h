// What a caller hands the picture dialog before each use and what it gets back: the
// properties with their defaults at creation, and the result of one use. Plain data, so
// that handlers can be driven through a scripted user interface without a window.
#pragma once

#include <string>
#include <vector>

namespace lv {

inline constexpr wchar_t kDefaultPictureTitle[] = L"Open picture";
inline constexpr wchar_t kDefaultPictureFilter[] =
    L"All (*.bmp;*.ico;*.emf;*.wmf)|*.bmp;*.ico;*.emf;*.wmf|Bitmaps (*.bmp)|*.bmp|Icons (*.ico)|*.ico|"
    L"Enhanced Metafiles (*.emf)|*.emf|Metafiles (*.wmf)|*.wmf";

// The result list holds at most this many marked tiles.
inline constexpr std::size_t kMaxResultTiles = 901;

struct PictureRequest {
    std::wstring title = kDefaultPictureTitle;
    // Pairs of description and ";"-separated patterns, all separated by "|".
    std::wstring filter = kDefaultPictureFilter;
    // The filter shown first, counted from 1; 0 (the default) takes the one last used,
    // which is 1 at the first use. After acceptance: the filter in use.
    int filterIndex = 0;
    // The folder shown when fileName has no folder; empty: the program's folder.
    std::wstring initialDir;
    // Before: the file preselected. After acceptance: the file chosen (the first one
    // when several are).
    std::wstring fileName;
    // A picture file tiled behind the controls; the dialog deletes it once loaded.
    std::wstring backgroundPicture;
    bool singleChoice = false; // at most one tile can be marked
    bool stretchPicture = false;
    bool multiSelection = false;

    // After acceptance: every file chosen (multiSelection), else just fileName.
    std::vector<std::wstring> fileNames;
    // The result list: the marked tiles' numbers (from 0) in tile order, then -1 up to
    // kMaxResultTiles entries. Reset before each use to 0 followed by -1s, so that an
    // accepted dialog with nothing marked reads 0 in its first entry.
    std::vector<int> resultList;
    // After acceptance: the icon index of the first marked tile's icon in the chosen file,
    // 0 when none is marked. It differs from the tile number where tiles count images: an
    // icon or cursor file holds one icon (index 0) however many images it has, and in
    // actual-size mode each image of a library is a tile of its own.
    int markedIcon = 0;

    // The first entry of the result list.
    int MarkedTile() const { return resultList.empty() ? 0 : resultList.front(); }
};

// The result list reset: 0, then -1 for every other entry.
std::vector<int> EmptyResultList();

// The result list for the marked flags of the tiles, in tile order.
std::vector<int> ResultListFor(const std::vector<bool>& marked);

} // namespace lv
