// The catalogue: for every kind of item a fixed number that gives its display name and its
// Windows default icon location. Pure data.
#pragma once

namespace lv {

// Item 100 is any entry whose name comes from the hand-over file "TempIcon.txt" (desktop
// items and registered system icons).
constexpr int kHandOverItem = 100;

struct CatalogueItem {
    const wchar_t* name;
    const wchar_t* windowsDefault; // macros allowed; empty when the item has none
};

// The row of an item number (0 to 62), or null for numbers without a row (item 100 has its
// own rule, see AddIconEntry).
const CatalogueItem* FindCatalogueItem(int item);

// Class keys (below HKEY_CLASSES_ROOT) whose "defaulticon" value refines the fixed
// default of items 3, 6, 8 and 10; null for every other item.
const wchar_t* CatalogueRefinementClass(int item);

// Fallback of item 10 when its class yields nothing.
constexpr const wchar_t* kMyDocumentsFallback = L"%SystemRoot%%SystemDir%mydocs.dll,0";

} // namespace lv
