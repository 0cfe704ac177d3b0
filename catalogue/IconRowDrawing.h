// How the eight icon page lists draw their rows: one 44-pixel row per entry, the entry's
// picture at (4, 6) and its name at (50, 16) of the row.
#pragma once

#include "catalogue/IconCatalogue.h"

#include <optional>
#include <string>

namespace lv {

constexpr int kIconRowHeight = 44;
constexpr int kIconRowPictureX = 4;
constexpr int kIconRowPictureY = 6;
constexpr int kIconRowTextX = 50;
constexpr int kIconRowTextY = 16;
// The font of the rows' names: Arial, 14 pixels high.
constexpr int kIconRowFontHeight = 14;
constexpr const wchar_t* kIconRowFontName = L"Arial";

// Draws row `row` of the page's list into dc. The dc arrives with the brush, font and
// colours of the row's state (normal or selected) already chosen: the whole rectangle is
// filled with the current brush, then the picture (at its own size) and the name are drawn.
// A row without an entry is only filled; an entry without a picture shows only its name.
void DrawIconRow(HDC dc, const RECT& rect, IconCatalogue& catalogue, int page, int row);

// For a plain owner-drawn list box (WM_DRAWITEM): chooses the normal or selected colours
// of the system, then draws the row as DrawIconRow does.
void DrawIconRowItem(const DRAWITEMSTRUCT& item, IconCatalogue& catalogue, int page);

// The text of the Default System Icons page's path label after a click: the IconFile of the
// entry at the selected row (the first entry for row 0 or no selection, -1), exactly as
// recorded; nullopt when the page has no entries (the label is then left as it is).
std::optional<std::wstring> SystemIconsPathLabel(const IconCatalogue& catalogue, int selectedRow);

} // namespace lv
