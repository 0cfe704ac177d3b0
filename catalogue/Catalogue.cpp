/*
 * Holds a constant table of icon names with their default icon locations, and answers two lookups
 * by item number. The number is the row's position in the table, and the class lookup switches on
 * the same numbers, so inserting or moving a row changes the meaning of both. Locations are handed
 * out as written, with marks such as %SystemRoot% and %SystemDir% still to be replaced by the
 * caller. After the comma comes the icon: by the shell's convention zero or more is a position in
 * the file, and a negative number is a resource identifier, as in "Shell32.Dll,-137". Nothing here
 * changes at run time, so the lookups can be called in any order.
 */
#include "catalogue/Catalogue.h"

#include <iterator>

namespace lv {

namespace {

// Names exactly as Windows users know them, "Removeable" included. The floppy names end
// in the single characters 1/4 and 1/2 of code page 1252 (0xBC, 0xBD).
constexpr CatalogueItem kCatalogue[] = {
    /* 0 */ {L"Recycle Bin Full", L"%SystemRoot%%SystemDir%shell32.dll,32"},
    /* 1 */ {L"Recycle Bin Empty", L"%SystemRoot%%SystemDir%shell32.dll,31"},
    /* 2 */ {L"Microsoft Network", L"%Program%The Microsoft Network\\Mosstub.dll,0"},
    /* 3 */ {L"Inbox", L"%SystemRoot%%SystemDir%mapi32.dll,3"},
    /* 4 */ {L"My Computer", L"%SystemRoot%explorer.exe,0"},
    /* 5 */ {L"Network Neighborhood", L"%SystemRoot%%SystemDir%shell32.dll,17"},
    /* 6 */ {L"Internet", L"%Program%PLUS!\\MICROS~1\\iexplore.exe,0"},
    /* 7 */ {L"Printer", L"%SystemRoot%%SystemDir%Shell32.Dll,16"},
    /* 8 */ {L"BriefCase", L"%SystemRoot%%SystemDir%syncui.dll,0"},
    /* 9 */ {L"Setup the Microsoft Network", L"%SystemRoot%%SystemDir%Shell32.Dll,21"},
    /* 10 */ {L"My Documents", kMyDocumentsFallback},
    /* 11 */ {L"Programs", L"%SystemRoot%%SystemDir%Shell32.Dll,19"},
    /* 12 */ {L"Documents", L"%SystemRoot%%SystemDir%Shell32.Dll,20"},
    /* 13 */ {L"Settings", L"%SystemRoot%%SystemDir%Shell32.Dll,21"},
    /* 14 */ {L"Find", L"%SystemRoot%%SystemDir%Shell32.Dll,22"},
    /* 15 */ {L"Help", L"%SystemRoot%%SystemDir%Shell32.Dll,23"},
    /* 16 */ {L"Run", L"%SystemRoot%%SystemDir%Shell32.Dll,24"},
    /* 17 */ {L"Suspend", L"%SystemRoot%%SystemDir%Shell32.Dll,25"},
    /* 18 */ {L"Undock", L"%SystemRoot%%SystemDir%Shell32.Dll,26"},
    /* 19 */ {L"Shut Down", L"%SystemRoot%%SystemDir%Shell32.Dll,27"},
    /* 20 */ {L"Log Off Windows", L"%SystemRoot%%SystemDir%Shell32.Dll,44"},
    /* 21 */ {L"Favorites", L"%SystemRoot%%SystemDir%Shell32.Dll,43"},
    /* 22 */ {L"Floppy Drive 5\u00BC", L"%SystemRoot%%SystemDir%Shell32.Dll,5"},
    /* 23 */ {L"Floppy Drive 3\u00BD", L"%SystemRoot%%SystemDir%Shell32.Dll,6"},
    /* 24 */ {L"Removeable Drive", L"%SystemRoot%%SystemDir%Shell32.Dll,7"},
    /* 25 */ {L"Hard Drive", L"%SystemRoot%%SystemDir%Shell32.Dll,8"},
    /* 26 */ {L"Network Drive", L"%SystemRoot%%SystemDir%Shell32.Dll,9"},
    /* 27 */ {L"Network Drive Offline", L"%SystemRoot%%SystemDir%Shell32.Dll,10"},
    /* 28 */ {L"CD-Rom Drive", L"%SystemRoot%%SystemDir%Shell32.Dll,11"},
    /* 29 */ {L"RAM Drive", L"%SystemRoot%%SystemDir%Shell32.Dll,12"},
    /* 30 */ {L"Closed Folder", L"%SystemRoot%%SystemDir%Shell32.Dll,3"},
    /* 31 */ {L"Open Folder", L"%SystemRoot%%SystemDir%Shell32.Dll,4"},
    /* 32 */ {L"Program Group", L"%SystemRoot%%SystemDir%Shell32.Dll,36"},
    /* 33 */ {L"Dial-Up Network", L"%SystemRoot%%SystemDir%Shell32.Dll,33"},
    /* 34 */ {L"Control Panel", L"%SystemRoot%%SystemDir%Shell32.Dll,-137"},
    /* 35 */ {L"Printers", L"%SystemRoot%%SystemDir%Shell32.Dll,-138"},
    /* 36 */ {L"URL History", L"%SystemRoot%%SystemDir%SHDOCVW.DLL,-20780"},
    /* 37 */ {L"Favorites", L"%SystemRoot%%SystemDir%Shell32.Dll,-173"},
    /* 38 */ {L"Default Icon", L"%SystemRoot%%SystemDir%Shell32.Dll,0"},
    /* 39 */ {L"Default Document", L"%SystemRoot%%SystemDir%Shell32.Dll,1"},
    /* 40 */ {L"Application", L"%SystemRoot%%SystemDir%Shell32.Dll,2"},
    /* 41 */ {L"Entire Network", L"%SystemRoot%%SystemDir%Shell32.Dll,13"},
    /* 42 */ {L"Workgroup", L"%SystemRoot%%SystemDir%Shell32.Dll,18"},
    /* 43 */ {L"Share", L"%SystemRoot%%SystemDir%Shell32.Dll,28"},
    /* 44 */ {L"Shortcut", L"%SystemRoot%%SystemDir%Shell32.Dll,29"},
    /* 45 */ {L"Desktop", L"%SystemRoot%%SystemDir%Shell32.Dll,34"},
    /* 46 */ {L"Audio Card", L"%SystemRoot%%SystemDir%Shell32.Dll,40"},
    /* 47 */ {L"Zip Archive", L""},
    // The cursors' defaults are the built-in pictures "zicon_1" to "zicon_15".
    /* 48 */ {L"Busy", L""},
    /* 49 */ {L"Working in Background", L""},
    /* 50 */ {L"Normal Select", L""},
    /* 51 */ {L"Precision Select", L""},
    /* 52 */ {L"Help Select", L""},
    /* 53 */ {L"Text Select", L""},
    /* 54 */ {L"Unavailable", L""},
    /* 55 */ {L"Move", L""},
    /* 56 */ {L"Diagonal Resize NESW", L""},
    /* 57 */ {L"Vertical Resize", L""},
    /* 58 */ {L"Diagonal Resize NWSE", L""},
    /* 59 */ {L"Horizontal Resize", L""},
    /* 60 */ {L"Alternate Select", L""},
    /* 61 */ {L"Handwriting", L""},
    /* 62 */ {L"Link Select", L""},
};

// The array takes its size from its rows, and the numbers beside them are only comments. This
// stops the build when a row is added or lost, which would shift the items after it; two rows
// swapped would still pass.
static_assert(std::size(kCatalogue) == 63);

} // namespace

// The result points into the constant table: it stays valid for the whole run and is not the
// caller's to free. Callers must be ready for null.
const CatalogueItem* FindCatalogueItem(int item) {
    // Valid items are 0 to 62, so -1 and 63 both give null. The size is cast to int to keep the
    // comparison signed.
    if (item < 0 || item >= static_cast<int>(std::size(kCatalogue)))
        return nullptr;
    return &kCatalogue[item];
}

// Gives the registry class whose settings can refine an item's default, as a path without a root
// key, so the caller has to open it under the right one. The strings are literals and need no
// freeing.
const wchar_t* CatalogueRefinementClass(int item) {
    // The numbers are table rows: 3 is Inbox, 6 Internet, 8 BriefCase and 10 My Documents. If
    // those rows move, these cases must move with them, and the compiler will not notice. Other
    // numbers, including ones outside the table, fall to the default and give null, so no range
    // check is needed.
    switch (item) {
    case 3:
        return L"CLSID\\{00020D75-0000-0000-C000-000000000046}";
    case 6:
        return L"CLSID\\{871C5380-42A0-1069-A2EA-08002B30309D}";
    case 8:
        return L"CLSID\\{85BBD920-42A0-1069-A2E4-08002B30309D}";
    case 10:
        return L"CLSID\\{450D8FBA-AD25-11D0-98A8-0800361B1103}";
    default:
        return nullptr;
    }
}

} // namespace lv
