// The fifteen pages: the entry of the page list and the caption of the notebook page.
#pragma once

#include "editing/PageContext.h"

#include <string>

namespace lv {

struct PageInfo {
    const wchar_t* listEntry;
    const wchar_t* caption;
};

// Indexed by page number - 1.
inline constexpr PageInfo kPages[kPageCount] = {
    {L"Desktop Icons", L"Desktop Icons"},
    {L"Start Bar Menu Items", L"Start Bar"},
    {L"Drives", L"Drives"},
    {L"Folders", L"Folders"},
    {L"Miscellaneous", L"Miscellaneous"},
    {L"Cursors", L"Cursors"},
    {L"Desktop Animation", L"Animations"},
    {L"Default System Icons", L"System Icons"},
    {L"Directories", L"Directories"},
    {L"Internet Favorites", L"Internet Favorites"},
    {L"Desktop Themes", L"Themes"},
    {L"Desktop Controls", L"Controls"},
    {L"Start-Up Options", L"Startup"},
    {L"Interface", L"Interface"},
    {L"Start Button", L"Start Button"},
};

// What the user changed on a page, as "Undo All Changes…" names it: the page list's entry
// and the item ("Desktop Icons: My Computer").
inline std::wstring ChangeGroupName(int page, const std::wstring& item) {
    return std::wstring(kPages[page - 1].listEntry) + L": " + item;
}

// Size of a notebook page: the area inside the notebook's frame.
inline constexpr int kPageWidth = 475;
inline constexpr int kPageHeight = 455;

} // namespace lv
