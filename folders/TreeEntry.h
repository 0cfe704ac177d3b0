// One entry of the file tree list and its text. The list keeps no tree structure: every
// entry is one text, encoded so that plain sorting gives the wanted order, the tree's
// parent-before-children order included. Pure text rules, no file or window access.
//
// The text: kind (one letter), sort key (15 digits), path, "|", image number (one
// character), attributes (6 digits), packed date (11 digits), size (11 digits), open flag
// (0 or 1) and tree level (one character, "0" to "9" and on).
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

namespace lv {

// The kinds, in the order they sort.
enum EntryKind : wchar_t {
    kNewFileEntry = L'A',
    kDesktopEntry = L'B',
    kComputerEntry = L'C',
    kDriveEntry = L'D',
    kRootEntry = L'E',
    kParentEntry = L'F',
    kFolderEntry = L'G',
    kFileEntry = L'H',
    kNamespaceEntry = L'I',
};

// Image numbers: the control's own icon resource "zicon" + n exists for 6 to 46.
namespace image {
inline constexpr int kRemovable = 1, kFixed = 2, kNetwork = 3, kCdRom = 4, kRamDisk = 5;
inline constexpr int kRoot = 6, kParent = 7, kFolder = 8, kUnknownFile = 9, kProgram = 10;
inline constexpr int kArchive = 12, kHiddenFile = 20, kHiddenFolder = 27, kHiddenProgram = 28;
inline constexpr int kOpenFolder = 29, kHiddenOpenFolder = 30, kAnyEntry = 44, kDesktop = 45;
inline constexpr int kFirstResource = 6, kLastResource = 46;
} // namespace image

inline constexpr std::size_t kSortKeyLength = 15;
inline constexpr wchar_t kNewFilePath[] = L"NEW";
inline constexpr wchar_t kDesktopPath[] = L"Desktop";
inline constexpr wchar_t kRootPath[] = L"\\";
inline constexpr wchar_t kParentPath[] = L"..";

struct TreeEntry {
    wchar_t kind = kFileEntry; // a file of the tree keeps kFileEntry here; its text shows G
    // The ordering counter (0 unless files are listed in inverted order), written as the
    // fifteen digits of the sort key.
    unsigned long long sortCounter = 0;
    // As shown: the full path (a tree folder's with a trailing backslash), "c:" for a
    // drive, "\" and ".." for the root and parent entries.
    std::wstring path;
    int image = 0;
    DWORD attributes = 0;
    DWORD date = 0; // DOS date in the high word, time in the low word; 0 when unknown
    unsigned long long size = 0;
    bool open = false;
    int level = 0;
    bool inTree = false; // stored in the tree form (G and H letters in the path)
};

// The ordering counter as the sort key's fifteen digits.
std::wstring SortKeyOf(unsigned long long counter);

// The path in the tree form: a "G" after every backslash inside a folder's path; for a
// file, "G" after every backslash but the last and "H" with the sort key after the last.
std::wstring TreePathForm(const std::wstring& path, bool isFile, unsigned long long sortCounter);
// The path with the tree form's letters (and a file's sort key) taken out again.
std::wstring PathFromTreeForm(std::wstring_view stored);
// The kind a tree entry's stored path gives: the letter after its last inner backslash.
wchar_t KindFromTreeForm(std::wstring_view stored);

// What the entry sorts by: kind letter, sort key and stored path.
std::wstring SortText(const TreeEntry& entry);
// The whole text of the entry.
std::wstring EntryText(const TreeEntry& entry);
// Reads a text back (inTree: a text of the tree mode); nullopt when it is not one.
std::optional<TreeEntry> ParseEntryText(std::wstring_view text, bool inTree);

// The comparison form of the entry's sort text: case folded, and a backslash ranked below
// every other character, so that a folder comes before its neighbours whose names merely
// start with its name ("c:\a\" before "c:\a2\") and a path before every longer one that
// starts with it (a folder before what it holds). Compared as plain character codes.
std::wstring OrderForm(const TreeEntry& entry);

// The last part of a folder's or file's path; the whole path for other kinds.
std::wstring EntryName(const TreeEntry& entry);

} // namespace lv
