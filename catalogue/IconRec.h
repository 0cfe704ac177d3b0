// One item of an icon page.
#pragma once

#include "base/Handles.h"

#include <cstdint>
#include <optional>
#include <string>

namespace lv {

struct IconRec {
    std::wstring Name = L"Icon";  // shown in the list
    std::wstring UndoLocation;    // location in force before the last change; empty: nothing to undo
    std::wstring IconFile;        // source path as found or chosen, macros and quotes unresolved
    std::wstring DefaultLocation; // the Windows default location (macros allowed); may be empty
    int IconIndex = 0;            // icon index within IconFile
    // The text the entry was found with, when that text alone says its location (no
    // fallback index was needed). An entry back at this location is written back with
    // exactly this text, so nothing the program did not change is rewritten.
    std::optional<std::wstring> FoundLocation;
    bool Modified = false; // changed and not yet written
    // When the user last changed it (base/ChoiceOrder.h); 0 when never.
    std::uint64_t ChosenAt = 0;
    // Default System Icons page: the key below HKEY_CLASSES_ROOT the entry was found under,
    // so that the commit writes the icon back to that very type even when types have been
    // registered or removed since start-up.
    std::wstring HomeKey;
    // A picture the entry holds itself. Most entries leave it empty: their picture is loaded
    // from IconFile and IconIndex when the row is drawn (IconCatalogue::PictureOf), so that
    // thousands of entries cost no handles. Only entries whose source does not last hold one
    // (desktop items, taken from the hand-over file "TempIcon.ico" that the next item
    // overwrites). Reset it after changing IconFile to have the row follow the new source.
    UniqueIcon Icon;
};

} // namespace lv
