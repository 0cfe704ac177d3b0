// The fifteen pages: the entry of the page list and the caption of the notebook page.
#pragma once

#include "editing/PageContext.h"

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

// Size of a notebook page: the area inside the notebook's frame.
inline constexpr int kPageWidth = 475;
inline constexpr int kPageHeight = 455;

} // namespace lv
