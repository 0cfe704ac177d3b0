/*
 * Holds the constant tables that pair each entry of the committed icon pages with its registry
 * home. Position carries the meaning: an element belongs to the entry at the same place in
 * discovery's list, so reordering, inserting or dropping one would send an icon to another entry's
 * home.
 */
#include "editing/CommitHomes.h"

namespace lv {

// The first two rows share one class and subkey and differ only in the value name. Just the Full
// row also sets the subkey's default value.
const DesktopClassHome kDesktopClassHomes[10] = {
    {L"{645FF040-5081-101B-9F08-00AA002F954E}", L"DefaultIcon", L"Full", true, true},   // Recycle Bin Full
    {L"{645FF040-5081-101B-9F08-00AA002F954E}", L"DefaultIcon", L"Empty", false, true}, // Recycle Bin Empty
    {L"{00028B00-0000-0000-C000-000000000046}", L"defaulticon", L"", false, true},      // Microsoft Network
    {L"{00020D75-0000-0000-C000-000000000046}", L"defaulticon", L"", false, true},      // Inbox
    {L"{20D04FE0-3AEA-1069-A2D8-08002B30309D}", L"defaulticon", L"", false, true},      // My Computer
    {L"{208D2C60-3AEA-1069-A2D7-08002B30309D}", L"defaulticon", L"", false, true},  // Network Neighborhood
    {L"{871C5380-42A0-1069-A2EA-08002B30309D}", L"defaulticon", L"", false, true},  // Internet
    {L"{85BBD920-42A0-1069-A2E4-08002B30309D}", L"defaulticon", L"", false, false}, // BriefCase
    {L"{4B876A40-4EE8-11D1-811E-00C04FB98EEC}", L"defaulticon", L"", false, false}, // Setup MSN
    {L"{450D8FBA-AD25-11D0-98A8-0800361B1103}", L"defaulticon", L"", false, false}, // My Documents
};

// Not in numeric order: 44 stands before 43, so the tenth entry is "Shell Icons" 44 and the
// eleventh 43.
const int kStartBarShellIcons[11] = {19, 20, 21, 22, 23, 24, 25, 26, 27, 44, 43};

// Matched by "Shell Icons" number, not by position: 22 to 24 are the fourth to sixth elements of
// kStartBarShellIcons.
const StartMenuClass kStartMenuClasses[3] = {
    {22, L"clsid\\{2559a1f0-21d7-11d4-bdaf-00c04f60b9f0}"},
    {23, L"clsid\\{2559a1f1-21d7-11d4-bdaf-00c04f60b9f0}"},
    {24, L"clsid\\{2559a1f3-21d7-11d4-bdaf-00c04f60b9f0}"},
};

const int kFolderShellIcons[3] = {3, 4, 36};
// These follow the three numbered entries, so the first class here belongs to the page's fourth
// entry and Favorites to the eighth.
const wchar_t* const kFolderClasses[4] = {
    L"{992CFFA0-F557-101A-88EC-00DD010CCC48}", // Dial-Up Network
    L"{21EC2020-3AEA-1069-A2DD-08002B30309D}", // Control Panel
    L"{2227A280-3AEA-1069-A2DE-08002B30309D}", // Printers
    L"{FF393560-C2A7-11CF-BFF4-444553540000}", // URL History
};
const wchar_t kFavoritesClass[] = L"{1A9BA3A0-143A-11CF-8350-444553540000}";

const int kMiscellaneousShellIcons[9] = {0, 1, 2, 13, 18, 28, 29, 34, 40};

// The identifiers follow the list's order, not their own. NWPen has 0 because no system cursor
// goes with it.
const CursorHome kCursorHomes[15] = {
    {L"wait", 32514},     {L"AppStarting", 32650}, {L"Arrow", 32512},    {L"Crosshair", 32515},
    {L"help", 32651},     {L"ibeam", 32513},       {L"no", 32648},       {L"sizeall", 32646},
    {L"sizenesw", 32643}, {L"sizens", 32645},      {L"sizenwse", 32642}, {L"sizewe", 32644},
    {L"uparrow", 32516},  {L"NWPen", 0},           {L"hand", 32649},
};

} // namespace lv
