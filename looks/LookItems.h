// What a look holds: the items it changes, each named the way it means the same on another
// machine and another version of Windows (an icon page's item by its catalogue number, a
// file type by its key, a settings page's choice by its name), and the value it gives the
// item. The manifest's lines (formats/LookFile.h) become items here and back; a line this
// version does not understand is reported and skipped. No window code.
#pragma once

#include "formats/LookFile.h"

#include <optional>
#include <string>
#include <vector>

namespace lv {

enum class LookItemKind {
    Icon,       // pages 1 to 6: number is the catalogue item; value its location ("file,index",
                // a cursor's file alone)
    FileType,   // page 8: key is the type or class below HKEY_CLASSES_ROOT; value its location
    Animation,  // page 7: key is the desktop item's label; value the animation's file
    Folder,     // page 9: key is the folder's full path; value its location
    Drive,      // page 9: key is the drive's letter; value its location
    Favorite,   // page 10: key is the shortcut or channel folder below the Favorites folder
    ThemeValue, // page 11: key is the value's name (LookThemeValues.h); value as stored
    Choice,     // pages 12 to 15: key is the choice's name (LookChoices.h); value as stored
};

struct LookItem {
    LookItemKind kind = LookItemKind::Icon;
    int page = 0;
    int number = -1;
    std::wstring key;
    std::wstring value;

    // The same item (not necessarily the same value).
    bool SameItem(const LookItem& other) const;
};

// The macro a look's files are named by in values; on this machine the look's folder.
inline constexpr wchar_t kLookFileMacro[] = L"%Look%\\";

struct Look {
    std::wstring name;   // the look's name: its folder below the icon directory
    std::wstring madeOn; // the Windows it was made on ("Windows XP"), as said there
    // The theme last applied when the look was made, as the Themes page names it; empty
    // when none was.
    std::wstring theme;
    std::vector<LookItem> items;
};

// A look from a manifest's lines. skipped: the lines not understood, each with why.
Look LookFromLines(const std::vector<formats::LookLine>& lines, std::vector<std::wstring>& skipped);
// The manifest's lines of a look.
std::vector<formats::LookLine> LinesOfLook(const Look& look);

// "Desktop Icons: My Computer", "Directories: c:\projects", "Interface: Use Large Icons":
// the item as the user knows it, in the words "Undo All Changes…" uses.
std::wstring ItemTitle(const LookItem& item);

// Whether the item's value names a file (a location or a file alone) and which part of the
// value does: for a location the text before the first comma.
bool ValueNamesFile(const LookItem& item);
std::wstring FileOfValue(const LookItem& item);
// The value with its file replaced (a location keeps its index).
std::wstring ValueWithFile(const LookItem& item, const std::wstring& file);

// A name usable as a look's folder and file name (formats::IsLookFileName): characters the
// format refuses become "_", the name is cut to the limit; empty text gives fallback.
std::wstring LookFileNameFor(const std::wstring& name, const std::wstring& fallback);

} // namespace lv
