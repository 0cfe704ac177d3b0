/*
 * Paints one row of an icon list from its catalogue entry and picks the text for the path label;
 * the owner-draw entry point selects the brush and colours that the row painter then takes from
 * the dc.
 */
#include "catalogue/IconRowDrawing.h"

namespace lv {

void DrawIconRow(HDC dc, const RECT& rect, IconCatalogue& catalogue, int page, int row) {
    // Filling comes before the entry check, so a row without an entry still loses its old
    // contents.
    FillRect(dc, &rect, static_cast<HBRUSH>(GetCurrentObject(dc, OBJ_BRUSH)));
    const IconRec* entry = catalogue.IconEntryAt(page, row);
    if (!entry)
        return;
    if (HICON picture = catalogue.PictureOf(page, *entry))
        DrawIconEx(dc, rect.left + kIconRowPictureX, rect.top + kIconRowPictureY, picture, 0, 0, 0, nullptr,
                   DI_NORMAL);
    TextOutW(dc, rect.left + kIconRowTextX, rect.top + kIconRowTextY, entry->Name.c_str(),
             static_cast<int>(entry->Name.size()));
}

void DrawIconRowItem(const DRAWITEMSTRUCT& item, IconCatalogue& catalogue, int page) {
    // An empty list box sends item -1 when only the focus changes; there is no row to draw.
    if (item.itemID == static_cast<UINT>(-1))
        return;
    const bool selected = (item.itemState & ODS_SELECTED) != 0;
    const int background = selected ? COLOR_HIGHLIGHT : COLOR_WINDOW;
    const int text = selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT;
    // Saved so that the caller's brush and colours come back together after the row is drawn.
    const int savedState = SaveDC(item.hDC);
    SelectObject(item.hDC, GetSysColorBrush(background));
    SetBkColor(item.hDC, GetSysColor(background));
    SetTextColor(item.hDC, GetSysColor(text));
    DrawIconRow(item.hDC, item.rcItem, catalogue, page, static_cast<int>(item.itemID));
    RestoreDC(item.hDC, savedState);
}

std::optional<std::wstring> SystemIconsPathLabel(const IconCatalogue& catalogue, int selectedRow) {
    const IconRec* entry = catalogue.IconEntryAt(SystemIconsPage, selectedRow < 0 ? 0 : selectedRow);
    if (!entry)
        return std::nullopt;
    return entry->IconFile;
}

} // namespace lv
