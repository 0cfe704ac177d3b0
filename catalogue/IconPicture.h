// The picture shown for an icon location.
#pragma once

#include "base/Handles.h"
#include "catalogue/IconPage.h"

#include <string>

namespace lv {

// Names of the built-in pictures carried as icon resources (catalogue/icons.rc).
constexpr const wchar_t* kMainIconName = L"mainicon";
constexpr const wchar_t* kCursorPicturePrefix = L"zicon_"; // followed by 1 to 15

// The picture for an expanded path and index:
//  - Cursors page, empty path: the built-in "zicon_<index>" (the Windows default cursor);
//  - any other empty path: the built-in "mainicon";
//  - else icon <index> of the file (icon, cursor, program or library file), through the
//    shell's extraction; a negative index is a resource identifier.
// Empty when the file, the icon or the built-in picture is missing. Built-in pictures come
// from `resources` (null: the program's own module).
UniqueIcon LoadIconPicture(int page, const std::wstring& filePath, int index, HMODULE resources = nullptr);

// A built-in picture by name, empty when the module has none of that name.
UniqueIcon LoadBuiltInPicture(const std::wstring& name, HMODULE resources = nullptr);

// The same picture as the shell draws it side x side pixels large: the image of the icon
// nearest that size, brought to it by the system (a built-in picture likewise). Empty
// where LoadIconPicture is.
UniqueIcon LoadIconPictureAtSize(int page, const std::wstring& filePath, int index, int side,
                                 HMODULE resources = nullptr);

// The side of the largest image the icon holds in its file (the larger of width and
// height; a built-in picture's from the module's file): 0 when the file, the icon or its
// directory cannot be read.
int LargestIconSide(int page, const std::wstring& filePath, int index, HMODULE resources = nullptr);

} // namespace lv
